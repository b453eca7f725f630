#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivohardware {

// The timer 0 diagram's pictures: chip, divider, edge selectors, switch boxes, SYNC, INTCON, watchdog, OPTION and
// the time-out. The switch levers are drawn by the lessons in the wire colour; these pictures keep to shades no
// fill takes, so a path's fill never leaks into them.
void addTmr0Pictures(tutors::PictureBook& book);

} // namespace kivohardware
