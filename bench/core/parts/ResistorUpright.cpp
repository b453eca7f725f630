/*
 * Describes a two-pin resistor without outputs; at 13 by 47 it is taller than wide, so it is drawn
 * upright.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kResistorUpright{
    .kind = PartKind::ResistorUpright,
    .info = catalogueEntry("ResSB", "Resistor", "Resistor", "resv", "resvm", 13, 47, 6, 2, {{6, 2}, {6, 44}}),
    .draw = drawResistor,
};

} // namespace kivobench
