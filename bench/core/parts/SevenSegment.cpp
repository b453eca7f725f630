/*
 * Describes a nine-pin, one-digit display that drives nothing; a solve uses eight of its state
 * words.
 */
#include "bench/core/parts/AllParts.h"
#include "bench/core/parts/CatalogueEntry.h"
#include "bench/core/parts/PartDrawing.h"

namespace kivobench {

constinit const PartBehaviour kSevenSegment{
    .kind = PartKind::SevenSegment,
    .info = sevenSegment("SegSB", "7 Seg Display", "led7"),
    .solveWords = 8,
    .draw = drawSingleDigit,
};

} // namespace kivobench
