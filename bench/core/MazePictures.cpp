#include "MazePictures.h"

#include <array>

namespace kivobench {
namespace {

namespace colours = platform::colours;
constexpr int kSize = 274;
constexpr int kFrame = 2;  // the frame's width; the path grid starts inside it
constexpr int kBlock = 10; // the dog moves one block a step

// Wall bars in blocks of the 27 x 27 path grid: column or row, from, to (inclusive), across.
struct Bar {
    bool horizontal;
    int from, to, at;
};
constexpr std::array<Bar, 7> kBars{{{true, 6, 20, 9},
                                    {true, 0, 10, 16},
                                    {true, 15, 23, 16},
                                    {true, 8, 26, 22},
                                    {false, 0, 6, 11},
                                    {false, 12, 20, 21},
                                    {false, 23, 26, 16}}};

void fillBlock(platform::Raster& r, int column, int row, platform::Rgb colour)
{
    const int x = kFrame + kBlock * column;
    const int y = kFrame + kBlock * row;
    r.fillRect(x, y, x + kBlock, y + kBlock, colour);
}

// A picture drawn on black with its mask: black under every painted pixel, white elsewhere.
MaskedSprite withMask(platform::Raster picture)
{
    platform::Raster mask(picture.width(), picture.height(), colours::White);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != colours::Black) {
                mask.setPixel(x, y, colours::Black);
            }
        }
    }
    return {std::move(picture), std::move(mask)};
}

} // namespace

const platform::Raster& mazePicture()
{
    static const platform::Raster maze = [] {
        platform::Raster r(kSize, kSize, colours::Yellow);
        r.fillRect(kFrame, kFrame, kSize - kFrame, kSize - kFrame, colours::Black);
        for (const Bar& bar : kBars) {
            for (int i = bar.from; i <= bar.to; ++i) {
                fillBlock(r, bar.horizontal ? i : bar.at, bar.horizontal ? bar.at : i, colours::Yellow);
            }
        }
        return r;
    }();
    return maze;
}

const MaskedSprite& dogSprite()
{
    static const MaskedSprite dog = [] {
        constexpr platform::Rgb kCoat = 0xA0522D;
        platform::Raster r(30, 30, colours::Black);
        r.fillRect(6, 12, 24, 24, kCoat);         // body
        r.fillRect(20, 5, 29, 14, kCoat);         // head
        r.fillRect(19, 3, 22, 8, 0x5A2D0C);       // ear
        r.fillRect(25, 7, 27, 9, colours::White); // eye
        r.fillRect(7, 24, 10, 29, kCoat);         // legs
        r.fillRect(19, 24, 22, 29, kCoat);
        r.line(6, 13, 1, 7, kCoat, 2); // tail
        return withMask(std::move(r));
    }();
    return dog;
}

const MaskedSprite& boneSprite()
{
    static const MaskedSprite bone = [] {
        platform::Raster r(30, 10, colours::Black);
        r.fillRect(5, 3, 25, 7, colours::Gray);
        r.fillRect(0, 0, 6, 4, colours::Gray);
        r.fillRect(0, 6, 6, 10, colours::Gray);
        r.fillRect(24, 0, 30, 4, colours::Gray);
        r.fillRect(24, 6, 30, 10, colours::Gray);
        return withMask(std::move(r));
    }();
    return bone;
}

} // namespace kivobench
