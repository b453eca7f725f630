/*
 * Prepares the entry dialog for a lesson, reads its two boxes as numbers and filters their keys.
 */
#include "ScribblePad.h"

#include "platform/core/Messages.h"

namespace kivoclass {

void ScribblePad::prepareFor(const LessonInfo& lesson)
{
    numberBShown = lesson.twoNumbers;
    previousAnswerShown = !lesson.twoNumbers;
    caption = lesson.dialogCaption;
}

void ScribblePad::accept(int& numberA, int& numberB)
{
    // BinaryToDec weighs characters from the left, starting at 128, so short entries need their
    // zeros first: "101" becomes "00000101" and reads as 5.
    entry1 = DataValueCheck(entry1);
    entry2 = DataValueCheck(entry2);
    numberA = BinaryToDec(entry1);
    numberB = BinaryToDec(entry2);
}

bool passNumberKey(int box, char key)
{
    if (key == '0' || key == '1' || key == 8 || key == 13) {
        return true;
    }
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage(box == 1 ? "Use Binary Numbers [0  1] only!" : "Use Binary Numbers only!",
                          platform::MessageType::Information);
    return false;
}

} // namespace kivoclass
