/*
 * Defines the XOR gate's record: two checked inputs and pin 3 as output, true for (0, 1) and (1,
 * 0), with its picture left to the shared gate drawing.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kXorGate{
    .kind = PartKind::Xor,
    .info = gate("XorSB", "Xor", "xor", "xorm"),
    .solveWords = 1,
    .checkedInputs = 2,
    .outputPins = outputPin(3),
    .gate = [](int a, int b) { return a != b; },
    .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Xor); },
};

} // namespace kivobench
