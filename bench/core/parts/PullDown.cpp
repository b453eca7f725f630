/*
 * Describes a one-pin resistor with its pin at the top; being taller than wide, it is drawn
 * upright.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kPullDown{
    .kind = PartKind::PullDown,
    .info = catalogueEntry("resGSB", "Pull Down", "Resistor", "resg", "resgm", 13, 47, 6, 2, {{6, 2}}),
    .draw = drawResistor,
};

} // namespace kivobench
