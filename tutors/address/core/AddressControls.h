#pragma once

#include <string>

namespace kivoaddress {

// Lesson controls park below the client area and a lesson shows one by moving it up; the window follows them.
constexpr int kParkedTop = 470;

struct LessonControl {
    int left = 0;
    int top = kParkedTop;
    std::string text; // an entry box's text, typed by the user or set by a lesson
    bool enabled = true;
    bool shown() const { return top < kParkedTop; }
};

// What a press of OK does; the first mode set decides.
struct OkModes {
    bool OkStep = false;
    bool OkOnce = true; // with OkStep: the button disables itself after the press
    bool OkAdvance = false;
    bool FsrEntry = false;
};

} // namespace kivoaddress
