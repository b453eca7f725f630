#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivohardware {

// The Reset lesson's pictures: the chip, the reset box, the pins and parts of the reset block diagram, the dog's
// faces and eyes. Wires a lesson recolours by flood fill are drawn in the wire colours exactly where its seeds
// lie; everything else uses shades a fill never takes, so no fill leaks into a picture.
void addResetPictures(tutors::PictureBook& book);

} // namespace kivohardware
