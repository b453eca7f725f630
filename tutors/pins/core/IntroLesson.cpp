/*
 * Builds a short, fixed script of captions with one picture and keeps no state of its own.
 * Captions fill rows 1 to 3 in two rounds, with a new box between them at step 11.
 */
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivopins {

using namespace tutors::kit;

// Lesson 1: what port pins are for, and what the later lessons cover. Odd steps act, even steps wait.
tutors::Script introScript()
{
    tutors::Script s;
    // The last wait is 18, so the closing step 19 follows the pause set by step 17.
    s.evenWaits(0, 18)
        .act(1, box(10))
        .act(3, say(1, 60, "This tutorial takes a look at how the PIC Port Pins work."))
        .act(5, say(2, 60, "These Pins are the link to the outside world for the microcontroller."))
        .act(7,
             [](LessonEngine& e) {
                 e.cue();
                 // Or merges the picture with the pixels already there instead of replacing them.
                 e.PasteNewPicture("earth", 190, 140, Paste::Or);
                 e.setDelay(20);
             })
        .act(9, say(3, 60, "When we have an understanding on their use, we can control just about everything."))
        .act(11, box(20))
        .act(13, say(1, 60, "Some pins have different functions available and some can generate Interrupts."))
        .act(15, say(2, 60, "A Timer which is inside the PIC can also be controlled by a port pin."))
        .act(17, say(3, 60, "We will discuss all these differences as the tutorial proceeds."))
        .act(19, stop());
    return s;
}

} // namespace kivopins
