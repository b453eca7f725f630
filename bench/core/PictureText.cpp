/*
 * Paints text dot by dot from the display module's glyphs, setting only the lit dots so that the
 * background shows between them.
 */
#include "PictureText.h"

#include "bench/core/LcdFont.h"

namespace kivobench {

namespace {

void drawGlyph(platform::Raster& r, int x, int y, char c, platform::Rgb colour)
{
    // The cast keeps characters above 127 from becoming negative glyph indexes.
    const LcdGlyph& glyph = lcdGlyph(static_cast<unsigned char>(c));
    for (int row = 0; row < 7; ++row) {
        for (int dot = 0; dot < 5; ++dot) {
            // Bit 4 is the leftmost dot: a row of 10000 binary lights only x + 0.
            if ((glyph[static_cast<std::size_t>(row)] >> (4 - dot)) & 1) {
                r.setPixel(x + dot, y + row, colour);
            }
        }
    }
}

} // namespace

void drawDotText(platform::Raster& r, int x, int y, std::string_view text, platform::Rgb colour)
{
    for (const char c : text) {
        drawGlyph(r, x, y, c, colour);
        x += 6;
    }
}

void drawDotTextDown(platform::Raster& r, int x, int y, std::string_view text, platform::Rgb colour)
{
    for (const char c : text) {
        drawGlyph(r, x, y, c, colour);
        y += 8;
    }
}

} // namespace kivobench
