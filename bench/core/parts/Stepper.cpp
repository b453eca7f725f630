/*
 * Defines the stepper motor's record, with four checked inputs and no output pins. Its draw
 * function paints body, labels, rotor and pointer into the picture, and the finish function paints
 * the same rotor disc into the mask, so both stay aligned through one helper.
 */
#include "bench/core/PartPictures.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

namespace {

// The stepper's round rotor around (61, 28), in the picture and in the mask (black, where the pointer turns).
void fillRotor(platform::Raster& r)
{
    const int radius = 24;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // Points exactly on the radius count: (24, 0) gives 576 and is painted, (17, 17) gives
            // 578 and is not.
            if (x * x + y * y <= radius * radius) {
                r.setPixel(61 + x, 28 + y, platform::colours::Black);
            }
        }
    }
}

} // namespace

constinit const PartBehaviour kStepper{
    .kind = PartKind::Stepper,
    .info = catalogueEntry("StepperSB", "Stepper Motor", "Power", "stepper", "stepperm", 84, 75, 9, 9,
                           {{2, 2}, {2, 23}, {2, 44}, {2, 65}}, true),
    .checkedInputs = 4,
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawBox(r, 4, 1, info.width - 1, info.height - 1, kBody);
            labelLeftPins(r, info, {"1", "2", "3", "4"});
            fillRotor(r);
            // Must follow the rotor, which would paint over it; at 21 pixels long it stays inside
            // the radius of 24.
            r.line(61, 28, 61, 7, platform::colours::Yellow); // the pointer up
        },
    .finish = [](PartPicture& p, const PartInfo&) { fillRotor(p.mask); },
    .optionsPage = "General",
};

} // namespace kivobench
