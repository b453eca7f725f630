#pragma once

#include "bench/core/PartCatalogue.h"
#include "platform/core/Raster.h"

namespace kivobench {

// A logic gate drawn by its symbol on its 40 x 19 picture: the AND's flat back and round front, the OR's curved
// back and pointed front, the XOR's second back line, the inverter's triangle, and a bubble on the output of the
// inverting kinds; the inputs and the output run as leads to their pins.
void drawGatePicture(platform::Raster& r, PartKind kind);

} // namespace kivobench
