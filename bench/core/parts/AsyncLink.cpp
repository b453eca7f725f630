/*
 * Describes a two-pin chip: pin 1 needs a driver before the circuit runs, and pin 2 puts on its
 * node whatever level the link model reports for the part. With no drive test given, pin 2 drives
 * all the time.
 */
#include "bench/core/AsyncLinkModel.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kAsyncLink{
    .kind = PartKind::AsyncLink,
    .info = catalogueEntry("AsyncSB", "Asynchronous Comms", "Chip", "serial", "serialm", 60, 53, 2, 8,
                           {{2, 7}, {2, 28}}, true),
    .checkedInputs = 1,
    .outputPins = outputPin(2),
    .level = [](const Breadboard&, const TComponentData& part, int) { return AsyncLinkModel::line(part); },
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            // The margin of 4 leaves the start of each lead, at x = 2, outside the box.
            drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
            labelLeftPins(r, info, {"Rx", "Tx"});
        },
    .optionsPage = "Async",
};

} // namespace kivobench
