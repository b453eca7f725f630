/*
 * Plays the EEPROM write lesson as a table of numbered steps that mix narration, register pictures
 * and moving values with two prompts for the user's address and byte. Each prompt stops the clock
 * until its button is pressed, and the step after it checks what was typed. Later steps read the
 * checked values from the tutor when they run. startWrite begins a simulated write and
 * writeAnimation carries it on ahead of each step, while step 156 holds the script until the write
 * has ended.
 */
#include "EepromPictures.h"
#include "HardwareTutor.h"
#include "Lessons.h"

#include "platform/core/Random.h"
#include "tutors/engine/core/LessonKit.h"

namespace kivohardware {

using namespace tutors::kit;

namespace {

constexpr int kWriteTicks = 300;
// The step that holds the script during the write. Its act and advanceFrom share this constant,
// but the steps around it have plain numbers, so renumbering must change them together.
constexpr int kWaitForWrite = 156;

int data(const HardwareTutor& tutor)
{
    // Needs checkData to have run first, as std::stoi throws on text without a number. checkData
    // leaves a plain decimal from 0 to 255.
    return std::stoi(tutor.EepDataText);
}

// Every number is taken: above 255 only its low 8 bits, said so, and the next line moves down one.
void checkData(HardwareTutor& tutor, LessonEngine& e)
{
    e.DrawTextBox();
    tutor.DataTruncated = false;
    // A reference, so the 0 put in for an empty entry goes into the box itself and stays there
    // after the box is hidden.
    std::string& text = tutor.EepEdit.caption;
    if (text.empty()) {
        text = "0";
    }
    // EepEditAccepts passes digits but no minus sign, so neither this number nor the remainder
    // below is negative.
    const int typed = std::stoi(text);
    if (typed <= 255) {
        // Writing the number back drops leading zeros: 007 becomes 7 in the message, the listing
        // and the grid.
        tutor.EepDataText = std::to_string(typed);
        e.WriteText(3, 50, "We now need to write your data [" + tutor.EepDataText + "] to the EEDATA register.");
    } else {
        // 256 gives 0, 300 gives 44 and 511 gives 255.
        tutor.EepDataText = std::to_string(typed % 256);
        e.WriteText(3, 0, "Your data is over 255. It will be truncated to " + tutor.EepDataText + ".");
        e.WriteText(20, 70, "We now need to write your data [" + tutor.EepDataText + "] to the EEDATA register.");
        tutor.DataTruncated = true;
    }
    tutor.EepEdit.visible = false;
    tutor.StopButton.hide();
}

// The chip takes over: the panel over the view's first data cell turns white and the new value appears in it.
void startWrite(HardwareTutor& tutor, LessonEngine& e)
{
    tutor.WriteTicks = 0;
    // Both pictures start white because writeAnimation looks for pixels that are black in DatImage
    // and still white in EepImage. Dots from an earlier write would otherwise mix with the new
    // value.
    tutor.EepImage.fill(White);
    tutor.DatImage.fill(White);
    // DatImage holds the finished value as a master to copy from. Its text must be in Black, as
    // the animation compares with exactly that colour.
    e.textPainter().text(tutor.DatImage, 2, 2, tutor.EepDataText, {8, true, Black, White});
    tutor.EepPanX = 586;
    // The grid gets the new text at once, but the panel covers the cell, so the full value shows
    // only when the panel moves away.
    tutor.EepGridRows[0].second = tutor.EepDataText;
    // The byte is stored when the write starts, not when it ends, so a stop halfway through the
    // animation still leaves it in EepromImage. The index relies on the address check at step 28.
    tutor.EepromImage[static_cast<std::size_t>(eeprom::typedAddress(tutor))] = data(tutor);
    tutor.EepromWriting = true;
}

// One dot of the new value a tick, for 300 ticks whatever Skip does; then the cell shows the value.
void writeAnimation(HardwareTutor& tutor, LessonEngine& e)
{
    // Called ahead of every step of the lesson, so outside a write it has to leave at once.
    if (!tutor.EepromWriting) {
        return;
    }
    // The count goes up before the test: calls 1 to 300 may each draw a dot, and call 301 ends the
    // write.
    if (++tutor.WriteTicks > kWriteTicks) {
        // 650 is the parked position that HardwareTutor::stopped uses too. Moving the panel there
        // uncovers the grid cell, which already holds the new text.
        tutor.EepPanX = 650;
        tutor.EepromWriting = false;
        // The write's end moves the script only from the step that waits for it.
        e.advanceFrom(kWaitForWrite);
        return;
    }
    platform::Random& random = platform::Random::program();
    // Tries random spots in a 40 by 16 area, 640 in all, and fills the first that still lacks its
    // dot. Such spots get rarer as the digits fill in, so the tries stop at 20 and a tick may draw
    // nothing. Gaps left at the end do no harm, since the grid cell then shows the whole value.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const int x = random.below(40);
        const int y = random.below(16);
        if (tutor.DatImage.pixel(x, y) == Black && tutor.EepImage.pixel(x, y) == White) {
            tutor.EepImage.setPixel(x, y, Black);
            return;
        }
    }
}

tutors::Act code(std::initializer_list<std::tuple<int, int, const char*, platform::Rgb>> lines, int delay)
{
    // Copied because the act runs long after this call, while an initializer_list only refers to
    // an array that dies with the caller's statement. The text pointers are not copied deeply, so
    // pass string literals.
    std::vector<std::tuple<int, int, const char*, platform::Rgb>> list(lines);
    return [list, delay](LessonEngine& e) {
        e.cue();
        for (const auto& [x, y, text, colour] : list) {
            eeprom::instruction(e, x, y, text, colour);
        }
        e.setDelay(delay);
    };
}

// Ends a journey made of eeprom::leg steps by printing the value at its goal. At step 40, the
// address lifted from 98, 287 has gone right to 130, up to 152 and left to 70, and is printed at
// 57, 148. number is a function, not an int, because the script is built in the tutor's
// constructor, before the user has typed anything.
tutors::Act arrive(int x, int y, std::function<int(LessonEngine&)> number, int delay)
{
    return [=](LessonEngine& e) {
        e.cue();
        eeprom::value(e, x, y, number(e), Lime);
        e.setDelay(delay);
    };
}

} // namespace

