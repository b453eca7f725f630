#pragma once

#include "tutors/engine/core/PictureSize.h"

#include <vector>

namespace kivopins {

using tutors::PictureSize;

// Every picture KivoPins's lessons draw, at its fixed size. The window draws the artwork; the lesson tests play
// the scripts against these sizes.
const std::vector<PictureSize>& pinsPictureSizes();

} // namespace kivopins
