#include "tutors/engine/ui/QtTextPainter.h"

#include "platform/core/Raster.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace platform::colours;

namespace {

bool samePixels(const platform::Raster& a, const platform::Raster& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// A lesson writes a register's row of bits, then one bit over it at its column: the row shows exactly what one
// write of the new row would, with no seam or stray dot left of the old digits.
TEST(QtTextPainter, ADigitWrittenAtItsColumnCoversTheRowsDigitExactly)
{
    tutors::QtTextPainter painter;
    for (const int size : {8, 10, 12}) {
        SCOPED_TRACE(size);
        const tutors::TextStyle style{size, true, Aqua, Black};
        const int pitch = painter.width("00000000", style) / 8;
        EXPECT_EQ(painter.width("0", style), pitch);
        platform::Raster overwritten(120, 30);
        painter.text(overwritten, 10, 5, "00000000", style);
        painter.text(overwritten, 10 + 3 * pitch, 5, "1", style);
        painter.text(overwritten, 10 + 5 * pitch, 5, "11", style);
        platform::Raster whole(120, 30);
        painter.text(whole, 10, 5, "00010110", style);
        EXPECT_TRUE(samePixels(overwritten, whole));
    }
    EXPECT_EQ(painter.width("00000000", {10, true, White, {}}), 64) << "the lessons' 8-pixel digits";
}

// An instruction word is written in groups ("00 0000 1000 0101"), each space half a digit, and a later group
// written at its place covers the word's digits exactly.
TEST(QtTextPainter, GroupsOfAWordWrittenAtTheirPlacesCoverTheWordExactly)
{
    tutors::QtTextPainter painter;
    const tutors::TextStyle style{10, true, Aqua, Black};
    EXPECT_EQ(painter.width("00 0000 1000 0101", style), 14 * 8 + 3 * 4);
    platform::Raster overwritten(150, 30);
    painter.text(overwritten, 5, 5, "00 0000 1000 0101", style);
    painter.text(overwritten, 5 + 7 * 8 + 2 * 4, 5, "011 0110", style);
    platform::Raster whole(150, 30);
    painter.text(whole, 5, 5, "00 0000 1011 0110", style);
    EXPECT_TRUE(samePixels(overwritten, whole));
}

namespace {

// The lengths of the lit runs along one row of the raster.
std::vector<int> litRuns(const platform::Raster& raster, int y)
{
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x <= raster.width(); ++x) {
        if (x < raster.width() && raster.pixel(x, y) != Black) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    return runs;
}

// The rows from the glyph's first lit row to its last.
std::pair<int, int> litRows(const platform::Raster& raster)
{
    int top = raster.height();
    int bottom = -1;
    for (int y = 0; y < raster.height(); ++y) {
        if (!litRuns(raster, y).empty()) {
            top = std::min(top, y);
            bottom = y;
        }
    }
    return {top, bottom};
}

} // namespace

// The lessons' bold digits keep their weight: a 0 is a ring with two strokes of at least two pixels, and a 1 is
// a stem lit from top to foot, nothing a student could take for a thin oval and a colon.
TEST(QtTextPainter, BoldDigitsKeepTheirStrokes)
{
    tutors::QtTextPainter painter;
    for (const int size : {8, 10, 12}) {
        SCOPED_TRACE(size);
        const tutors::TextStyle style{size, true, White, Black};
        platform::Raster zero(20, 30);
        painter.text(zero, 4, 4, "0", style);
        const auto [zeroTop, zeroBottom] = litRows(zero);
        const std::vector<int> ring = litRuns(zero, (zeroTop + zeroBottom) / 2);
        ASSERT_EQ(ring.size(), 2u);
        EXPECT_GE(ring[0], 2) << "the 0's left stroke";
        EXPECT_GE(ring[1], 2) << "the 0's right stroke";

        platform::Raster one(20, 30);
        painter.text(one, 4, 4, "1", style);
        const auto [oneTop, oneBottom] = litRows(one);
        EXPECT_EQ(oneTop, zeroTop);
        EXPECT_EQ(oneBottom, zeroBottom);
        for (int y = oneTop; y <= oneBottom; ++y) {
            EXPECT_FALSE(litRuns(one, y).empty()) << "a gap in the 1 at row " << y;
        }
        const std::vector<int> stem = litRuns(one, (oneTop + oneBottom) / 2);
        ASSERT_EQ(stem.size(), 1u);
        EXPECT_GE(stem[0], 2) << "the 1's stem";
    }
}

// Text is set in whole pixels of its colour, with no blended edge: writing it again in black wipes it to the last
// pixel, as the lessons' blinks and erasures do.
TEST(QtTextPainter, TextIsDrawnInItsColourAloneAndWipedWhole)
{
    tutors::QtTextPainter painter;
    for (const char* text : {"00011111", "xxx01011", "RP0", "Output Latches"}) {
        SCOPED_TRACE(text);
        platform::Raster canvas(140, 30);
        painter.text(canvas, 5, 5, text, {10, true, Yellow, {}});
        int lit = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const platform::Rgb colour = canvas.pixel(x, y);
                EXPECT_TRUE(colour == Black || colour == Yellow) << x << "," << y;
                lit += colour == Yellow;
            }
        }
        EXPECT_GT(lit, 0);
        painter.text(canvas, 5, 5, text, {10, true, Black, {}});
        EXPECT_TRUE(samePixels(canvas, platform::Raster(140, 30)));
    }
}
