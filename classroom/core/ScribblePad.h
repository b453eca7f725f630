#pragma once

#include "Lessons.h"

#include <string>

namespace kivoclass {

// The Scribble Pad's state: the two number boxes (kept between lessons), the "Use Previous Answer" box and what the
// dialog shows for the chosen lesson.
struct ScribblePad {
    std::string entry1 = "00000000";
    std::string entry2 = "00000000";
    bool usePreviousAnswer = false;
    bool numberBShown = true;
    bool previousAnswerShown = false;
    std::string caption = "Scribble Pad";

    void prepareFor(const LessonInfo& lesson);
    // OK: pads both boxes and reads them.
    void accept(int& numberA, int& numberB);
};

// The key filter of a number box (1 or 2): "0", "1", Backspace and Enter pass; any other key beeps, shows the box's
// message and is dropped.
bool passNumberKey(int box, char key);

} // namespace kivoclass
