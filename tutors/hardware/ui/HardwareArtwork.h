#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivohardware {

// KivoHardware's pictures, drawn in code at the sizes its lessons use, with the engine's shared ones.
void addHardwarePictures(tutors::PictureBook& book);

} // namespace kivohardware
