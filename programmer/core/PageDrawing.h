#pragma once

#include "Canvas.h"

#include <string>

namespace kivoburner {

// What every page shares: the black window, the page with its help button, the message band under the title.

// The message band shows at most this many characters.
constexpr std::size_t kPageMessageLength = 80;

void drawBlankWindow(Canvas& canvas);
// Everything right of the binder black again, with the help button in its corner.
void drawBlankPage(Canvas& canvas);
// Draws the message centred in the band and returns the text shown.
std::string drawPageMessage(Canvas& canvas, const std::string& text, Colour colour);

} // namespace kivoburner
