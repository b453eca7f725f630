/*
 * Builds the timed script that explains Q cycles in words while a timing graph is drawn beside
 * them. Steps run in number order with waits between them, and later steps erase or extend what
 * earlier ones left on the screen, so coordinates are shared across steps. The tutor's timing
 * diagram carries the graph's progress and is set up twice, once for the pass of step 8 and again
 * for the demo of step 39. That demo has no end of its own: the student's Move On press leads out
 * of it.
 */
#include "HardwareTutor.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;

namespace {

// Draws one labelled span under the graph. The caller picks the three x positions, while the y
// positions are fixed, so a second span needs the first one cleared only where they would overlap.
// The delay is set here, so a step calling this sets none.
void brackets(LessonEngine& e, int left, int right, int labelX, const char* label)
{
    e.cue();
    e.font(8, Yellow);
    e.brush(Black);
    e.PasteNewPicture("lbrac", left, 288, Paste::Copy);
    e.PasteNewPicture("rbrac", right, 288, Paste::Copy);
    e.write(labelX, 290, label);
    e.setDelay(40);
}

// The 4MHz and 1MHz labels blink for 21 frames of 200 ms, ending shown.
void labelFrame(LessonEngine& e, bool lit)
{
    e.font(10, lit ? Aqua : Black);
    e.brush(Black);
    e.write(40, 129, "4MHz >");
    e.write(40, 289, "1MHz >");
}

} // namespace

// Lesson 3: the clock divided into four Q phases, and a small program fetched and executed phase by phase.
tutors::Script instructionScript(HardwareTutor& tutor)
{
    tutors::Script s;
    // These numbers are the waiting steps and the act numbers fill the gaps between them. Steps 8
    // and 9, and 39 and 40, follow each other without a wait. Inserting a step means renumbering
    // both lists and the jump target 40 further down.
    s.waits({1, 3, 5, 7, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 41, 43, 45, 47, 49, 51, 53, 55})
        .act(0, box(20))
        .act(2, say(1, 60, "The clock input is divided by 4 inside the chip to generate Q Cycles."))
        .act(4,
             [&tutor](LessonEngine& e) {
                 e.WriteText(20, 60, "These Q cycles are used to process the instructions.");
                 tutor.timing().clearPhaseTick();
             })
        .act(6,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 tutor.timing().SetUpTheGraph();
             })
        .act(8,
             [&tutor](LessonEngine& e) {
                 // The step repeats while DrawCycles returns false, so the graph grows a piece at
                 // a time. Once it returns true the script falls through to step 9, which has no
                 // wait before it.
                 if (!tutor.timing().DrawCycles(false)) {
                     e.stay();
                 }
             })
        .act(9, box(20))
        .act(11, say(1, 60, "One complete instruction cycle requires the four Q cycles, Q1, Q2, Q3 and Q4."))
        .act(13, [](LessonEngine& e) { brackets(e, 150, 308, 183, "1 Instruction Cycle"); })
        .act(15,
             [](LessonEngine& e) {
                 e.WriteText(
                     20, 0,
                     "If the clock frequency is 4 Mega Hertz (4MHz), then the PIC will process each instruction");
                 e.WriteText(37, 20, "at a rate of 1MHz, or 1 Million per second.");
                 // The blink itself runs in step 17, so its count of 21 and its 200 ms interval
                 // have to be in place before then.
                 loop(e, 21);
                 e.setInterval(200);
                 e.brush(Black);
             })
        .act(17, blink(labelFrame, thenWait(30, 100)))
        .act(19,
             [](LessonEngine& e) {
                 // Wipes both clock labels: they start at x 40, y 129 and y 289, inside this
                 // rectangle from 28, 125 to 96, 306.
                 e.fillRect(28, 125, 96, 306, Black);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(21,
             [](LessonEngine& e) {
                 e.WriteText(3, 50, "The Program Counter is incremented on the Q1 cycle.");
                 e.Arrow(80, 157, Show::Draw, Direction::Right);
             })
        .act(23,
             [](LessonEngine& e) {
                 e.WriteText(20, 50, "Another instruction is fetched on the Q4 cycle.");
                 // The arrow moves by being erased at its old place, y 157, and drawn at y 243.
                 // Both positions must match the neighbouring steps exactly, or a stray arrow
                 // stays behind.
                 e.Arrow(80, 157, Show::Erase, Direction::Right);
                 e.Arrow(80, 243, Show::Draw, Direction::Right);
             })
        .act(25,
             [](LessonEngine& e) {
                 e.Arrow(80, 243, Show::Erase, Direction::Right);
                 e.WriteText(37, 60, "This new instruction is executed in the NEXT set of Q1 to Q4 cycles.");
             })
        .act(27,
             [](LessonEngine& e) {
                 // Clears the first span, whose brackets stand at x 150 and 308, before the next
                 // one appears at 333 and 491. Both pairs are 158 apart, so the two spans look
                 // equally long.
                 e.fillRect(142, 283, 327, 308, Black);
                 brackets(e, 333, 491, 359, "Next Instruction Cycle");
             })
        .act(29, box(20))
        .act(31,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "This simply means that while one instruction is being executed, another is being");
                 e.WriteText(20, 70, "fetched from program memory.");
             })
        .act(33, say(3, 50, "Let's have a look at this..."))
        .act(35,
             [](LessonEngine& e) {
                 e.DrawCurrentScreen();
                 e.setDelay(20);
             })
        .act(37,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 tutor.timing().SetUpTheGraph();
                 e.setOstrelVisible(false);
                 // The press handler names step 40 by number, which is the step that hides this
                 // button again.
                 tutor.StopButton.show("Move On", 524, 114, [](LessonEngine& pressed) { pressed.jumpTo(40); });
                 tutor.timing().startDemo();
             })
        .act(39,
             [&tutor](LessonEngine& e) {
                 // The result is ignored here, unlike in step 8, because the demo must not end the
                 // step by finishing a pass.
                 tutor.timing().DrawCycles(true);
                 e.stay(); // until Move On (step 40) or Stop
             })
        .act(40,
             [&tutor](LessonEngine& e) {
                 e.DrawCurrentScreen();
                 tutor.StopButton.hide();
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(42, say(1, 60, "You can see that each instruction takes 1 instruction cycle to complete."))
        .act(44, say(2, 60, "This is true for all instructions, except those that change the program counter"))
        .act(46, say(3, 60, "Program branches, as these are called, take 2 instruction cycles."))
        .act(48, box(20))
        .act(50, say(1, 60, "For example, ADDWF, IORWF, NOP all take 1 instruction cycle."))
        .act(52, say(2, 50, "GOTO, CALL, RETURN, RETLW, ADDWF PCL all take 2."))
        .act(54, say(3, 60, "ADDWF PCL takes 2 because PCL, (02h), is the low byte of the program counter."))
        .act(56, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
