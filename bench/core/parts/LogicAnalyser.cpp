/*
 * Describes a measuring part with three pins that drives nothing and asks for no drivers, so it
 * can be left unconnected.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kLogicAnalyser{
    .kind = PartKind::LogicAnalyser,
    .info = catalogueEntry("loganSB", "Logic Analyzer", "Tool", "logan", "loganm", 189, 84, 2, 4,
                           {{2, 25}, {2, 53}, {100, 81}}, true),
    .draw =
        [](platform::Raster& r, const PartInfo& info) {
            drawBox(r, 4, 4, info.width - 4, info.height - 4, kBody);
            r.fillRect(18, 10, 178, 65, platform::colours::White); // the trace area
            // Two names cover the left-hand pins; pin 3 is on the bottom edge, so its label is
            // placed by hand.
            labelLeftPins(r, info, {"1", "2"});
            drawText(r, 82, 68, "Trig");
        },
    .optionsPage = "Logic Analyzer",
};

} // namespace kivobench
