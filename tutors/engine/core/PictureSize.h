#pragma once

namespace tutors {

// One entry of a tutor's picture table: a name its lessons draw, at its fixed size.
struct PictureSize {
    const char* name;
    int width;
    int height;
};

} // namespace tutors
