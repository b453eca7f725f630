/*
 * Describes a two-pin resistor without outputs; at 47 by 13 it is not taller than wide, so it is
 * drawn lying.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kResistorLying{
    .kind = PartKind::ResistorLying,
    .info = catalogueEntry("ResHSB", "Resistor", "Resistor", "resh", "reshm", 47, 13, 2, 6, {{2, 6}, {44, 6}}),
    .draw = drawResistor,
};

} // namespace kivobench
