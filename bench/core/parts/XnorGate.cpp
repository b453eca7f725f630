/*
 * Defines the XNOR gate's record: two checked inputs and pin 3 as output, true for (0, 0) and (1,
 * 1), with its picture left to the shared gate drawing.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kXnorGate{
    .kind = PartKind::Xnor,
    .info = gate("XnorSB", "Xnor", "xnor", "xnorm"),
    .solveWords = 1,
    .checkedInputs = 2,
    .outputPins = outputPin(3),
    .gate = [](int a, int b) { return a == b; },
    .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Xnor); },
};

} // namespace kivobench
