#pragma once

#include "LessonControl.h"
#include "Script.h"

#include <string>

namespace tutors {

// A push button a lesson shows beside its narration (Move On, OK, ADDRESS, Again). The lesson shows it together
// with what a press does, so a press does what the lesson that showed it meant and nothing left over from another.
struct LessonButton : LessonControl {
    Act onPress;

    void show(std::string text, int left, int top, Act action);
    // Hidden, and a late press does nothing.
    void hide();
    // Runs the action while enabled; the action may show the button again with another.
    void press(LessonEngine& e);
};

} // namespace tutors
