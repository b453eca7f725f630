/*
 * Describes a three-pin switch, one pin at the left and two at the right, that has no outputs of
 * its own.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kElectronicSwitch{
    .kind = PartKind::ElectronicSwitch,
    .info = catalogueEntry("esSB", "Electronic Switch", "Switch", "esw", "eswm", 33, 38, 2, 2,
                           {{2, 16}, {30, 2}, {30, 30}}),
    .solveWords = 1,
    .draw =
        [](platform::Raster& r, const PartInfo&) {
            drawBox(r, 4, 6, 18, 26, kBody);
            // Both contacts stand at x = 27, where the 3-pixel leads from the right-hand pins at x
            // = 30 arrive.
            r.line(27, 2, 27, 12, kLead);  // upper contact
            r.line(27, 20, 27, 30, kLead); // lower contact
            r.line(21, 13, 26, 18, kLead); // the open blade, without its end point
            r.line(18, 16, 21, 13, kLead);
        },
};

} // namespace kivobench
