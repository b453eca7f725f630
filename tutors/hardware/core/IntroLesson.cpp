/*
 * Builds the opening lesson as a table of numbered steps, each holding a callable that draws text,
 * pastes pictures or plays a sound when its turn comes. Building the script draws nothing itself.
 * Text steps mostly alternate with picture steps made by one local helper, and the last step stops
 * the lesson.
 */
#include "Lessons.h"

#include "tutors/engine/core/LessonEngine.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;

// Lesson 1: a tour of the hardware the later lessons cover. The growing first line is written over itself, so
// the sentence lengthens clause by clause as each picture appears. Odd steps act, even steps wait.
tutors::Script introScript()
{
    // Makes a step that pastes its pictures in list order, gives the cue and then sets the delay
    // before the next step.
    const auto show = [](std::initializer_list<std::tuple<const char*, int, int, Paste>> pictures, int delay) {
        // The step runs long after this call, when the initializer list's own storage is gone, so
        // the entries are copied into a vector that the returned lambda owns. The names stay plain
        // pointers, which holds because they are string literals.
        std::vector<std::tuple<const char*, int, int, Paste>> list(pictures);
        return [list, delay](LessonEngine& e) {
            for (const auto& [name, x, y, mode] : list) {
                e.PasteNewPicture(name, x, y, mode);
            }
            e.cue();
            e.setDelay(delay);
        };
    };
    tutors::Script s;
    // The waits end at 44, just before the closing step 45; steps added at the end need this range
    // extended.
    s.evenWaits(0, 44)
        .act(1, box(20))
        .act(3,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "This tutorial takes a look at some of the programmable hardware that is available");
                 // The delay of this second write is the one that counts, so the pause follows the
                 // whole sentence.
                 e.WriteText(20, 70, "in the 16F84.");
             })
        .act(5, show({{"pic", 300, 175, Paste::Or}}, 20))
        .act(7, box(20))
        .act(9, say(1, 30, "There are Interrupt sources,"))
        .act(11, show({{"rb0", 360, 150, Paste::Copy}}, 20))
        .act(13, say(1, 30, "There are Interrupt sources, a Timer,"))
        .act(15, show({{"tmr0b", 495, 80, Paste::Copy}, {"tmr0a", 495, 172, Paste::Copy}}, 20))
        .act(17, say(1, 30, "There are Interrupt sources, a Timer, a Prescaler,"))
        .act(19, show({{"prescaler", 175, 190, Paste::Copy}}, 20))
        .act(21, say(1, 30, "There are Interrupt sources, a Timer, a Prescaler, EEPROM memory,"))
        .act(23, show({{"eeadr", 50, 325, Paste::Copy},
                       {"eedata", 200, 325, Paste::Copy},
                       {"eecon1", 350, 325, Paste::Copy},
                       {"eecon2", 500, 325, Paste::Copy}},
                      20))
        .act(25, say(1, 30, "There are Interrupt sources, a Timer, a Prescaler, EEPROM memory, and Sleep Mode."))
        .act(27,
             [](LessonEngine& e) {
                 e.PasteNewPicture("zzz", 310, 110, Paste::Or);
                 // Written out instead of using show, because this step plays a sound in place of
                 // the cue and pauses for 40, not 20.
                 e.playIfOn("MediaPlayer3");
                 e.setDelay(40);
             })
        .act(29, say(2, 40, "We also have a look at Internal Instruction Timing,"))
        .act(31, show({{"ins", 472, 220, Paste::Copy}}, 20))
        .act(33, say(2, 30, "We also have a look at Internal Instruction Timing, the Watch Dog Timer..."))
        .act(35,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer2", "bk.wav"); // the watch dog barks instead of ticking
                 e.setDelay(20);
             })
        .act(37, show({{"wdt", 50, 80, Paste::Copy}}, 20))
        .act(39,
             [](LessonEngine& e) {
                 // Puts the tick back in MediaPlayer2 once the watch dog picture has been shown,
                 // since step 35 replaced what that player held.
                 e.loadIfOn("MediaPlayer2", "tick.wav");
                 e.setDelay(20);
             })
        .act(41, say(3, 30, "and Power Up Reset conditions."))
        .act(43, show({{"resetbox", 50, 216, Paste::Copy}}, 20))
        .act(45, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
