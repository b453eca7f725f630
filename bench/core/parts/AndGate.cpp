#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

const PartBehaviour& andGatePart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::And,
        .info = gate("andSB", "And", "and", "andm"),
        .checkedInputs = 2,
        .drives = [](const Breadboard&, int pin) { return pin == 3; },
        .gate = [](int a, int b) { return a == 1 && b == 1; },
        .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::And); },
    };
    return behaviour;
}

} // namespace kivobench
