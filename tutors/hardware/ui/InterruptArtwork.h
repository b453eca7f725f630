#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivohardware {

// The interrupt lessons' pictures: the control blocks, the port-change test, INTCON with its bit names, the
// vertical bit labels, the chip, the LED fed from 5V and the signal levels. The LED body is the exact maroon the
// lessons flood; everything a wire meets uses shades no fill takes, so no fill leaks into a picture.
void addInterruptPictures(tutors::PictureBook& book);

} // namespace kivohardware
