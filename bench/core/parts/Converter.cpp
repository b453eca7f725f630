/*
 * Describes a three-pin chip whose first pin is an output that can let go of its node. The drive
 * test and the level both come from the converter model, the first through the board's slot and
 * the second from the part itself.
 */
#include "bench/core/Breadboard.h"
#include "bench/core/ConverterModel.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kConverter{
    .kind = PartKind::Converter,
    .info = catalogueEntry("mx187SB", "Analog To Digital Converter", "Chip", "max", "maxm", 115, 106, 2, 8,
                           {{2, 36}, {2, 57}, {2, 78}}, true),
    .checkedInputs = 3,
    .outputPins = outputPin(1),
    .drives =
        [](const Breadboard& board, int) {
            // The slot is tested first because a negative one means there is no converter to look
            // up; the pin then counts as not driving.
            return board.partSlots.ConverterSlot >= 0 &&
                   ConverterModel::drivesDataOut(board.circuit.component(board.partSlots.ConverterSlot));
        },
    .level = [](const Breadboard&, const TComponentData& part, int) { return ConverterModel::dataOut(part); },
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
            labelLeftPins(r, info, {"DOut", "Clk", "/CS"});
            drawText(r, 50, 26, "/SD"); // below the voltage box, which covers the top of the part
            drawText(r, 50, 50, "AIn");
            drawText(r, 50, 80, "Ref");
        },
};

} // namespace kivobench
