#pragma once

#include "platform/core/Raster.h"

#include <string_view>

namespace kivobench {

// Text in the display module's 5 x 7 characters, one pixel a dot, 6 pixels a character; (x, y) is the top left
// of the first one. Pictures are made without a font, so they look the same on every machine.
void drawDotText(platform::Raster& r, int x, int y, std::string_view text, platform::Rgb colour);
// The same characters stacked top to bottom, 8 pixels a character, for labels between close pins.
void drawDotTextDown(platform::Raster& r, int x, int y, std::string_view text, platform::Rgb colour);
constexpr int dotTextWidth(std::string_view text)
{
    return text.empty() ? 0 : 6 * static_cast<int>(text.size()) - 1;
}

} // namespace kivobench
