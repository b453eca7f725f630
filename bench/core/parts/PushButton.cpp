/*
 * Describes a two-pin switch that drives nothing and uses two state words in a solve.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kPushButton{
    .kind = PartKind::PushButton,
    .info = catalogueEntry("PBSB", "Push Button Switch", "Switch", "pbsw", "pbswm", 26, 27, 2, 3, {{2, 24}, {23, 24}}),
    .solveWords = 2,
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            r.fillRect(5, 2, 21, 17, platform::colours::Gray);
            r.fillRect(8, 4, 18, 15, kFace);
            // The bar lies at y = 21, clear of the leads at y = 24.
            r.line(2, 21, 23, 21, kLead);
        },
};

} // namespace kivobench
