#pragma once

#include <vector>

namespace kivoaddress {

struct PictureSize {
    const char* name;
    int width;
    int height;
};

// Every picture the addressing tutor draws, at its fixed size. The window draws the artwork; the lesson tests
// play the scripts against these sizes.
const std::vector<PictureSize>& addressPictureSizes();

} // namespace kivoaddress
