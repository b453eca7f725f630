#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

const PartBehaviour& xorGatePart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::Xor,
        .info = gate("XorSB", "Xor", "xor", "xorm"),
        .checkedInputs = 2,
        .drives = [](const Breadboard&, int pin) { return pin == 3; },
        .gate = [](int a, int b) { return a != b; },
        .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Xor); },
    };
    return behaviour;
}

} // namespace kivobench
