/*
 * Hands out one shared record for a two-input gate that gives high when either input is not 0, so
 * a floating input, 5, counts as high here.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

const PartBehaviour& orGatePart()
{
    static const PartBehaviour behaviour{
        .kind = PartKind::Or,
        .info = gate("orSB", "Or", "or", "orm"),
        .checkedInputs = 2,
        .drives = [](const Breadboard&, int pin) { return pin == 3; },
        .gate = [](int a, int b) { return a != 0 || b != 0; },
        .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Or); },
    };
    return behaviour;
}

} // namespace kivobench
