#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

const PartBehaviour& resistorLyingPart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::ResistorLying,
        .info = catalogueEntry("ResHSB", "Resistor", "Resistor", "resh", "reshm", 47, 13, 2, 6, {{2, 6}, {44, 6}}),
        .draw = drawResistor,
    };
    return behaviour;
}

} // namespace kivobench
