#pragma once

#include "bench/core/PartCatalogue.h"
#include "platform/core/Raster.h"

namespace kivobench {

// Our own picture and mask of each part kind, at the catalogue's size. The mask is white where the board shows
// through and black under the part (drawn with AND), the picture black where the board shows through (drawn with
// OR). Every pin is a black lead ending on its pin point; the areas the part models recolour hold the colours
// they look for: the LED's body maroon around (7, 17), the logic state's high lamp maroon around (9, 9) and its
// low lamp green around (9, 23), the push button's cap silver, the electronic switch's blade open, the keypad's
// key markers black, the processor's power lamp green around (86, 117), every display segment and dot silver.
struct PartPicture {
    platform::Raster picture;
    platform::Raster mask;
};

const PartPicture& partPicture(PartKind kind);

// The fill point of segment 0..7 (a to g, dp) of a seven-segment digit, from the digit's corner.
PinPoint segmentPoint(int segment);
// The multi seven-segment display's digit 1..4: its x offset in the picture.
int digitOffset(int digit);
// The dot matrix's dot of column 0..4 and row 0..6, from the part's corner.
PinPoint dotPoint(int column, int row);

// The marker point of keypad key 0..15 (row by row) from the keypad's corner: a black area that turns red while
// the key is held.
PinPoint keypadMarker(int key);

} // namespace kivobench
