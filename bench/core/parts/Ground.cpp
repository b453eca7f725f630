/*
 * Describes a ground part with a single output pin at its top that drives all the time.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kGround{
    .kind = PartKind::Ground,
    .info = catalogueEntry("GndSB", "Ground", "Power", "gnd", "gndm", 11, 19, 5, 2, {{5, 2}}),
    .outputPins = outputPin(1),
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            r.line(5, 2, 5, 12, kLead);
            // Each bar is 4 pixels narrower than the one above: 11, 7, then 3.
            r.fillRect(0, 12, 11, 15, kLead);
            r.fillRect(2, 15, 9, 17, kLead);
            r.fillRect(4, 17, 7, 19, kLead);
        },
};

} // namespace kivobench
