#pragma once

#include <array>
#include <cstdint>

namespace kivobench {

// A character of the display module: 7 rows of 5 dots, top row first, bit 4 the leftmost dot.
using LcdGlyph = std::array<std::uint8_t, 7>;

// The code drawn as the full block while the cursor blinks.
constexpr int kLcdBlockCode = -1;
// The code whose glyph (a smiling face) stands in for every code without one of its own.
constexpr int kLcdStandInCode = 128;

// Whether a code has a glyph of its own.
bool lcdHasOwnGlyph(int code);
// The glyph the module draws for any code.
const LcdGlyph& lcdGlyph(int code);

} // namespace kivobench
