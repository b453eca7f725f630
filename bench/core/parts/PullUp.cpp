#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

const PartBehaviour& pullUpPart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::PullUp,
        .info = catalogueEntry("res5SB", "Pull Up", "Resistor", "res5v", "res5vm", 13, 50, 6, 5, {{6, 47}}),
        .draw = drawResistor,
    };
    return behaviour;
}

} // namespace kivobench
