/*
 * Builds the script in which the user enters an RP0 bit and seven address bits and watches where a
 * MOVWF to them lands. Steps 140 to 145 set the stage once and step 146 holds until OK; a try runs
 * from 147 and comes back to 146 by a jump, so it can be repeated. Step 155 works out the house
 * and its page, 157 refuses the address or lets it through, and 161 picks the delivery at 163 or
 * the one at 175. The steps hand house, upperRoad and shownPage to one another through
 * LessonValues.
 */
#include "AddressNumbers.h"
#include "AddressTutor.h"
#include "Lessons.h"
#include "StreetScenes.h"

#include "tutors/engine/core/LessonKit.h"
#include <string>

namespace kivoaddress {

using namespace tutors::kit;

namespace {

constexpr int kOffset = 30; // the roof-top view sits lower in this lesson
constexpr int kLowerRoad = 380;
constexpr int kUpperRoad = 113;

const char* const kLowerDoor[4] = {"tman9", "tman6", "tman7", "tman8"};
const char* const kUpperDoor[4] = {"tman13", "tman10", "tman11", "tman12"};

// Any text but exactly "0" counts as set, so an empty box would count as RP0 = 1.
bool rp0Set(const AddressTutor& tutor)
{
    return tutor.StatEdit.text != "0";
}

// What the address entered may not be: INDF is reached only through FSR, and 07h, 50h-7Fh and their bank 1
// twins are not on the chip. Nothing for an address that takes a delivery.
const char* refusal(int address)
{
    if (address == 0 || address == 128) {
        return "This is an Indirect Address. Please try again.";
    }
    // Dropping bit 7 folds bank 1 onto bank 0, so one test serves both: 87h gives 7 and D0h gives
    // 80, both refused, while CFh gives 79 and passes. Addresses 0 and 128 fold to 0, which passes
    // here, so they need the test above.
    const int inBank = address & 0x7F;
    if (inBank == 7 || inBank >= 80) {
        return "This address is not available. Please try again.";
    }
    return nullptr;
}

// House 2 on the upper road gives a target of 65 * 2 + 31 = 161 on road 113, then 211, and a
// rectangle from 211, 113 to 227, 130. It reads house and upperRoad as they are at the call, so
// both have to be set first.
scenes::Route route(const AddressTutor& tutor)
{
    const LessonValues& v = tutor.values();
    const int target = 65 * v.house + (v.upperRoad ? 31 : 56);
    const int road = v.upperRoad ? kUpperRoad : kLowerRoad;
    return {target, road, target + 50, {target + 50, road, target + 66, road + 17}};
}

// A step that moves the sprite (13 high) until it reaches its limit, then runs `arrived`.
Act move(int limit, int width, int step, Direction direction, Then arrived = {})
{
    return moveSprite(limit, width, 13, step, direction, std::move(arrived));
}

// Ready for the next try: OK back, the moved digits and the address line cleared, the lesson at rest.
Act nextTry(AddressTutor& tutor)
{
    return [&tutor](LessonEngine& e) {
        tutor.OKButt.enabled = true;
        e.fillRect(170, 433, 379, 451, Black);
        // Going to 146 and not 145 keeps the user's text in the boxes and the page on view.
        e.jumpTo(146);
    };
}

} // namespace

// Lesson 5: the user's own MOVWF addresses. RP0 and the 7 address bits fly together into the RAM address, the
// roof-top view turns to the page that holds it, and the postman delivers there, or the address is refused.
tutors::Script directAddressing2Script(AddressTutor& tutor)
{
    RamStreet& street = tutor.street();
    tutors::Script s;
    s.act(0,
          [](LessonEngine& e) {
              e.DrawTextBox();
              e.setDelay(20);
              // Step 140 is a wait, so the delay just set runs out before the first line is
              // written.
              e.jumpTo(140);
          })
        .waits({140, 142, 144, 148, 152, 154, 156, 158, 162, 173, 185})
        .act(141, say(1, 60, "You can now enter values into Status RP0 and the Instruction Address."))
        .act(143, say(2, 60, "This enables you to experiment with Direct Addressing."))
        .act(145,
             [&tutor, &street](LessonEngine& e) {
                 e.fillRect(0, 0, LessonEngine::kClientWidth, LessonEngine::kClientHeight, Black);
                 text(e, 240, 60, "Direct Addressing", Fuchsia, 14);
                 text(e, 160, 406, "(MOVWF)", Lime);
                 text(e, 252, 406, "00 0000", Yellow);
                 text(e, 308, 406, "1", Fuchsia);
                 street.DrawRoofTops0(kOffset);
                 e.setOstrelTop(443);
                 tutor.InsEdit.text = "0000101";
                 tutor.InsEdit.top = 406;
                 tutor.StatEdit.text = "0";
                 tutor.StatEdit.top = 428;
                 tutor.OKButt.top = 407;
                 e.PasteNewPicture("status", 425, 405, Paste::Copy);
                 e.cue();
                 // Has to agree with the roof tops drawn above: step 155 redraws only when the
                 // wanted page differs from shownPage.
                 tutor.values().shownPage = 0;
                 e.setDelay(20);
             })
        .act(146, [](LessonEngine& e) { e.stay(); }) // OK moves the lesson on
        .act(147,
             [&tutor](LessonEngine& e) {
                 text(e, 449, 428, tutor.StatEdit.text.c_str(), Aqua);
                 text(e, 320, 406, tutor.InsEdit.text.c_str(), White);
                 e.CreateImage(13, 8, 449, 428);
                 e.state().SpriteX = 449;
                 e.state().SpriteY = 428;
                 e.setDelay(20);
             })
        .act(149, move(435, 8, 2, Direction::Down))
        .act(150, move(312, 8, 6, Direction::Left,
                       [](LessonEngine& e) {
                           // The digit's limit of 312 plus its width of 8 gives 320, just where
                           // the seven bits begin. The sprite now becomes those bits, which drop
                           // to the digit's height of 435, so that the two read as one 8-bit
                           // address.
                           e.CreateImage(13, 66, 320, 406);
                           e.state().SpriteX = 320;
                           e.state().SpriteY = 406;
                       }))
        .act(151, move(435, 66, 2, Direction::Down, [](LessonEngine& e) { e.setDelay(10); }))
        .act(153,
             [&tutor](LessonEngine& e) {
                 text(e, 320, 435, tutor.InsEdit.text.c_str(), Aqua);
                 const std::string line = "Address = " + std::to_string(tutor.EnteredAddress) + " (" +
                                          DecToHex(tutor.EnteredAddress, 2) + "h)";
                 text(e, 175, 437, line.c_str(), Aqua, 8);
                 e.cue();
                 e.setDelay(20);
             })
        .act(155,
             [&tutor, &street](LessonEngine& e) {
                 LessonValues& v = tutor.values();
                 // Takes the bank bit off: with RP0 set, 133 becomes 5. The mask keeps the result
                 // within 0 to 127 even if RP0 and the entered address disagree, so page and house
                 // cannot be negative.
                 const int address = (rp0Set(tutor) ? tutor.EnteredAddress - 128 : tutor.EnteredAddress) & 0x7F;
                 const int page = address / RamStreet::kHouses;
                 v.house = address % RamStreet::kHouses;
                 if (page == v.shownPage) {
                     e.setDelay(20);
                     return;
                 }
                 street.drawView(page, kOffset);
                 e.cue();
                 v.shownPage = page;
                 e.setDelay(1);
             })
        .act(157,
             [&tutor](LessonEngine& e) {
                 // Asked only after step 155 has turned the page, so a refused address still
                 // changes the view and shownPage.
                 const char* message = refusal(tutor.EnteredAddress);
                 if (!message) {
                     e.jumpTo(161);
                     return;
                 }
                 text(e, 175, 100, message, Yellow);
                 e.playIfOn("MediaPlayer1");
                 e.setDelay(50);
             })
        .act(159,
             [&tutor](LessonEngine& e) {
                 e.fillRect(168, 90, 572, 118, Black);
                 nextTry(tutor)(e);
             })
        .act(161,
             [&tutor, &street](LessonEngine& e) {
                 street.WalkFrame = 0;
                 street.PostmanX = 10;
                 // RP0 alone does not lead to the upper road: an address that DuplicateRAM reports
                 // takes the lower one, to the house step 155 has already folded into the first
                 // 128 addresses.
                 tutor.values().upperRoad = rp0Set(tutor) && !DuplicateRAM(tutor.EnteredAddress);
                 e.setDelay(5);
                 if (tutor.values().upperRoad) {
                     // Without this jump step 163 would follow, and step 174 would end the try
                     // before 175 was reached.
                     e.jumpTo(175);
                 }
             })
        .act(174, nextTry(tutor))
        .act(186, nextTry(tutor));
    // Passed as a callable because the script is built before there is an address; house and
    // upperRoad get their values in steps 155 and 161.
    const auto chosen = [&tutor] { return route(tutor); };
    scenes::topDelivery(s, tutor, 163, chosen, 0, kLowerDoor);
    scenes::topDelivery(s, tutor, 175, chosen, 4, kUpperDoor);
    return s;
}

} // namespace kivoaddress
