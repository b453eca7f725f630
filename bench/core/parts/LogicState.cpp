/*
 * Describes a one-pin probe that drives nothing, drawn with a maroon lamp above a green one in a
 * shared frame; a solve uses two of its state words.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kLogicState{
    .kind = PartKind::LogicState,
    .info = catalogueEntry("stateSB", "Logic State", "Tool", "logled", "logledm", 16, 40, 7, 2, {{7, 37}}),
    .solveWords = 2,
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            r.fillRect(4, 5, 13, 14, platform::colours::Maroon);
            r.fillRect(4, 19, 13, 28, platform::colours::Green);
            r.frameRect(2, 3, 15, 31, platform::colours::Gray);
            r.line(7, 31, 7, 37, kLead);
        },
};

} // namespace kivobench
