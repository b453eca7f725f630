#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace kivoask {

// Fills the area of `target` colour connected (4 ways) to the seed with `fill`; a seed on any other colour, or
// outside the image, changes nothing.
void floodFill(QImage& image, QPoint seed, QColor target, QColor fill);

} // namespace kivoask
