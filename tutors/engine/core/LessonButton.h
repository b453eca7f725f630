#pragma once

#include "Script.h"

#include <string>

namespace tutors {

// A push button a lesson shows beside its narration (Move On, OK, ADDRESS, Again). The lesson shows it together
// with what a press does, so a press does what the lesson that showed it meant and nothing left over from another.
// The window follows its place, caption and visibility.
struct LessonButton {
    bool visible = false;
    int x = 0;
    int y = 0;
    std::string caption;
    Act onPress;
    bool enabled = true; // a greyed button takes no press

    void show(std::string text, int left, int top, Act action);
    // Hidden, and a late press does nothing.
    void hide();
    // Runs the action while enabled; the action may show the button again with another.
    void press(LessonEngine& e);
};

} // namespace tutors
