#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

const PartBehaviour& xnorGatePart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::Xnor,
        .info = gate("XnorSB", "Xnor", "xnor", "xnorm"),
        .checkedInputs = 2,
        .drives = [](const Breadboard&, int pin) { return pin == 3; },
        .gate = [](int a, int b) { return a == b; },
        .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Xnor); },
    };
    return behaviour;
}

} // namespace kivobench
