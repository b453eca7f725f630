/*
 * Builds a narrated lesson that follows one instruction, MOVWF PORTA, from its text to its bits
 * and then sends the same bits to two registers. The acts leave numbers free between them for
 * waits, and some longer gaps that shared scenes fill at the end. The byte's journey and the
 * joining of RP0 are each played twice, first with RP0 = 0 for address 5 and then with RP0 = 1 for
 * address 133. Both passes draw at the same places on the screen, so the steps between them clear
 * or redraw what the first one left.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "StreetScenes.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// A sprite captured where it lies, which becomes the sprite's place.
void capture(LessonEngine& e, int x, int y, int width)
{
    liftSprite(e, x, y, width, 13);
}

// One step of a sprite's move; the step is held until the sprite has reached its limit, then `arrived` runs.
Act move(int limit, int width, int step, Direction direction, Then arrived = {})
{
    return moveSprite(limit, width, 13, step, direction, std::move(arrived));
}

// The 7 address bits drop under the instruction, then the RP0 digit flies in front of them from STATUS.
void rp0JoinsTheAddress(tutors::Script& s, int first)
{
    // Needs the seven bits to be the current sprite already, lifted at 249, 306 as steps 99 and
    // 124 do. They drop to 329, then the RP0 digit becomes the sprite, goes left to 241 and up to
    // 329. As it is 8 wide, it ends at 249, where the bits begin, and the row reads as one 8-bit
    // number. The three steps follow one another without a wait.
    s.act(first, move(329, 63, 3, Direction::Down, [](LessonEngine& e) { capture(e, 524, 354, 8); }))
        .act(first + 1, move(241, 8, 6, Direction::Left))
        .act(first + 2, move(329, 8, 3, Direction::Up, [](LessonEngine& e) { e.cue(); }));
}

} // namespace

// Lesson 4: MOVWF PORTA taken apart, its byte carried along the data bus into PORTA, and RP0 as the 8th address
// bit that turns the same instruction to TRISA.
tutors::Script directAddressingScript(AddressTutor& tutor)
{
    // The acts keep references to the tutor and its street, so both have to outlive the script.
    RamStreet& street = tutor.street();
    // Makes an act that writes one text and waits 20 ticks. The values are copied because the act
    // runs after this function has returned, but `what` is copied as a pointer, so it has to point
    // to text that lasts, such as a literal.
    const auto shown = [](const char* what, int x, int y, platform::Rgb colour) {
        return [=](LessonEngine& e) {
            text(e, x, y, what, colour);
            e.cue();
            e.setDelay(20);
        };
    };
    tutors::Script s;
    s.act(1,
          [](LessonEngine& e) {
              box(20)(e);
              e.state().ReturnPoint = true;
          })
        .act(3, say(1, 60, "In this module we look at Direct RAM Addressing."))
        .act(5,
             [](LessonEngine& e) {
                 // One sentence over two narration lines: the first half asks for no wait, and the
                 // second sets the 70 ticks for both.
                 say(2, 0, "Direct Addressing means that the RAM Address data comes directly from the")(e);
                 say(3, 70, "instruction.")(e);
             })
        .act(7, box(20))
        .act(9, say(1, 40, "Here are some of our RAM addresses."))
        .act(11, scenes::streetZero(street))
        .act(13, say(2, 60, "Let's look at the MOVWF Instruction as an example."))
        .act(15, say(3, 60, "This is in Human Readable form, or 'Mnemonic Form'."))
        .act(17, shown("MOVWF PORTA", 190, 285, Yellow))
        .act(19, box(20))
        .act(21, say(1, 60, "This is in the Binary Form that the PIC understands."))
        .act(23, shown("00 0000 1000 0101", 185, 305, Aqua))
        .act(25, say(2, 50, "Here is the data in the W Reg."))
        .act(27,
             [](LessonEngine& e) {
                 e.PasteNewPicture("wreg", 55, 330, Paste::Copy);
                 text(e, 62, 353, "10000101", Aqua);
                 e.cue();
                 e.setDelay(20);
             })
        .act(29, say(3, 60, "This instruction moves the contents of W Reg to PortA."))
        .act(31, box(20))
        .act(33, say(1, 50, "Let's look at how this instruction is made up."))
        .act(35, say(2, 60, "This is the information which tells the PIC it is a MOVWF instruction."))
        .act(37, shown("00 0000", 185, 305, Yellow))
        .act(39, say(3, 60, "This bit = 1 and tells the PIC to put any result from the ALU into RAM."))
        .act(41, shown("1", 241, 305, Fuchsia))
        .act(43, box(20))
        .act(45, say(1, 60, "This information is the RAM address where the W Reg data is being transferred to."))
        .act(47, shown("000 0101", 249, 305, White))
        .act(49, sayThenLoop(2, 60, "This value, when converted to Decimal, is equal to 5.", kBlinkFrames, kBlinkPace))
        .act(51, blink(
                     [](LessonEngine& e, bool lit) {
                         // A blink in this lesson comes two steps after the sayThenLoop that sets
                         // its frame count and pace, with a wait between, so the two have to be
                         // moved together.
                         text(e, 249, 305, "000 0101", lit ? White : Gray);
                         text(e, 335, 305, "RAM Address 5", lit ? White : Gray);
                     },
                     thenWait(40)))
        .act(53,
             [](LessonEngine& e) {
                 // The same words at the same place in black rub them out against the black
                 // background.
                 text(e, 335, 305, "RAM Address 5", Black);
                 say(3, 40, "RAM Address 5 = PortA.")(e);
             })
        .act(55, box(20))
        .act(57, say(1, 60, "Here is the STATUS register contents and the data bus."))
        .act(59,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("status", 500, 330, Paste::Copy);
                 street.DrawDataBus();
                 e.cue();
                 // Lifts the byte for the scene at 63, as step 129 does for the one at 131.
                 // Another capture in between would replace it.
                 capture(e, 62, 353, 66);
                 e.setDelay(20);
             })
        .act(61, say(1, 60, "When the instruction executes, the W Reg data will go to PORTA."))
        .act(69, sayThenLoop(2, 50, "Notice the RP0 bit in STATUS = 0 to access RAM Page 0.", kBlinkFrames, kBlinkPace))
        .act(71, blink([](LessonEngine& e, bool lit) { text(e, 524, 353, "0", lit ? Teal : Aqua); }, thenWait(20)))
        .act(73, say(3, 60, "Let's have a look why the RP0 bit is so important."))
        .act(75, box(20))
        .act(77, sayThenLoop(1, 60, "The PIC is an 8 bit device and can only use data that is 8 bits wide.",
                             kBlinkFrames, kBlinkPace))
        .act(79, blink(
                     [](LessonEngine& e, bool lit) {
                         text(e, 62, 353, "10000101", lit ? Teal : Aqua);
                         text(e, 508, 353, "00000000", lit ? Teal : Aqua);
                     },
                     thenWait(20)))
        .act(81, say(2, 50, "There are 256 number combinations in 8 bits of data."))
        .act(83, say(3, 60, "The 16F84 can access 256 RAM locations even though they are not all available."))
        .act(85, box(20))
        .act(87, say(1, 60, "Look at the format of the MOVWF PORTA instruction again."))
        .act(89, sayThenLoop(2, 60, "You can see that it has only 7 bits available for the RAM Address.", kBlinkFrames,
                             kBlinkPace))
        .act(91,
             blink([](LessonEngine& e, bool lit) { text(e, 249, 305, "000 0101", lit ? White : Black); }, thenWait(20)))
        .act(93, say(3, 60, "This means that the data in the instruction can only access 128 RAM addresses."))
        .act(95, box(20))
        .act(97, say(1, 60, "There must be a way to access all 256 locations."))
        .act(99,
             [](LessonEngine& e) {
                 say(2, 60,
                     "The way that the 16F84 does this, is to use the RP0 bit as the 8th bit of address data.")(e);
                 // x = 249 is where step 47 wrote the seven address bits, so the sprite starts as
                 // an exact cover of them for the flight at 101.
                 capture(e, 249, 306, 66);
                 // rp0JoinsTheAddress lifts this digit when its first step ends, so it has to
                 // stand here by then. For the second flight step 116 writes a 1 in the same
                 // place.
                 text(e, 524, 353, "0", Aqua);
             })
        .act(104,
             [](LessonEngine& e) {
                 say(3, 60, "You can see that it is now an 8 bit address.")(e);
                 text(e, 165, 330, "Address = 5", Lime, 8);
             })
        .act(106, box(20))
        .act(108, say(1, 60, "When the RP0 bit = 0, we access RAM at addresses 0 to 127."))
        .act(110, sayThenLoop(2, 50, "We call this RAM Page 0.", kBlinkFrames, kBlinkPace))
        .act(112, blink(
                      [](LessonEngine& e, bool lit) {
                          if (!lit) {
                              e.fillRect(21, 63, 145, 104, Black);
                          } else {
                              e.PasteNewPicture("ramst0", 30, 70, Paste::Copy);
                          }
                      },
                      thenWait(20)))
        .act(114,
             [](LessonEngine& e) {
                 // Clears the row under the instruction, where the first pass left its address
                 // line, so that the second pass starts on an empty one.
                 e.fillRect(164, 328, 310, 343, Black);
                 say(3, 60, "When the RP0 bit = 1, we access RAM at addresses 128 to 255.")(e);
             })
        .act(116,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("ramst1", 119, 73, Paste::Copy);
                 // Pasting the picture again brings back the register without its digits; step 124
                 // writes the byte in once more for the second run.
                 e.PasteNewPicture("wreg", 55, 330, Paste::Copy);
                 text(e, 524, 353, "1", Aqua);
                 street.bank1Front(Yellow, Yellow);
                 e.cue();
                 e.setDelay(20);
             })
        .act(118, box(20))
        .act(120, sayThenLoop(1, 50, "We call this RAM Page 1.", kBlinkFrames, kBlinkPace))
        .act(122, blink(
                      [](LessonEngine& e, bool lit) {
                          if (!lit) {
                              // The rectangle takes in the corners of both pictures, at x = 30 and
                              // x = 119, so a lit frame has to paste both again.
                              e.fillRect(21, 63, 145, 104, Black);
                          } else {
                              e.PasteNewPicture("ramst0", 30, 70, Paste::Copy);
                              e.PasteNewPicture("ramst1", 119, 73, Paste::Copy);
                          }
                      },
                      thenWait(20)))
        .act(124,
             [](LessonEngine& e) {
                 say(1, 60, "If we execute the exact same instruction, the data will now go to TRISA.")(e);
                 capture(e, 249, 306, 66);
                 text(e, 62, 353, "10000101", Aqua);
             })
        .act(129,
             [](LessonEngine& e) {
                 // As the 8th bit RP0 is worth 128, so the unchanged bits 000 0101 now mean 128 +
                 // 5 = 133.
                 text(e, 150, 330, "Address = 133", Lime, 8);
                 capture(e, 62, 353, 66);
                 e.setDelay(20);
             })
        .act(137,
             [](LessonEngine& e) {
                 // Starts at 148, not at 164 as in step 114, because the longer text of step 129
                 // begins at 150.
                 e.fillRect(148, 328, 310, 343, Black);
                 say(2, 60, "When you read data from RAM the RP0 bit is still used.")(e);
             })
        .act(139, stop());
    // The acts above leave six numbers free from 63 and from 131, and three from 101 and from 126.
    // A scene that grew by a step would run into the act behind it, at 69, 137, 104 or 129.
    scenes::byteThroughTheDoor(s, 63);
    rp0JoinsTheAddress(s, 101);
    rp0JoinsTheAddress(s, 126);
    scenes::byteThroughTheDoor(s, 131);
    scenes::bugScene(s, 140, false);
    scenes::rp0Warning(s, 146, "When you need to Directly Access RAM locations, then you must be aware of the");
    // Comes last, since the gaps between acts can be told only once the acts and scenes are all in
    // place.
    waitsBetweenActs(s, 0, 149);
    return s;
}

} // namespace kivoaddress
