/*
 * Defines the square wave generator as one constant record: its catalogue data, one solve word,
 * pin 2 as the output, and a captureless function that paints the body and pin labels.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kSquareWave{
    .kind = PartKind::SquareWave,
    .info = catalogueEntry("SigGenSB", "Square Wave Generator", "Tool", "siggen", "siggenm", 56, 49, 2, 4,
                           {{2, 25}, {30, 46}}, true),
    .solveWords = 1,
    .outputPins = outputPin(2),
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
            labelLeftPins(r, info, {"Gate"});
            // Pin 2 sits near the bottom at (30, 46), not on the left, so its label is placed by
            // hand above it.
            drawText(r, 22, 34, "Out");
        },
    .optionsPage = "Sig Gen",
};

} // namespace kivobench
