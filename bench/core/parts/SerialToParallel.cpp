/*
 * Describes a chip with four checked inputs on the left, pins 1 to 4, and eight outputs on the
 * right, pins 5 to 12, which drive all the time from the shift register's state.
 */
#include "bench/core/ChipPictures.h"
#include "bench/core/PartState.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kSerialToParallel{
    .kind = PartKind::SerialToParallel,
    .info =
        [] {
            PartInfo info = catalogueEntry("spSB", "Serial - Parallel", "Chip", "stop", "stopm", 75, 127, 2, 7,
                                           {{2, 42}, {2, 56}, {2, 70}, {2, 84}}, true);
            addColumn(info, 8, 72, 14, 14);
            return info;
        }(),
    .solveWords = 2,
    .checkedInputs = 4,
    .outputPins = outputPins(5, 12),
    .level =
        [](const Breadboard&, const TComponentData& part, int pin) {
            // Pin 5 shows bit 0 of the outputs and pin 12 bit 7.
            return ((ShiftRegisterState(part).outputs() >> (pin - 5)) & 1) != 0 ? NodeLevel::DrivenHigh
                                                                                : NodeLevel::DrivenLow;
        },
    .draw = drawShiftRegisterPicture,
};

} // namespace kivobench
