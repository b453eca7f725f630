/*
 * Walks one EEPROM read through the registers, using an address the user types and the byte held
 * there in the tutor's simulated EEPROM. The address travels as a sprite from the program text to
 * W and on to EEADR; then the byte travels from the EEPROM view to EEDATA and on to W. A move
 * captures what an earlier step has drawn, so the order of the steps matters. The steps keep a
 * reference to the tutor, which must outlive the script. At the end a button leads back to the
 * address entry; otherwise the lesson stops.
 */
#include "EepromPictures.h"
#include "HardwareTutor.h"
#include "Lessons.h"

#include "tutors/engine/core/LessonKit.h"
#include <algorithm>

namespace kivohardware {

using namespace tutors::kit;

namespace {

int readData(const HardwareTutor& tutor)
{
    // Valid only once checkAddress has accepted the address, which keeps the index within 0 to 63.
    return tutor.EepromImage[static_cast<std::size_t>(eeprom::typedAddress(tutor))];
}

} // namespace

// Lesson 5: the user's address goes to EEADR, RD is set, and the byte comes out through EEDATA into W.
tutors::Script eepromReadScript(HardwareTutor& tutor)
{
    tutors::Script s;
    // The pattern shifts where steps follow each other without a wait: the moves in 32 to 34, 56
    // to 58 and 76 to 77 run back to back, and step 22 follows 21 as soon as the held clock is
    // released.
    s.evenWaits(2, 20)
        .oddWaits(23, 31)
        .oddWaits(35, 55)
        .oddWaits(59, 75)
        .waits({78, 80})
        .act(0, [](LessonEngine&) {})
        .act(1, box(20))
        .act(3, say(1, 60, "Let's have a look at reading data from the EEPROM."))
        .act(5, say(2, 60, "First off, we need to specify the address that we wish to read from."))
        .act(7,
             [](LessonEngine& e) {
                 e.WriteText(37, 60, "The EEADR register is used to hold this address.");
                 e.PasteNewPicture("eeadr", 50, eeprom::kRowY, Paste::Copy);
             })
        .act(9, box(20))
        .act(11,
             eeprom::topBitsWarning(1, 20, "Remember that the upper 2 bits must be 0 to be able to access the EEPROM."))
        .act(13, eeprom::topBitsBlink(Aqua, Teal))
        .act(15, say(2, 60, "This is to keep the EEPROM address range between 0 - 63. (00h to 3Fh)"))
        .act(17,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("eeadr", 50, eeprom::kRowY, Paste::Copy);
                 e.PasteNewPicture("eedata", 200, eeprom::kRowY, Paste::Copy);
                 e.PasteNewPicture("eecon1", 350, eeprom::kRowY, Paste::Copy);
                 // 416 is RD's column, 413, plus 3, the same place the Memory lesson gives it.
                 eeprom::bitLabel(e, 0, 416);
                 e.font(8, Fuchsia);
                 e.write(495, 274, "(ReaD)");
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(19,
             [&tutor](LessonEngine& e) {
                 e.WriteText(3, 60, "Some of the EEPROM memory is shown at the top right of the screen.");
                 // The rows shown are the image the read then takes its byte from.
                 eeprom::showRows(tutor, 0, true);
                 tutor.EepGridX = 545;
             })
        .act(21,
             [&tutor](LessonEngine& e) {
                 e.WriteText(20, 60, "Type your EEPROM address into the RED box and click on the ADDRESS button.");
                 // No press handler is given: a click only has to let the clock run again, and
                 // step 22 then reads the box. Step 79 comes back here for another read, so its
                 // own handler must not remain.
                 tutor.StopButton.show("ADDRESS", 40, 340, nullptr);
                 tutor.EepEdit.x = 72;
                 tutor.EepEdit.visible = true;
                 tutor.holdClockUntilStop();
             })
        .act(22,
             [&tutor](LessonEngine& e) {
                 // On a refused address checkAddress has already arranged for this step to run
                 // again, so nothing is drawn.
                 if (eeprom::checkAddress(tutor, e, 60)) {
                     // Drawn under the view's first data row, where the read will take it from.
                     eeprom::value(e, 546, 78, readData(tutor), Lime);
                 }
             })
        .act(24, say(2, 50, "To do that we can use these instructions."))
        .act(26,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 eeprom::addressCode(e, tutor, Yellow);
                 e.setDelay(40);
             })
        .act(28,
             [](LessonEngine& e) {
                 e.cue();
                 e.PasteNewPicture("wreg", 48, 125, Paste::Copy);
                 e.DrawTextBox();
                 e.setDelay(40);
             })
        .act(30,
             [](LessonEngine& e) {
                 // Arrows stand 2 pixels above the line they point to: 283 for the instruction at
                 // y 285.
                 e.Arrow(25, 283, Show::Draw, Direction::Right);
                 e.WriteText(3, 60, "This instruction moves your address data into the W Register.");
                 // Takes the part of the MOVLW line from x 98 on, 48 pixels past its start, so
                 // step 26 must have written the program first.
                 eeprom::capture(e, 98, 287);
             })
        .act(32, eeprom::leg(130, 6, Direction::Right))
        .act(33, eeprom::leg(152, 6, Direction::Up))
        .act(34, eeprom::leg(70, 6, Direction::Left,
                             [&tutor](LessonEngine& e) {
                                 e.cue();
                                 // The decimal operand arrives as eight binary digits: address 5
                                 // shows as 00000101.
                                 eeprom::value(e, 57, 148, eeprom::typedAddress(tutor), Lime);
                                 e.setDelay(40);
                             }))
        .act(36,
             [](LessonEngine& e) {
                 e.Arrow(25, 283, Show::Erase, Direction::Right);
                 e.Arrow(25, 298, Show::Draw, Direction::Right);
                 e.WriteText(20, 60, "This instruction moves your address data into the EEADR register.");
                 eeprom::capture(e, 57, 148);
             })
        .act(38, eeprom::leg(247, 6, Direction::Down,
                             [&tutor](LessonEngine& e) {
                                 e.cue();
                                 // The way from y 148 to 247 is 99 pixels, not a multiple of the
                                 // step of 6, so the value is drawn afresh at its exact place.
                                 eeprom::value(e, 57, eeprom::kValueY, eeprom::typedAddress(tutor), Lime);
                                 e.setDelay(20);
                             }))
        .act(40,
             [](LessonEngine& e) {
                 e.Arrow(25, 298, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 e.setDelay(20);
             })
        .act(42, say(1, 60, "Now, to initiate the READ, we set the RD bit in the EECON1 register to 1."))
        .act(44, say(2, 60, "We can do that using these instructions."))
        .act(46,
             [&tutor](LessonEngine& e) {
                 e.cue();
                 // Writing the same lines again in olive dims what has been executed and lets the
                 // new lines in yellow stand out.
                 eeprom::addressCode(e, tutor, Olive);
                 eeprom::instruction(e, 50, 315, "BSF Status,RP0", Yellow);
                 eeprom::instruction(e, 50, 330, "BSF EECON1,RD", Yellow);
                 e.setDelay(40);
             })
        .act(48, box(40))
        .act(50, eeprom::arrowTo(25, 0, 313, 3,
                                 "This instruction allows access to RAM Page 1, which is where EECON1 is located."))
        .act(52, eeprom::arrowTo(25, 313, 328, 20, "This instruction initiates the READ."))
        .act(54,
             [](LessonEngine& e) {
                 e.cue();
                 // RD goes to 1 before the byte moves; step 58 writes the 0 over it at the same
                 // place.
                 eeprom::digits(e, 414, eeprom::kValueY, "1", Lime);
                 e.setDelay(40);
             })
        .act(56, [](LessonEngine& e) { eeprom::capture(e, 546, 78); })
        .act(57, eeprom::leg(207, 10, Direction::Left))
        .act(58, eeprom::leg(eeprom::kValueY, 10, Direction::Down,
                             [&tutor](LessonEngine& e) {
                                 e.cue();
                                 // The byte's arrival and the clearing of RD share one step,
                                 // because the hardware clears RD when the read completes.
                                 eeprom::value(e, 207, eeprom::kValueY, readData(tutor), Lime);
                                 eeprom::digits(e, 414, eeprom::kValueY, "0", Lime);
                                 e.setDelay(20);
                             }))
        .act(60, box(20))
        .act(62,
             [&tutor](LessonEngine& e) {
                 // checkAddress rebuilt the rows from the typed address, so row 0 holds in decimal
                 // the same byte that EEDATA shows in binary.
                 e.WriteText(3, 60,
                             "Notice the data [" + tutor.EepGridRows[0].second +
                                 "] appeared in the EEDATA register, and how RD is now cleared.");
             })
        .act(64, say(2, 60, "This was all done during the BSF EECON1,RD instruction."))
        .act(66,
             [](LessonEngine& e) {
                 // The arrow is erased here, which is why step 72 starts with a from of 0.
                 e.Arrow(25, 328, Show::Erase, Direction::Right);
                 e.WriteText(37, 60, "To read the new data from EEDATA we can use these instructions.");
             })
        .act(68,
             [](LessonEngine& e) {
                 e.cue();
                 eeprom::instruction(e, 50, 315, "BSF Status,RP0", Olive);
                 eeprom::instruction(e, 50, 330, "BSF EECON1,RD", Olive);
                 eeprom::instruction(e, 50, 345, "BCF STATUS,RP0", Yellow);
                 eeprom::instruction(e, 50, 360, "MOVF EEDATA,W", Yellow);
                 e.setDelay(40);
             })
        .act(70, box(40))
        .act(72,
             eeprom::arrowTo(25, 0, 343, 3, "This instruction allows access to RAM Page 0, where EEDATA is located."))
        .act(74,
             [](LessonEngine& e) {
                 e.Arrow(25, 343, Show::Erase, Direction::Right);
                 e.Arrow(25, 358, Show::Draw, Direction::Right);
                 e.WriteText(20, 60, "This instruction moves the data from EEDATA into the W Reg.");
                 // The sprite is the byte that step 58 drew in EEDATA; steps 76 and 77 carry it up
                 // and then left into W.
                 eeprom::capture(e, 207, eeprom::kValueY);
             })
        .act(76, eeprom::leg(148, 6, Direction::Up))
        .act(77, eeprom::leg(57, 6, Direction::Left,
                             [&tutor](LessonEngine& e) {
                                 e.cue();
                                 eeprom::value(e, 57, 148, readData(tutor), Lime);
                                 e.setDelay(20);
                             }))
        .act(79,
             [&tutor](LessonEngine& e) {
                 e.Arrow(25, 358, Show::Erase, Direction::Right);
                 e.DrawTextBox();
                 // Clears the program lines, y 285 to 360, so that another round can write them
                 // anew.
                 e.fillRect(10, 281, 158, 375, Black);
                 tutor.StopButton.show("Again", 511, 408, [&tutor](LessonEngine& pressed) {
                     tutor.StopButton.onPress = nullptr;
                     pressed.DrawTextBox(); // the offer of another try and its 15 seconds are over
                     // Step 21 is the address entry; steps 17 and 19 are not run again, so the
                     // view stays where step 19 put it.
                     pressed.jumpTo(21);
                 });
                 e.WriteText(3, 0, "Click on the button if you wish to try another read.");
                 e.WriteText(20, 0, "Click on STOP if you are finished.");
                 // 150 ticks of 100 ms make the 15 seconds; without a click the wait in step 80
                 // runs out and step 81 ends the lesson.
                 e.WriteText(37, 150, "You have 15 seconds.");
             })
        .act(81, [](LessonEngine& e) { e.StopAll(); });
    return s;
}

} // namespace kivohardware