// Lesson 6: the user's address and byte through W into EEADR and EEDATA, WREN, the 55h / AAh sequence and WR,
// then the chip writing while the lesson waits, the flags after a good write, and the bug's closing advice.
tutors::Script eepromWriteScript(HardwareTutor& tutor)
{
    using eeprom::arrowTo;
    const auto capture = [](int x, int y) { return [=](LessonEngine& e) { eeprom::capture(e, x, y); }; };
    // The literal of a "MOVLW" listed at x 200, lifted from where the face puts it (from the space's last pixel, as
    // the face's rounding may start the digit a pixel early).
    const auto captureLiteral = [](int y) {
        return [=](LessonEngine& e) {
            // Measured when the step runs, because the engine that owns the text painter is
            // created after the scripts. A prefix 48 pixels wide, for example, would put the
            // capture at 200 + 48 - 1 = 247.
            const int prefix = e.textPainter().width("MOVLW ", tutors::TextStyle{8, true, Yellow, Black});
            eeprom::capture(e, 200 + prefix - 1, y);
        };
    };
    // Joins two acts into one step, run in the order given, so the pair uses one step number with
    // no wait between.
    const auto then = [](tutors::Act first, tutors::Act second) {
        return [=](LessonEngine& e) {
            first(e);
            second(e);
        };
    };
    // These read the tutor at each call, so another round after Again moves the newly typed
    // numbers.
    const auto typedAddress = [&tutor](LessonEngine&) { return eeprom::typedAddress(tutor); };
    const auto typedData = [&tutor](LessonEngine&) { return data(tutor); };
    const auto fixed = [](int number) { return [=](LessonEngine&) { return number; }; };
    // Both prompts sit the same way against their register picture: for EEADR at x 50 the button
    // is at 40 and the box at 72, for EEDATA at x 200 they are at 190 and 222.
    const auto prompt = [&tutor](int offset, const char* text, int buttonX, const char* caption, int boxX) {
        return [=, &tutor](LessonEngine& e) {
            e.WriteText(offset, 60, text);
            tutor.StopButton.show(caption, buttonX, 340, nullptr);
            tutor.EepEdit.x = boxX;
            tutor.EepEdit.visible = true;
            // Comes after show, which is given no handler here; this call installs the one that
            // restarts the clock. No wait step follows a prompt, because the stopped clock already
            // keeps the checking step back until the press.
            tutor.holdClockUntilStop();
        };
    };
    // bit is an index into kBitColumns: 1 is WR, 2 WREN, 3 WRERR and 4 EEIF. The digit pointer is
    // kept until the step runs, so pass a literal.
    const auto bitDigit = [](int bit, const char* digit) {
        return [=](LessonEngine& e) { eeprom::digits(e, eeprom::kBitColumns[bit], eeprom::kValueY, digit, Lime); };
    };

    // Each step from 0 to 179 appears once, either in a wait list or as an act. Inserting a step
    // shifts those after it, so the wait lists, kWaitForWrite, the jump to 23 and the return step
    // 173 in HardwareTutor::settings must all follow.
    tutors::Script s;
    // The write hangs on this hook and not on the steps, so it goes on under the narration of
    // steps 152 and 154 and while step 156 holds the script.
    s.beforeEachStep([&tutor](LessonEngine& e) { writeAnimation(tutor, e); })
        .evenWaits(2, 26)
        .oddWaits(29, 37)
        .oddWaits(41, 51)
        .evenWaits(54, 62)
        .waits({66, 68})
        .oddWaits(71, 121)
        .waits({125, 127, 130, 132, 134, 138, 140, 143})
        .oddWaits(145, 155)
        .oddWaits(159, 171)
        .waits({174, 178})
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 50, "Let's see how we can write data to the EEPROM."))
        .act(5, say(2, 60, "This is a little more complicated than reading from the EEPROM, but it's still easy."))
        .act(7, say(3, 60, "There are a few more control bits to set, and a write sequence to complete."))
        .act(9, box(20))
        .act(11, say(1, 60, "First off, we need to specify the address that we wish to write to."))
        .act(13,
             [](LessonEngine& e) {
                 e.WriteText(20, 60, "The EEADR register is used to hold this address.");
                 e.PasteNewPicture("eeadr", 50, eeprom::kRowY, Paste::Copy);
             })
        .act(15, box(20))
        .act(17,
             eeprom::topBitsWarning(1, 20, "Remember that the upper 2 bits must be 0 to be able to access the EEPROM."))
        .act(19, eeprom::topBitsBlink(Aqua, Teal))
        .act(21, say(2, 60, "This is to keep the EEPROM address range between 0 - 63. (00h to 3Fh)"))
        .act(23,
             [&tutor](LessonEngine& e) {
                 // Again jumps to this step, so it sets up the scene by itself: it removes the
                 // button and pastes all four registers, EEADR included, although step 13 drew
                 // that one on the first pass.
                 tutor.StopButton.hide();
                 e.PasteNewPicture("eeadr", 50, eeprom::kRowY, Paste::Copy);
                 e.PasteNewPicture("eedata", 200, eeprom::kRowY, Paste::Copy);
                 e.PasteNewPicture("eecon1", 350, eeprom::kRowY, Paste::Copy);
                 e.PasteNewPicture("eecon2", 500, eeprom::kRowY, Paste::Copy);
                 e.cue();
                 static const char* const kMeanings[] = {"(WRite)", "(WRite ENable)", "(WRite ERRor)",
                                                         "(EEprom Interrupt Flag)"};
                 e.brush(Black);
                 // Bit 0 gets no label, so the meanings are shifted by one: bit 1 takes
                 // kMeanings[0].
                 for (int bit = 1; bit <= 4; ++bit) {
                     const int row = eeprom::kLabelRows[bit];
                     e.font(8, Lime);
                     e.write(445, row - 6, eeprom::kBitNames[bit]);
                     e.font(8, Fuchsia);
                     e.write(495, row - 6, kMeanings[bit - 1]);
                     // The line follows the bit's column to the label's row, then runs to x 441.
                     // That clears the EECON1 picture, which ends at 350 + 81 = 431, and stops
                     // just short of the name at 445.
                     const int leader = eeprom::kBitColumns[bit] + 4;
                     e.canvas().line(leader, 268, leader, row, Lime);
                     e.canvas().line(leader, row, 441, row, Lime);
                 }
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(25,
             [&tutor](LessonEngine& e) {
                 e.WriteText(3, 60, "Some of the EEPROM memory is shown at the top right of the screen.");
                 // The rows are chosen first, then EepGridX moves the view from its parked place
                 // at 650. screenCleared parks it again, so this step is needed after a cleared
                 // screen.
                 eeprom::showRows(tutor, 0, true);
                 tutor.EepGridX = 545;
             })
        .act(27, prompt(20, "Type your EEPROM address into the RED box and click on the ADDRESS button.", 40, "ADDRESS",
                        72))
        .act(28, [&tutor](LessonEngine& e) { eeprom::checkAddress(tutor, e, 50); })
        .act(30, say(2, 50, "To do that we can use these instructions."))
        .act(32,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 // Yellow marks the instructions now being explained; steps 57, 80 and 116 draw
                 // the earlier ones in olive.
                 eeprom::addressCode(e, tutor, Yellow);
                 e.setDelay(40);
             })
        .act(34,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("wreg", 48, 125, Paste::Copy);
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(36, then(arrowTo(25, 0, 283, 3, "This instruction moves your address data into the W Register."),
                      capture(98, 287)))
        .act(38, eeprom::leg(130, 6, Direction::Right))
        .act(39, eeprom::leg(152, 6, Direction::Up))
        .act(40, eeprom::leg(70, 6, Direction::Left, arrive(57, 148, typedAddress, 40)))
        .act(42, then(arrowTo(25, 283, 298, 20, "This instruction moves your address data into the EEADR register."),
                      capture(57, 148)))
        .act(44, eeprom::leg(eeprom::kValueY, 6, Direction::Down, arrive(57, eeprom::kValueY, typedAddress, 20)))
        .act(46,
             [](LessonEngine& e) {
                 // The next arrowTo, at step 61, starts from 0 and so names no row to leave; the
                 // arrow at 298 has to be erased here.
                 e.Arrow(25, 298, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(48, say(1, 60, "Notice the EEDATA value does not change if we set the EEPROM address data."))
        .act(50, say(2, 60, "The next thing we do is specify the DATA that we wish to write to EEPROM."))
        .act(52, prompt(37, "Type your data into the RED box and click on the DATA button.", 190, "DATA", 222))
        .act(53, [&tutor](LessonEngine& e) { checkData(tutor, e); })
        .act(55,
             [&tutor](LessonEngine& e) {
                 // A truncated value took rows 3 and 20 for its notice, so this line then goes on
                 // the third row, 37.
                 e.WriteText(tutor.DataTruncated ? 37 : 20, 50, "To do that we can use these instructions.");
             })
        .act(57,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 eeprom::addressCode(e, tutor, Olive);
                 // Put together when the step runs, so it shows the byte that checkData kept: a
                 // typed 300 is listed as MOVLW d'44'.
                 eeprom::instruction(e, 50, 315, "MOVLW d'" + tutor.EepDataText + "'", Yellow);
                 eeprom::instruction(e, 50, 330, "MOVWF EEDATA", Yellow);
                 e.setDelay(40);
             })
        .act(59, box(40))
        .act(61, then(arrowTo(25, 0, 313, 3, "This instruction moves your write data into the W Register."),
                      capture(98, 317)))
        .act(63, eeprom::leg(130, 6, Direction::Right))
        .act(64, eeprom::leg(152, 6, Direction::Up))
        .act(65, eeprom::leg(70, 6, Direction::Left, arrive(57, 148, typedData, 40)))
        .act(67, then(arrowTo(25, 313, 328, 20, "This instruction moves your write data into the EEDATA register."),
                      capture(57, 148)))
        .act(69, eeprom::leg(207, 6, Direction::Right))
        .act(70, eeprom::leg(eeprom::kValueY, 6, Direction::Down, arrive(207, eeprom::kValueY, typedData, 20)))
        .act(72,
             [](LessonEngine& e) {
                 e.Arrow(25, 328, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(74, then(say(1, 60, "We cannot write any data to EEPROM if the WREN bit equals 0."), bitDigit(2, "0")))
        .act(76, say(2, 60, "Therefore we must change it to 1 before we attempt the write."))
        .act(78, say(3, 60, "To do that, we can use these instructions."))
        .act(80,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 eeprom::instruction(e, 50, 315, "MOVLW d'" + tutor.EepDataText + "'", Olive);
                 eeprom::instruction(e, 50, 330, "MOVWF EEDATA", Olive);
                 // RP0 is set once and stays set for the second column of step 116, whose EECON1
                 // and EECON2 instructions need the same page.
                 eeprom::instruction(e, 50, 345, "BSF Status,RP0", Yellow);
                 eeprom::instruction(e, 50, 360, "BSF EECON1,WREN", Yellow);
                 e.setDelay(40);
             })
        .act(82, box(20))
        .act(84,
             arrowTo(25, 0, 343, 3, "This instruction allows access to RAM Page 1, which is where EECON1 is located."))
        .act(86, arrowTo(25, 343, 358, 20, "This instruction allows us to write new data to the EEPROM."))
        .act(88,
             [](LessonEngine& e) {
                 e.cue();
                 eeprom::digits(e, eeprom::kBitColumns[2], eeprom::kValueY, "1", Lime);
                 e.setDelay(40);
             })
        .act(90,
             [](LessonEngine& e) {
                 e.Arrow(25, 358, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(92, say(1, 60, "There is some trickery inside the chip that stops us accidentally writing data."))
        .act(94, say(2, 60, "We must now write 2 special numbers to the EECON2 register, and set the WR bit to 1."))
        .act(96, say(3, 60, "Once we have done that, the chip takes over the task of writing our new data."))
        .act(98, box(20))
        .act(100, say(1, 60, "The 2 numbers we write to EECON2 are 85 and 170.  (55h and AAh)"))
        .act(102, say(2, 60, "We first write 55h to EECON2, and then we write AAh to EECON2."))
        .act(104, say(3, 60, "If we don't write the numbers in this order, the write will not take place."))
        .act(106, box(20))
        .act(108,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "The next instruction after writing these two numbers to EECON2, MUST be to set");
                 e.WriteText(20, 80, "the WR bit in EECON1 to 1.");
             })
        .act(110, say(3, 60, "If this does not happen, the write will not take place."))
        .act(112, box(20))
        .act(114, say(1, 60, "These are the instructions needed to accomplish this task."))
        .act(116, code({{50, 345, "BSF Status,RP0", Olive},
                        {50, 360, "BSF EECON1,WREN", Olive},
                        {200, 285, "MOVLW 0x55", Yellow},
                        {200, 300, "MOVWF EECON2", Yellow},
                        {200, 315, "MOVLW 0xAA", Yellow},
                        {200, 330, "MOVWF EECON2", Yellow},
                        {200, 345, "BSF EECON1,WR", Yellow}},
                       40))
        .act(118, box(20))
        .act(120,
             then(arrowTo(175, 0, 283, 3, "This instruction writes 85 (55h) to the W Register."), captureLiteral(287)))
        .act(122, eeprom::leg(280, 6, Direction::Right))
        .act(123, eeprom::leg(152, 6, Direction::Up))
        .act(124, eeprom::leg(70, 10, Direction::Left, arrive(57, 148, fixed(85), 40)))
        .act(126, then(arrowTo(175, 283, 298, 20, "This instruction writes 85 (55h) to EECON2."), capture(57, 148)))
        .act(128, eeprom::leg(507, 10, Direction::Right))
        .act(129, eeprom::leg(eeprom::kValueY, 6, Direction::Down, arrive(507, eeprom::kValueY, fixed(85), 20)))
        .act(131, box(20))
        .act(133, then(arrowTo(175, 298, 313, 3, "This instruction writes 170 (AAh) to the W Register."),
                       captureLiteral(317)))
        .act(135, eeprom::leg(280, 6, Direction::Right))
        .act(136, eeprom::leg(152, 6, Direction::Up))
        .act(137, eeprom::leg(70, 10, Direction::Left, arrive(57, 148, fixed(170), 40)))
        .act(139, then(arrowTo(175, 313, 328, 20, "This instruction writes 170 (AAh) to EECON2."), capture(57, 148)))
        .act(141, eeprom::leg(507, 10, Direction::Right))
        .act(142, eeprom::leg(eeprom::kValueY, 6, Direction::Down, arrive(507, eeprom::kValueY, fixed(170), 20)))
        .act(144, arrowTo(175, 328, 343, 37,
                          "This instruction completes the write sequence by setting the WR bit in EECON1 to 1."))
        .act(146,
             [](LessonEngine& e) {
                 e.cue();
                 eeprom::digits(e, eeprom::kBitColumns[1], eeprom::kValueY, "1", Lime);
                 e.setDelay(40);
             })
        .act(148, box(20))
        .act(150,
             [&tutor](LessonEngine& e) {
                 e.WriteText(3, 60, "Special circuitry inside the chip is now writing the new data to EEPROM.");
                 startWrite(tutor, e);
             })
        .act(152,
             [](LessonEngine& e) {
                 e.Arrow(175, 343, Show::Erase, Direction::Right);
                 e.WriteText(20, 60, "This can take around 10mS for the data to be written.");
             })
        .act(154, box(20))
        .act(kWaitForWrite,
             [&tutor](LessonEngine& e) {
                 // If the animation ended during an earlier step, advanceFrom had nothing to move,
                 // and staying here regardless would hold the lesson for good. With no write under
                 // way the script therefore passes straight on.
                 if (tutor.EepromWriting) {
                     e.stay(); // until the write's end moves the step on
                 }
             })
        .act(157,
             [](LessonEngine& e) {
                 // The flags after a good write: WR back to 0, WRERR 0 and EEIF 1. Steps 162 to
                 // 166 then explain them in that order.
                 eeprom::digits(e, eeprom::kBitColumns[1], eeprom::kValueY, "0", Lime);
                 eeprom::digits(e, eeprom::kBitColumns[3], eeprom::kValueY, "0", Lime);
                 eeprom::digits(e, eeprom::kBitColumns[4], eeprom::kValueY, "1", Lime);
             })
        .act(158, then(box(0), say(1, 50, "OK, the write operation is now complete.")))
        .act(160,
             [&tutor](LessonEngine& e) {
                 e.WriteText(20, 60,
                             "Your new data [" + tutor.EepDataText + "] is now stored in EEPROM memory location [" +
                                 tutor.EepAddressText + "].");
             })
        .act(162, say(3, 60, "Notice that the WR bit is reset to 0, so that we can do another write."))
        .act(164,
             then(box(0), say(1, 60, "The WRERR bit is set to 0 because the write was NOT prematurely terminated.")))
        .act(166, say(2, 60, "Also the EEIF bit is set to 1."))
        .act(168,
             say(3, 60, "This is a flag that can cause an interrupt to occur following a successful EEPROM write."))
        .act(170,
             [&tutor](LessonEngine& e) {
                 e.Arrow(25, 358, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 tutor.StopButton.show("Again", 511, 408, [&tutor](LessonEngine& pressed) {
                     // Clearing onPress may destroy this function object and its captures, so the
                     // lines after it use only the engine passed in.
                     tutor.StopButton.onPress = nullptr;
                     pressed.DrawCurrentScreen();
                     pressed.DrawTextBox(); // the offer of another try and its 15 seconds are over
                     pressed.jumpTo(23);
                 });
                 e.WriteText(3, 0, "Click on the button if you wish to try another write.");
                 e.WriteText(20, 0, "Click on STOP if you are finished.");
                 e.WriteText(37, 150, "You have 15 seconds.");
             })
        .act(172,
             [](LessonEngine& e) {
                 // Reached when the wait after the offer runs out without a press.
                 // HardwareTutor::settings names step 173 as the return step of lesson 6, which is
                 // where the closing advice begins.
                 e.state().ReturnPoint = true;
                 e.StopAll();
             })
        .act(173,
             [&tutor](LessonEngine& e) {
                 // The Again button and the EEPROM view may still be showing from the steps
                 // before, so the closing part clears them itself.
                 tutor.StopButton.hide();
                 tutor.EepGridX = 650;
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 500, 110, Paste::Copy);
                 e.PasteNewPicture("bugal", 480, 80, Paste::Copy);
                 e.DrawTextBox();
                 e.setDelay(10);
                 e.state().LoopCount = 40;
                 // The same place as the bug picture pasted above; other numbers would make it
                 // jump when MoveTheBug takes over at step 175.
                 e.state().SpriteX = 500;
                 e.state().SpriteY = 110;
             })
        .act(175, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(176, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(177,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "Wait until the previous EEPROM write is complete before trying to do another.");
                 e.WriteText(20, 0, "You can do this either by testing the WR bit and making sure it is 0.");
                 e.WriteText(37, 80, "Or you can enable the EEPROM interrupt to detect the write completion.");
             })
        .act(179, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
