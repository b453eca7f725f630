#pragma once

#include "tutors/engine/ui/PictureBook.h"

namespace kivoaddress {

// KivoAddress's pictures, drawn in code at the sizes its lessons use, with the engine's shared ones.
void addAddressPictures(tutors::PictureBook& book);

} // namespace kivoaddress
