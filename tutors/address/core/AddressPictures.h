#pragma once

#include "tutors/engine/core/PictureSize.h"

#include <vector>

namespace kivoaddress {

using tutors::PictureSize;

// Every picture the addressing tutor draws, at its fixed size. The window draws the artwork; the lesson tests
// play the scripts against these sizes.
const std::vector<PictureSize>& addressPictureSizes();

} // namespace kivoaddress
