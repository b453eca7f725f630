#pragma once

#include <vector>

namespace kivopins {

struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Every picture KivoPins's lessons draw, at its fixed size. The window draws the artwork; the lesson tests play
// the scripts against these sizes.
const std::vector<PictureSize>& pinsPictureSizes();

} // namespace kivopins
