/*
 * Describes a one-digit display with the same size, pins, solve words and drawing as the plain
 * seven-segment one.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kSevenSegmentResistors{
    .kind = PartKind::SevenSegmentResistors,
    .info = sevenSegment("sg7rSB", "7 Seg Display + resistor", "seg7r"),
    .solveWords = 8,
    .draw = drawSingleDigit,
};

} // namespace kivobench
