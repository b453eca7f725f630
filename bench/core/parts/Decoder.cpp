/*
 * Describes a chip with seven checked inputs down its left edge, pins 1 to 7, and seven outputs
 * down its right edge, pins 8 to 14, which drive all the time.
 */
#include "bench/core/ChipPictures.h"
#include "bench/core/PartState.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kDecoder{
    .kind = PartKind::Decoder,
    .info =
        [] {
            PartInfo info = catalogueEntry("BCD7SB", "BCD to 7 SEG", "Chip", "bcd7", "bcd7m", 75, 112, 2, 7, {}, true);
            addColumn(info, 7, 2, 14, 14);
            addColumn(info, 7, 72, 14, 14);
            return info;
        }(),
    .solveWords = 1,
    .checkedInputs = 7,
    .outputPins = outputPins(8, 14),
    .level =
        [](const Breadboard&, const TComponentData& part, int pin) {
            // The outputs follow the bits of the state word in order: pin 8 shows bit 0 and pin 14
            // bit 6.
            return ((DecoderState(part).outputs() >> (pin - 8)) & 1) != 0 ? NodeLevel::DrivenHigh
                                                                          : NodeLevel::DrivenLow;
        },
    .draw = drawDecoderPicture,
};

} // namespace kivobench
