#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivopins {

// KivoPins's pictures, drawn in code at the sizes its lessons use, with the engine's shared ones. The lessons
// recolour areas of them from fixed seed points: the segments of "seg7" are silver, the LED of "led" maroon, the
// output latch of "olatch" and the pin lead of "latall" teal, the pin of "latall" silver.
void addPinsPictures(tutors::PictureBook& book);

} // namespace kivopins
