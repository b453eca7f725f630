#pragma once

#include <string>
#include <vector>

namespace kivohardware {

struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Every picture the hardware tutor's lessons draw, at its fixed size. The windows draw the artwork; the lesson
// tests play the scripts against these sizes.
const std::vector<PictureSize>& hardwarePictureSizes();

} // namespace kivohardware
