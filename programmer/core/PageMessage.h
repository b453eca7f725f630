#pragma once

#include "Canvas.h"

#include <string>

namespace kivoburner {

// The message band under a page's title shows at most this many characters.
constexpr std::size_t kPageMessageLength = 80;

// Draws the message centred in the band and returns the text shown.
std::string drawPageMessage(Canvas& canvas, const std::string& text, Colour colour);

} // namespace kivoburner
