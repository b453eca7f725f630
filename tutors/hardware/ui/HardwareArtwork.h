#pragma once

#include "tutors/engine/ui/PictureBook.h"

class QPainter;

namespace kivohardware {

// KivoHardware's pictures, drawn in code at the sizes its lessons use, with the engine's shared ones.
void addHardwarePictures(tutors::PictureBook& book);

// The watchdog's head in the 82 x 114 "wdt" picture; its 32 x 28 face pictures are cut from it at (25, 28).
void drawWatchDogHead(QPainter& p);

} // namespace kivohardware
