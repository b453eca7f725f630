/*
 * Builds the step script for a lesson that explains a comparison of old and new pin levels, then
 * runs a small interactive demonstration of it. Some helpers paint at once, while others return an
 * Act for a step to run later. Steps up to 126 build up captions and drawings; steps 127 to 129
 * wait for a key and walk through the program, leaving twice for the sprite steps from 138 on and
 * coming back to 129. t.portChange holds the register values on show, and PressedKey and
 * ProgramLine steer the demonstration. Acts capture the tutor by reference, so it must outlive the
 * script.
 */
#include "Lessons.h"
#include "PinsTutor.h"

#include "tutors/engine/core/LessonKit.h"
#include <array>

namespace kivopins {

using namespace tutors::kit;

namespace {

// Entry 0 carries the loop label, so programLine starts it further left than the rest. The line
// numbers in highlight, calls and asleepOrRunning index this array, so inserting or moving an
// entry means renumbering them too.
constexpr std::array<const char*, 9> kProgram{"Loop    SLEEP",   "CALL Debounce",   "MOVF PortB,W",
                                              "CALL LookUpData", "MOVWF PortB",     "CALL WaitForKeyRelease",
                                              "MOVF PortB,W",    "BCF Intcon,RBIF", "Goto Loop"};
// The digit each key shows, as the look-up table turns it into segments.
constexpr int kKeySegments[4] = {63, 6, 91, 79};

void programLine(PinsTutor& t, int line, platform::Rgb colour)
{
    t.text(line == 0 ? 30 : 82, 110 + 20 * line, 10, colour, kProgram[static_cast<std::size_t>(line)]);
}

void program(PinsTutor& t)
{
    for (int line = 0; line < static_cast<int>(kProgram.size()); ++line) {
        programLine(t, line, Green);
    }
}

// Returns an Act that moves the lime marker from one line to another. It sets no delay of its own,
// so the pause that follows has to come from the optional `then` Act.
Act highlight(PinsTutor& t, int from, int to, Act then = {})
{
    return [&t, from, to, then = std::move(then)](LessonEngine& e) {
        if (then) {
            then(e);
        }
        programLine(t, from, Green);
        programLine(t, to, Lime);
    };
}

void calls(PinsTutor& t, platform::Rgb colour)
{
    // These are the three CALL entries of kProgram.
    for (int line : {1, 3, 5}) {
        programLine(t, line, colour);
    }
}

void oldValue(PinsTutor& t)
{
    t.text(235, 121, 10, Aqua, PortChange::digits(t.portChange.oldBits));
}

void newValue(PinsTutor& t)
{
    t.text(300, 121, 10, Aqua, PortChange::digits(t.portChange.newBits));
}

// The switches of "compare": the bar in the upper half of its cell is open, in the lower half it joins the wire.
constexpr int kRbifX = 299;
constexpr int kRbieX = 336;

void setSwitch(PinsTutor& t, int x, bool closed)
{
    // Both halves are painted on each call, so either state fully replaces the other and the
    // previous position need not be known.
    t.engine().fillRect(x, 190, x + 13, 193, closed ? Black : Olive);
    t.engine().fillRect(x, 193, x + 13, 196, closed ? Olive : Black);
}

void intcon(PinsTutor& t)
{
    t.engine().PasteNewPicture("intconb", 470, 94, Paste::Copy);
    platform::Raster& canvas = t.engine().canvas();
    // Two leader lines run down from the register picture, one under each bit that rbif and rbie
    // write, to the name of that bit on the right.
    canvas.line(513, 139, 513, 179, Lime);
    canvas.line(513, 179, 550, 179, Lime);
    canvas.line(537, 139, 537, 154, Lime);
    canvas.line(537, 154, 550, 154, Lime);
    t.text(553, 147, 10, Lime, "RBIF");
    t.text(553, 172, 10, Lime, "RBIE");
}

void rbif(PinsTutor& t, bool set)
{
    // The flag is stored as well as drawn, so the model in portChange stays in step with the digit
    // and the switch. Change the flag through this function to keep all three together.
    t.portChange.rbif = set;
    t.text(533, 116, 10, Silver, set ? "1" : "0");
    setSwitch(t, kRbifX, set);
}

// Only draws: unlike rbif, it records nothing in portChange.
void rbie(PinsTutor& t)
{
    t.text(509, 116, 10, Silver, "1");
    setSwitch(t, kRbieX, true);
}

void keypad(PinsTutor& t)
{
    t.engine().PasteNewPicture("keyp", 417, 234, Paste::Copy);
    // The model is reset before the two registers are printed, so they show its default values.
    // This also discards the stored rbif, so a caller that wants a particular flag value must set
    // it afterwards.
    t.portChange = PortChange{};
    oldValue(t);
    newValue(t);
}

// The NEW register's cell becomes the sprite that reading PortB carries into OLD.
void liftNew(LessonEngine& e)
{
    // The sprite starts at the place it was captured from, so the first move continues from the
    // NEW cell without a jump.
    e.CreateImage(12, 34, 298, 123);
    e.state().SpriteX = 298;
    e.state().SpriteY = 123;
}

Act carryIntoOld(PinsTutor& t)
{
    return [&t](LessonEngine& e) {
        // A false result means the sprite is still under way, so the step repeats itself. OLD is
        // printed only on arrival, although readPort has already updated the model before the
        // animation began.
        if (!e.MoveImage(233, 34, 12, 3, Direction::Left)) {
            e.stay();
            return;
        }
        oldValue(t);
        e.cue();
        e.setDelay(10);
    };
}

// While the PIC sleeps nothing happens; a key wakes it, and the program then runs a line a second.
Act asleepOrRunning(PinsTutor& t)
{
    return [&t](LessonEngine& e) {
        // Repeating is the default: the step keeps running until a key arrives and then once for
        // each program line. Cases 2, 6 and 9 redirect it with a later jumpTo.
        e.stay();
        if (t.PressedKey == -1) {
            return;
        }
        // Set again on each run because the sprite steps are entered with an interval of 100, and
        // the walk through the program has to return to one line a second.
        e.setInterval(1000);
        // The count must be 0 when a key is first seen, since nothing in this step resets it. It
        // runs from 1 to 9; a count of 10 would make line - 1 point past the last entry of
        // kProgram.
        const int line = ++t.ProgramLine;
        programLine(t, line - 1, Green);
        // The remainder brings the marker back to the top: at count 9, entry 8 turns green and 9 %
        // 9 = 0 lights the SLEEP line.
        programLine(t, line % static_cast<int>(kProgram.size()), Lime);
        switch (line) {
        case 1:
            // Blacks out the sleeping picture that step 128 pasted.
            e.fillRect(449, 174, 494, 231, Black);
            t.recolour(272, 197, Red, Olive);
            break;
        case 2: // reading PortB ends the mismatch
            e.cue();
            // Writing the word in black removes it from the screen.
            t.text(377, 83, 10, Black, "MISSMATCH");
            t.portChange.readPort();
            e.setInterval(100);
            // Steps 138 to 141 carry NEW into OLD and then jump back here; ProgramLine is still 2,
            // so the next run continues with case 3.
            e.jumpTo(138);
            break;
        case 3:
            e.loadIfOn("MediaPlayer1", "zap2.wav");
            break;
        case 4:
            e.playIfOn("MediaPlayer1");
            // PressedKey is used directly as an index and must be 0 to 3; key 2, for example,
            // draws pattern 91.
            t.Draw7Segment(kKeySegments[t.PressedKey], 1);
            break;
        case 5:
            // Letting go of the key changes the NEW levels only. OLD keeps its value until the
            // read in the next case.
            t.portChange.release();
            newValue(t);
            break;
        case 6:
            e.cue();
            // The second read takes in the released levels, so the pins and OLD agree again before
            // the program clears the flag and sleeps.
            t.portChange.readPort();
            e.setInterval(100);
            e.jumpTo(142);
            break;
        // Clearing the flag comes after the read, because on the PIC a mismatch that still stands
        // would set RBIF again.
        case 7:
            e.cue();
            rbif(t, false);
            break;
        // The marker is already back on SLEEP, so the demonstration starts over from 127.
        case 9:
            e.jumpTo(127);
            break;
        default:
            break;
        }
    };
}

} // namespace

// Lesson 16: RB4..RB7's change detection: a mismatch between the pins and the levels last read sets RBIF, and
// with RBIE set it wakes the PIC from SLEEP. A keypad wakes the sleeping PIC, which shows the key's digit and
// sleeps again, until Stop leads to two warnings.
tutors::Script interruptOnChangeScript(PinsTutor& t)
{
    tutors::Script s;
    // Up to 126 the even steps wait and the odd ones act, each act setting the length of the wait
    // after it. From 127 on the numbering is irregular, and steps 127 to 129 follow one another
    // without a wait.
    s.evenWaits(0, 126)
        .waits({134, 136, 140, 144})
        .act(1, box(20))
        .act(3, say({{1, "PortB can monitor several of it's Pins and generate an Interrupt if the Logic Levels"},
                     {2, "change on any one of them."}},
                    80))
        .act(5, say(3, 50, "This can be very useful for reading a keyboard."))
        .act(7, box(20))
        .act(9, say(1, 60, "The four Port Pins that have this feature are RB4, RB5, RB6, and RB7."))
        .act(11, say(2, 60, "There is special circuitry connected to these pins which detect the change."))
        .act(13,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("compare", 215, 95, Paste::Copy);
                 e.setDelay(30);
             })
        .act(15, box(20))
        .act(17, say({{1, "Each time an instruction is executed, the NEW value on Pins RB4 to RB7 is compared"},
                      {2, "with the stored OLD value."}},
                     70))
        .act(19, say(3, 60, "If the OLD and NEW values are not the same then a MISSMATCH condition exists."))
        .act(21, box(20))
        .act(23, say(1, 60, "This MissMatch condition sets the RBIF flag in the Intcon Register to Logic 1."))
        .act(25, say(2, 60, "Each Pin that we want to have 'Included' in the comparison must be set as an Input."))
        .act(27, say(3, 50, "Any Pins that are set as Outputs are ignored."))
        .act(29, box(20))
        .act(31, say(1, 50, "Let's connect the PIC to a small Keypad using these Pins."))
        .act(33,
             [&t](LessonEngine& e) {
                 e.cue();
                 keypad(t);
                 e.setDelay(30);
             })
        .act(35, say(2, 60, "PortB Pins, RB0 to RB3 will be used to send data to a BCD to 7 Segment decoder chip."))
        .act(37, say(3, 60, "This chip decodes the BCD data and drives the LED display."))
        .act(39,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("stopee", 230, 230, Paste::Copy);
                 e.setDelay(30);
             })
        .act(41, box(20))
        .act(43, say(1, 60, "We know this Port Feature can generate an Interrupt, but it can also do something else."))
        .act(45, say(2, 50, "It can wake the Processor from SLEEP."))
        .act(47, say(3, 50, "This is what we are going to do in this example."))
        .act(49, box(20))
        .act(51, say({{1, "PortB Pins RB0 to RB3 are configured as Outputs to Write to the Display."},
                      {2, "PortB Pins RB4 to RB7 are configured as Inputs to Read from the Keypad."}},
                     90))
        .act(53, box(20))
        .act(55, say(1, 60, "To enable the Port Change to wake the processor from Sleep, we set some Control Bits."))
        .act(57, say(2, 60, "These bits are located in the Intcon Register."))
        .act(59,
             [&t](LessonEngine& e) {
                 e.cue();
                 intcon(t);
                 e.setDelay(30);
             })
        .act(61, box(20))
        .act(63, say(1, 40, "First we clear the RBIF bit."))
        .act(65,
             [&t](LessonEngine& e) {
                 e.cue();
                 rbif(t, false);
                 e.setDelay(30);
             })
        .act(67, say(2, 40, "Then we set the RBIE bit."))
        .act(69,
             [&t](LessonEngine& e) {
                 e.cue();
                 rbie(t);
                 e.setDelay(30);
             })
        .act(71, say(3, 60, "We are not interested in using Interrupts, so the GIE bit stays at Logic 0."))
        .act(73, box(20))
        .act(75, say(1, 50, "The PIC is going to execute this piece of code."))
        .act(77,
             [&t](LessonEngine& e) {
                 e.cue();
                 program(t);
                 e.setDelay(60);
             })
        .act(79, box(20))
        .act(81,
             [&t](LessonEngine& e) {
                 // say returns an Act, so it is called on the spot here to combine the caption
                 // with other drawing in one step.
                 say(1, 50, "The PIC gets put to sleep on the first line.")(e);
                 programLine(t, 0, Lime);
             })
        .act(83, say(2, 60, "If a keypress is detected then the change on the Port Pins will wake the PIC up."))
        .act(85, say(3, 50, "You will notice the data change in the NEW register."))
        .act(87, box(20))
        .act(89, highlight(t, 0, 1, say(1, 60, "Here we wait for a debounce period before we get the keypress data.")))
        .act(91, highlight(
                     t, 1, 2,
                     say(2, 60, "Reading PortB for the keypress data clears the PortB MissMatch Condition. OLD = NEW")))
        .act(93,
             highlight(t, 2, 3, say(3, 60, "Then we CALL a Subroutine to convert the keypress data to a BCD format.")))
        .act(95, box(20))
        .act(97, highlight(t, 3, 4,
                           say(1, 60,
                               "The BCD data is written to PortB. It appears on RB0 to RB3 which are set as Outputs.")))
        .act(99, say(2, 60, "This is decoded by the BCD to 7 Segment decoder, which then lights the display."))
        .act(101, highlight(t, 4, 5, say(3, 50, "This subroutine waits for the key to be released.")))
        .act(103, box(20))
        .act(105, say(1, 60, "When the key is released, it will cause another MissMatch condition."))
        .act(107,
             highlight(t, 5, 6,
                       say(2, 60, "Reading from PortB will clear this MissMatch before we put the PIC back to sleep.")))
        .act(109, highlight(t, 6, 7, say(3, 60, "This instruction clears the MissMatch Flag in the Intcon Register.")))
        .act(111, box(20))
        .act(113, highlight(t, 7, 8, say(1, 60, "Now we Loop to the start and the PIC is put back to sleep.")))
        .act(115, highlight(t, 8, 0, [](LessonEngine& e) { e.setDelay(30); }))
        .act(117,
             [&t](LessonEngine& e) {
                 programLine(t, 0, Green);
                 e.setDelay(30);
             })
        .act(119, box(20))
        .act(121,
             [&t](LessonEngine& e) {
                 say(1, 70, "The subroutine code will not be shown in this example.")(e);
                 calls(t, Lime);
             })
        .act(123,
             [&t](LessonEngine& e) {
                 say(2, 60, "When the code puts the PIC to sleep, you can click on any key to cause a wake up.")(e);
                 calls(t, Green);
             })
        .act(125, say(3, 50, "Here we go....."))
        .act(127,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "snore.wav");
                 e.state().ReturnPoint = true;
             })
        .act(128,
             [&t](LessonEngine& e) {
                 // Each pass starts here: the marker goes on SLEEP, the sleeping picture returns
                 // and PressedKey goes back to -1, so that step 129 waits for a new key instead of
                 // reusing the last one.
                 programLine(t, 0, Lime);
                 e.fillRect(21, 297, 217, 337, Black);
                 e.PasteNewPicture("zzz", 450, 182, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 t.pictureInput = PinsTutor::PictureInput::Keypad;
                 t.PressedKey = -1;
             })
        .act(129, asleepOrRunning(t))
        .act(130,
             [&t](LessonEngine& e) {
                 // Step 129 either repeats or jumps, so control never falls through to this step
                 // from it. Keypad input is switched off first, as the demonstration is over.
                 t.pictureInput = PinsTutor::PictureInput::None;
                 box(20)(e);
                 e.fillRect(18, 104, 213, 337, Black);
                 e.fillRect(174, 206, 268, 229, Black);
                 bugAlert(e);
             })
        .act(131, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(132, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(133, say({{1, "Reading data from PortB from Pins other than RB4 to RB7 is NOT recommended while"},
                       {2, "using the Interrupt On Change feature."}},
                      70))
        .act(135, say(3, 20, "Make sure you clear the RBIF flag when your code has read the Port."))
        .act(137, stop())
        .act(138, liftNew)
        .act(139, carryIntoOld(t))
        .act(141, [](LessonEngine& e) { e.jumpTo(129); })
        .act(142, liftNew)
        .act(143, carryIntoOld(t))
        .act(145, [](LessonEngine& e) { e.jumpTo(129); })
        .act(147, [&t](LessonEngine& e) {
            // Rebuilds in one step the screen that steps 13 to 125 draw piece by piece, then
            // enters the demonstration. Positions and captions repeat those steps and must be
            // changed together with them.
            e.DrawCurrentScreen();
            e.DrawTextBox();
            e.PasteNewPicture("compare", 215, 95, Paste::Copy);
            keypad(t);
            e.PasteNewPicture("stopee", 230, 230, Paste::Copy);
            intcon(t);
            // Has to follow keypad, which replaces portChange, and intcon, whose picture would
            // otherwise cover the digits.
            rbif(t, false);
            rbie(t);
            program(t);
            say({{2, "When the code puts the PIC to sleep, you can click on any key to cause a wake up."},
                 {3, "Here we go....."}},
                0)(e);
            e.jumpTo(127);
        });
    return s;
}

} // namespace kivopins
