#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivohardware {

// The SLEEP lesson's pictures: the RB0 push-button circuit, the bloodshot eye, the cross over the stopped crystal,
// INTCON and the LED. The RB0 wiring and the LED body are drawn in the exact colours the lessons flood-fill.
void addSleepPictures(tutors::PictureBook& book);

} // namespace kivohardware
