#pragma once

#include <string>

namespace kivoaddress {

// This tutor's lesson controls park below the client area and a lesson shows one by moving it up: the place alone
// says whether it shows, where the engine's LessonControl keeps a visible flag. The window follows them.
constexpr int kParkedTop = 470;

struct ParkedControl {
    int left = 0;
    int top = kParkedTop;
    std::string text; // an entry box's text, typed by the user or set by a lesson
    bool enabled = true;
    bool shown() const { return top < kParkedTop; }
};

// What a press of OK does; the lesson that shows OK sets it.
enum class OkPress {
    EnterInstruction, // the typed instruction's RAM address, with RP0 as its eighth bit
    EnterFsr,         // the typed FSR value
    Advance,          // the lesson moves on and OK greys
    Step,             // the lesson moves on from the step that waits for OK
};

struct OkMode {
    OkPress press = OkPress::EnterInstruction;
    bool OkOnce = true; // with Step: the button disables itself after the press
};

} // namespace kivoaddress
