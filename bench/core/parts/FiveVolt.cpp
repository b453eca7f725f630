/*
 * Describes a supply part with a single output pin that drives all the time, drawn as a red bar
 * with a lead down to the pin at y = 16.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kFiveVolt{
    .kind = PartKind::FiveVolt,
    .info = catalogueEntry("VoltSB", "5 Volt", "Power", "five", "fivem", 11, 19, 5, 2, {{5, 16}}),
    .outputPins = outputPin(1),
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            r.fillRect(0, 0, 11, 6, platform::colours::Red);
            r.line(5, 6, 5, 16, kLead);
        },
};

} // namespace kivobench
