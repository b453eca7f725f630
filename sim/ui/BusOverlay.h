#pragma once

#include <QImage>

namespace kivosim {

// Draws the buses over a picture of the chip exactly where the sprites run: every segment of every route gets
// a track under the sprite's path, reaching the panels at both ends. Laid over whatever picture the window
// supplies, so the routes and the drawn buses cannot drift apart.
void drawBusOverlay(QImage& picture);

} // namespace kivosim
