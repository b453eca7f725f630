#include "tutors/engine/ui/QtTextPainter.h"

#include "platform/core/Raster.h"

#include <gtest/gtest.h>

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
