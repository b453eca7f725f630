/*
 * Pins down the pixel rules of the Raster surface: half-open rectangles, clipping, four-connected
 * flood fill, copy modes, region copies and thick lines. The tests draw on small surfaces and read
 * single pixels back, often on both sides of an edge, where a shift by one would show. Unpainted
 * pixels and reads outside the surface are expected to be Black.
 */
#include "platform/core/Raster.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::colours;

TEST(Raster, FillCoversLeftToRightMinusOneAndClipsAtTheEdges)
{
    Raster r(10, 10);
    // Right and bottom are exclusive: columns 2 to 4 and rows 3 to 5 are painted.
    r.fillRect(2, 3, 5, 6, Red);
    EXPECT_EQ(r.pixel(2, 3), Red);
    EXPECT_EQ(r.pixel(4, 5), Red);
    EXPECT_EQ(r.pixel(5, 5), Black);
    EXPECT_EQ(r.pixel(4, 6), Black);
    // Runs past the left, top and right sides. With bottom 1 exclusive, clipping leaves row 0.
    r.fillRect(-5, -5, 100, 1, Lime);
    EXPECT_EQ(r.pixel(9, 0), Lime);
    EXPECT_EQ(r.pixel(0, 1), Black);
    EXPECT_EQ(r.pixel(-1, 0), Black);
}

TEST(Raster, FloodFillRecoloursOnlyTheConnectedSurface)
{
    // Two red wires, one touching the seed's wire only at a corner: 4-connectivity keeps them apart.
    Raster r(12, 6);
    r.line(0, 1, 5, 1, Red);
    r.line(6, 2, 11, 2, Red);
    r.line(0, 4, 11, 4, Olive);
    // The result counts recoloured pixels. A line includes both end points, so x from 0 to 5 gives
    // 6.
    EXPECT_EQ(r.floodFillSurface(2, 1, Red, Lime), 6);
    EXPECT_EQ(r.pixel(5, 1), Lime);
    EXPECT_EQ(r.pixel(6, 2), Red);
    EXPECT_EQ(r.pixel(3, 4), Olive);
    // A seed of another colour fills nothing; the opposite fill puts the wire back.
    EXPECT_EQ(r.floodFillSurface(3, 4, Red, Lime), 0);
    EXPECT_EQ(r.floodFillSurface(0, 1, Lime, Red), 6);
    EXPECT_EQ(r.pixel(0, 1), Red);
}

TEST(Raster, FloodFillStopsAtABorderOfAnotherColour)
{
    Raster r(20, 20);
    r.frameRect(5, 5, 15, 15, Blue);
    // The frame occupies rows and columns 5 and 14, leaving 6 to 13 inside: 8 times 8 is 64.
    EXPECT_EQ(r.floodFillSurface(10, 10, Black, Yellow), 64);
    EXPECT_EQ(r.pixel(2, 2), Black);
}

TEST(Raster, CopyModesCombineAsThePlatformsRasterOperations)
{
    struct Case {
        CopyMode mode;
        Rgb picture, background, result;
    };
    // The modes combine colour bits. Xor of White with Red flips the channels to Aqua, and NotXor
    // flips that back to Red.
    const Case cases[] = {
        {CopyMode::Copy, Black, Red, Black}, {CopyMode::Or, Black, Red, Red},      {CopyMode::Or, Blue, Red, Fuchsia},
        {CopyMode::And, White, Teal, Teal},  {CopyMode::And, Black, Teal, Black},  {CopyMode::Xor, White, Red, Aqua},
        {CopyMode::NotXor, White, Red, Red}, {CopyMode::NotXor, Black, Red, Aqua},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        Raster background(3, 3, c.background);
        // The single pixel lands in the centre, so the corner shows whether anything outside the
        // picture was touched.
        background.draw(Raster(1, 1, c.picture), 1, 1, c.mode);
        EXPECT_EQ(background.pixel(1, 1), c.result);
        EXPECT_EQ(background.pixel(0, 0), c.background);
    }
}

TEST(Raster, CopyOfARegionAndItsInverse)
{
    Raster r(8, 8);
    r.fillRect(2, 2, 4, 4, Yellow);
    // Unlike fillRect, copy takes a width and height last. Pixel 2,2 of the part is pixel 4,4 of
    // the source, just outside the yellow square.
    const Raster part = r.copy(2, 2, 3, 3);
    EXPECT_EQ(part.width(), 3);
    EXPECT_EQ(part.pixel(0, 0), Yellow);
    EXPECT_EQ(part.pixel(2, 2), Black);
    EXPECT_EQ(part.inverted().pixel(0, 0), Blue);
    EXPECT_EQ(part.inverted().pixel(2, 2), White);
    EXPECT_EQ(r.copy(6, 6, 4, 4).pixel(3, 3), Black); // outside the surface
}

TEST(Raster, ThickLinesCentreTheirPen)
{
    Raster r(20, 20);
    r.line(5, 10, 14, 10, Olive, 3);
    EXPECT_EQ(r.pixel(5, 9), Olive);
    EXPECT_EQ(r.pixel(14, 11), Olive);
    EXPECT_EQ(r.pixel(10, 12), Black);
    EXPECT_EQ(r.pixel(15, 10), Olive); // the square pen reaches past the end point
    EXPECT_EQ(r.pixel(16, 10), Black);
}
