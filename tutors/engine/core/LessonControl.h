#pragma once

#include <string>

namespace tutors {

// A control a lesson places, captions and shows beside its narration (a button, an entry box); the window
// follows its place, caption, visibility and whether it takes input. An entry box's caption is its text.
struct LessonControl {
    bool visible = false;
    int x = 0;
    int y = 0;
    std::string caption;
    bool enabled = true; // a greyed control takes no input
};

} // namespace tutors
