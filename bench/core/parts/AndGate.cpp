/*
 * Describes a two-input gate whose output, pin 3, goes high when both inputs read exactly 1; a
 * floating input arrives as 5 and so gives low.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kAndGate{
    .kind = PartKind::And,
    .info = gate("andSB", "And", "and", "andm"),
    .solveWords = 1,
    .checkedInputs = 2,
    .outputPins = outputPin(3),
    .gate = [](int a, int b) { return a == 1 && b == 1; },
    .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::And); },
};

} // namespace kivobench
