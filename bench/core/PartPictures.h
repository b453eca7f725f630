#pragma once

#include "platform/core/Raster.h"

namespace kivobench {

// Our own picture and mask of each part kind, at the catalogue's size. The mask is white where the board shows
// through and black under the part (drawn with AND), the picture black where the board shows through (drawn with
// OR). Every pin is a black lead ending on its pin point; the areas the part models recolour hold the colours
// they look for: the LED's body maroon around (7, 17), the logic state's high lamp maroon around (9, 9) and its
// low lamp green around (9, 23), the push button's cap silver, the electronic switch's blade open.
struct PartPicture {
    platform::Raster picture;
    platform::Raster mask;
};

const PartPicture& partPicture(int kind);

} // namespace kivobench
