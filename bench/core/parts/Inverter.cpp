/*
 * Describes a one-input gate whose output, pin 2, is high when the input reads exactly 0; a
 * floating input, 5, gives low, and the second argument is ignored.
 */
#include "bench/core/GatePicture.h"
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"

namespace kivobench {

constinit const PartBehaviour kInverter{
    .kind = PartKind::Inverter,
    .info = catalogueEntry("InvSB", "Inv", "Gate", "inv", "invm", 40, 19, 2, 9, {{2, 9}, {37, 9}}),
    .solveWords = 1,
    .checkedInputs = 1,
    .outputPins = outputPin(2),
    .gate = [](int a, int) { return a == 0; },
    .draw = [](platform::Raster& r, const PartInfo&) { drawGatePicture(r, PartKind::Inverter); },
};

} // namespace kivobench
