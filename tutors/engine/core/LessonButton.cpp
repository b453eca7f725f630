/*
 * Fills in, clears and runs the one action a lesson's button holds.
 */
#include "LessonButton.h"

#include <utility>

namespace tutors {

void LessonButton::show(std::string text, int left, int top, Act action)
{
    caption = std::move(text);
    x = left;
    y = top;
    onPress = std::move(action);
    visible = true;
}

void LessonButton::hide()
{
    visible = false;
    onPress = nullptr;
}

void LessonButton::press(LessonEngine& e)
{
    if (enabled && onPress) {
        // A copy runs, because the action may call show or hide, which replace onPress while it is
        // still executing.
        const Act action = onPress;
        action(e);
    }
}

} // namespace tutors
