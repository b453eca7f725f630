/*
 * Builds an opening slide show: narration in a text box, with pictures of houses, registers and
 * the program counter added as they are named. The acts run in step order and each sets the delay
 * for the wait after it, apart from the last, which stops everything. The two house steps are
 * lambdas that hold the tutor by reference, so the tutor must outlive the returned script.
 */
#include "AddressTutor.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivoaddress {

using namespace tutors::kit;

// Lesson 1: the subjects of the tutor, each with its picture. Odd steps act, even steps wait.
tutors::Script introScript(AddressTutor& tutor)
{
    tutors::Script s;
    s.evenWaits(0, 36)
        .act(1, box(20))
        .act(3, say(1, 60, "This tutorial takes a look at the addressing modes that are available in the 16F84."))
        .act(5, say(2, 40, "We look at both types of RAM Addressing."))
        .act(7, box(10))
        .act(9, say(1, 40, "These types are Direct"))
        .act(11,
             [&tutor](LessonEngine& e) {
                 e.PasteNewPicture("house", 90, 150, Paste::Copy);
                 // The number goes on after the house, since a copy-mode paste would replace
                 // whatever had been drawn there first.
                 tutor.street().DrawHouseNumber(1, 1);
                 e.cue();
                 e.setDelay(20);
             })
        .act(13, say(2, 30, "and Indirect."))
        .act(15,
             [&tutor](LessonEngine& e) {
                 e.PasteNewPicture("house", 480, 150, Paste::Copy);
                 tutor.street().DrawHouseNumber(4, 7);
                 e.PasteNewPicture("tofsr", 390, 215, Paste::Copy);
                 e.cue();
                 e.setDelay(20);
             })
        .act(17, box(20))
        .act(19, say(1, 40, "We see how the PCLATH register"))
        .act(21, pictures({{"pclath", 200, 135}}, 20))
        .act(23, say(2, 30, "and the PCL register"))
        .act(25, pictures({{"pcl", 320, 135}}, 20))
        .act(27, say(3, 40, "are linked to the Program Counter."))
        // The chains hang into the counter's box, which is drawn over their ends and keeps its name clear.
        .act(29, pictures({{"chain", 334, 178}, {"chain", 257, 178}, {"pc", 240, 252}}, 20))
        .act(31, box(20))
        .act(33, say(1, 60, "We also look at ROM Addressing and some instructions which affect the PC."))
        .act(35, say(2, 60, "These include the GOTO and the CALL instructions."))
        .act(37, stop());
    return s;
}

} // namespace kivoaddress
