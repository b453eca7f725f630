/*
 * Describes a two-input gate whose output, pin 3, is high when both inputs read exactly 0, so a
 * floating input, 5, forces it low.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kNorGate{
    .kind = PartKind::Nor,
    .info = gate("NorSB", "Nor", "nor", "norm"),
    .solveWords = 1,
    .checkedInputs = 2,
    .outputPins = outputPin(3),
    .gate = [](int a, int b) { return a == 0 && b == 0; },
    .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Nor); },
};

} // namespace kivobench
