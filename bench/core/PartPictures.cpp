/*
 * Makes the picture and mask of every part kind once and hands out references to them, and holds
 * the coordinates of segments, digits, dots and key markers inside those pictures. Each kind's
 * behaviour draws the body, the pin leads follow, and the mask is then derived from the finished
 * pixels. A behaviour with a finish step gets both rasters last.
 */
#include "PartPictures.h"

#include "bench/core/parts/PartBehaviour.h"
#include "bench/core/parts/PartDrawing.h"

#include <array>

namespace kivobench {
namespace {

using platform::Raster;
namespace colours = platform::colours;

PartPicture makePicture(PartKind kind)
{
    const PartBehaviour& behaviour = partBehaviour(kind);
    const PartInfo& info = behaviour.info;
    PartPicture p{Raster(info.width, info.height, colours::Black), Raster(info.width, info.height, colours::White)};
    Raster& r = p.picture;
    behaviour.draw(r, info);
    for (int pin = 0; pin < info.pinCount; ++pin) {
        drawLead(r, info.pins[static_cast<std::size_t>(pin)], info.width);
    }
    // The mask covers every pixel the picture paints.
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            // Black doubles as the background colour here, so a pixel left or painted exactly
            // Black stays white in the mask and lets the board through.
            if (r.pixel(x, y) != colours::Black) {
                p.mask.setPixel(x, y, colours::Black);
            }
        }
    }
    // Runs after the mask is derived, so the loop above does not carry anything finish paints into
    // the mask.
    if (behaviour.finish) {
        behaviour.finish(p, info);
    }
    return p;
}

} // namespace

PinPoint segmentPoint(int segment)
{
    static constexpr std::array<PinPoint, 8> kPoints{
        {{21, 13}, {31, 20}, {31, 40}, {21, 49}, {10, 40}, {10, 20}, {21, 31}, {38, 50}}};
    return kPoints[static_cast<std::size_t>(segment)];
}

int digitOffset(int digit)
{
    static constexpr std::array<int, 4> kOffsets{0, 35, 77, 112};
    // Digits count from 1: digit 3 reads offset 77, and 0 or 5 would index outside the table.
    return kOffsets[static_cast<std::size_t>(digit - 1)];
}

PinPoint dotPoint(int column, int row)
{
    // Dots are 14 pixels apart both ways: column 4, row 6 lies at (86, 93).
    return {30 + 14 * column, 9 + 14 * row};
}

PinPoint keypadMarker(int key)
{
    static constexpr std::array<PinPoint, 16> kMarkers{{{18, 9},
                                                        {37, 9},
                                                        {60, 9},
                                                        {80, 9},
                                                        {17, 30},
                                                        {35, 31},
                                                        {56, 31},
                                                        {80, 31},
                                                        {13, 51},
                                                        {35, 52},
                                                        {58, 51},
                                                        {76, 52},
                                                        {14, 74},
                                                        {34, 74},
                                                        {56, 74},
                                                        {77, 74}}};
    return kMarkers[static_cast<std::size_t>(key)];
}

const PartPicture& partPicture(PartKind kind)
{
    // The first call builds all the kinds, later calls only index. References stay valid until the
    // program ends, and a kind's enum value must equal its place in the array.
    static const std::array<PartPicture, kPartKinds> pictures = [] {
        std::array<PartPicture, kPartKinds> all;
        for (int index = 0; index < kPartKinds; ++index) {
            all[static_cast<std::size_t>(index)] = makePicture(kindAt(index));
        }
        return all;
    }();
    return pictures[static_cast<std::size_t>(kind)];
}

} // namespace kivobench
