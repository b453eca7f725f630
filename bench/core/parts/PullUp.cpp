/*
 * Describes a one-pin resistor with its pin at the bottom; its 13 by 50 size makes the drawing
 * upright.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kPullUp{
    .kind = PartKind::PullUp,
    .info = catalogueEntry("res5SB", "Pull Up", "Resistor", "res5v", "res5vm", 13, 50, 6, 5, {{6, 47}}),
    .draw = drawResistor,
};

} // namespace kivobench
