/*
 * Describes a two-pin lamp, drawn unlit, with one pin at the top and one at the bottom; neither is
 * an output, and a solve uses one state word.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kLed{
    .kind = PartKind::Led,
    .info = catalogueEntry("LedSB", "Led", "Display", "led", "ledm", 15, 33, 7, 2, {{7, 2}, {7, 30}}),
    .solveWords = 1,
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            r.fillRect(3, 9, 12, 26, platform::colours::Maroon);
            r.frameRect(2, 8, 13, 27, platform::colours::Gray);
            r.line(7, 2, 7, 7, kLead);
            r.line(7, 28, 7, 30, kLead);
        },
};

} // namespace kivobench
