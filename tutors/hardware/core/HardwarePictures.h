#pragma once

#include "tutors/engine/core/PictureSize.h"

#include <vector>

namespace kivohardware {

using tutors::PictureSize;

// Every picture the hardware tutor's lessons draw, at its fixed size. The windows draw the artwork; the lesson
// tests play the scripts against these sizes.
const std::vector<PictureSize>& hardwarePictureSizes();

} // namespace kivohardware
