/*
 * Builds the sub-tutorial on the MCLR reset as a list of numbered steps that explain, draw and
 * recolour one circuit diagram. The steps depend on what earlier ones left on the canvas: wires
 * are recoloured from a known colour and single STATUS digits are written over old ones, so their
 * order matters. Near the end a step holds for the user, and the shared ending follows.
 */
#include "HardwareTutor.h"
#include "Lessons.h"
#include "ResetDiagram.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;
using namespace reset;

// The MCLR pin pulled low holds the chip in reset; the STATUS bits after it, from running and from sleep.
tutors::Script mclrTutorial(HardwareTutor& tutor)
{
    // The script counts in SubStep, so it can run while the lesson's own step stands still. Step 0
    // does nothing and gives the counter a place to start.
    tutors::Script s(tutors::Script::Counter::SubStep);
    s.evenWaits(2, 40)
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "Let's have a look at how the MCLR Pin resets the chip."))
        .act(5,
             [](LessonEngine& e) {
                 e.WriteText(
                     20, 0,
                     "When the MCLR pin is held at a Logic 1 state or is connected to the 5 volt rail, the chip");
                 e.WriteText(37, 70, "will operate normally.");
             })
        .act(7,
             [](LessonEngine& e) {
                 DrawMCLR(e, 0, false);
                 DrawStatusRegister(e, false, true);
                 DrawMeter(e, 2, false);
                 e.PasteNewPicture("battery", 15, 272, Paste::Copy);
                 // Recolouring names the old colour first, so the drawing calls above must already
                 // have laid the wires in Olive. Red marks the 5 volt side and Lime the ground
                 // side.
                 recolour(e, VddWire, Olive, Red);
                 recolour(e, VssWire, Olive, Lime);
                 statusBits(e, "11", Teal);
                 DrawMeterLine(e, 44, 29, 53, 20);
                 e.cue();
                 e.setDelay(40);
             })
        .act(9, box(20))
        .act(11, say({{1, "When the MCLR pin is made Logic 0, or connected to the Ground rail, the chip will be"},
                      {2, "forced into a reset state."}},
                     70))
        .act(13,
             [](LessonEngine& e) {
                 e.PasteNewPicture("resetbox", 275, 225, Paste::Copy);
                 e.cue();
                 // The switch closes: its blade joins the pin's wire to ground.
                 e.canvas().line(51, 129, 51, 137, Black, 2);
                 // The blade has to be red before the fills below, because they replace Red. The
                 // first one starts at (48, 129), right at the blade's upper end.
                 e.canvas().line(49, 129, 49, 137, Red, 2);
                 e.canvas().floodFillSurface(48, 129, Red, Lime);
                 e.canvas().floodFillSurface(105, 117, Red, Lime);
                 e.canvas().floodFillSurface(213, 117, Red, Aqua);
                 e.setDelay(70);
             })
        .act(15, box(20))
        .act(17, say({{1, "If this reset occurred while the PIC was operating normally, then the value of the"},
                      {2, "STATUS bits TO and PD both = 1."}},
                     80))
        .act(19,
             [](LessonEngine& e) {
                 e.cue();
                 // The same digits as before, now in Aqua to make them stand out; step 23 puts
                 // them back to Teal.
                 statusBits(e, "11", Aqua);
                 e.setDelay(40);
             })
        .act(21, box(20))
        .act(23,
             [](LessonEngine& e) {
                 statusBits(e, "11", Teal);
                 e.WriteText(3, 0, "If this reset occurred while the PIC was sleeping, then the PD bit in the STATUS");
                 e.WriteText(20, 90, "register will be set to 0, and the TO bit will = 1.");
                 e.PasteNewPicture("zzz", 350, 60, Paste::Or);
                 e.playIfOn("MediaPlayer3");
             })
        .act(25,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer3");
                 // Writes only the second digit, PD, at x 314. The TO digit keeps its 1, so the
                 // pair now reads 10.
                 statusBits(e, "0", Aqua, 314);
                 e.setDelay(40);
             })
        .act(27, box(20))
        .act(29, say({{1, "When the MCLR pin is brought high again, the TO bit and the PD bit values will not"},
                      {2, "change."}},
                     60))
        .act(31,
             [](LessonEngine& e) {
                 DrawMCLR(e, 0, true);
                 statusBits(e, "10", Aqua);
                 // These two black rectangles overlap and clear the "zzz" pasted at (350, 60) in
                 // step 23, as the chip is awake again.
                 e.fillRect(344, 83, 371, 112, Black);
                 e.fillRect(360, 57, 398, 88, Black);
                 e.setDelay(40);
             })
        .act(33, say(3, 60, "Your program can test these bits to determine what type of reset occurred."))
        .act(35, box(20))
        .act(37, say(1, 50, "Also, did you notice that the PIC 'woke up' when the MCLR pin went high."))
        .act(39, say(2, 60, "A MCLR reset also forces these RAM locations to certain values."))
        .act(41,
             [&tutor](LessonEngine& e) {
                 DrawTextForMCLR_WDTNormalReset(tutor, e, 0);
                 e.setDelay(10);
             })
        .act(42, [](LessonEngine& e) { e.stay(); }); // until OK
    // The ending takes over at 43, the next free number; steps added above must move it along.
    endSubTutorial(tutor, s, 43);
    return s;
}

} // namespace kivohardware
