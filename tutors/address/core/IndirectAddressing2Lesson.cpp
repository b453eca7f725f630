/*
 * Builds the numbered-step script of an exercise in which the user types an FSR value and a
 * postman walks to the house it names, or the value is turned down. Step 8 holds until OK; steps 9
 * to 16 show the number and check it. An accepted number sends the postman to the FSR house, where
 * steps 33 to 36 choose his route: left, right, the upper road or FSR's own door. The routes end
 * in nextTry, which goes back to step 8. The acts share the postman's position in RamStreet, the
 * route in LessonValues and the address in the tutor.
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

constexpr int kOffset = 30;
constexpr int kLowerRoad = 380;
constexpr int kUpperRoad = 113;

// What an FSR value may not be: INDF itself in either bank, and the addresses the chip does not have. Nothing
// for an address that takes a delivery; the message's x beside it.
std::pair<const char*, int> refusal(int address)
{
    if (address == 0 || address == 128) {
        return {"You are Indirectly addressing the INDF register. Please try again.", 115};
    }
    // Masking off bit 7 lets one test serve both banks: 135 becomes 7 and is refused, 207 becomes
    // 79 and passes, 208 becomes 80 and is refused. 0 and 128 have to be caught above, because
    // both would mask to 0 and pass here.
    const int inBank = address & 0x7F;
    if (inBank == 7 || inBank >= 80) {
        return {"This address is not available. Please try again.", 175};
    }
    return {nullptr, 0};
}

Act at(RamStreet& street, const char* frame, int road, int dx = 0)
{
    // PostmanX is read when the act runs, not when the script is built, so the frame lands where
    // the walk before it left him. The street is held by reference and must outlive the script.
    return [&street, frame, road, dx](LessonEngine& e) {
        e.PasteNewPicture(frame, street.PostmanX + dx, road, Paste::Copy);
    };
}

Act stand(RamStreet& street, const char* frame, int road, int interval)
{
    return [&street, frame, road, interval](LessonEngine& e) {
        at(street, frame, road)(e);
        e.setInterval(interval);
    };
}

// The door frames one a step from `first`: the stand, the knock, two frames, the one with the steps' sound
// loaded, the last, and the stand again.
void handOver(tutors::Script& s, RamStreet& street, int first, const char* standing, int road, int doorRoad,
              const char* const (&frames)[4])
{
    // Takes the numbers first to first + 5, so the caller must leave those six free: 38 fills 38
    // to 43. The stp.wav loaded at first + 3 is not played here; the stepsSound act that comes
    // next starts it.
    s.act(first, stand(street, standing, road, 1200))
        .act(first + 1,
             [&street, frame = frames[0], doorRoad](LessonEngine& e) {
                 at(street, frame, doorRoad)(e);
                 e.loadIfOn("MediaPlayer1", "knk.wav");
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 2, at(street, frames[1], doorRoad))
        .act(first + 3,
             [&street, frame = frames[2], doorRoad](LessonEngine& e) {
                 at(street, frame, doorRoad)(e);
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(first + 4, at(street, frames[3], doorRoad))
        .act(first + 5, at(street, standing, road));
}

// Relies on an earlier act having loaded stp.wav: handOver for most routes, step 33 for the route
// to FSR's own door, which skips handOver and step 35. The interval of 100 replaces the slow 1200
// before the walk off.
Act stepsSound()
{
    return [](LessonEngine& e) {
        e.playIfOn("MediaPlayer1");
        e.setInterval(100);
    };
}

} // namespace

// Lesson 7: the user's own FSR values. The postman reads the address at the FSR house and delivers there,
// whatever page it lies in, or the value is refused.
tutors::Script indirectAddressing2Script(AddressTutor& tutor)
{
    // The acts run after this function has returned. They may refer to street and v, which are
    // reached through the tutor, but nextTry and showPage are locals and must be copied into the
    // acts that use them.
    RamStreet& street = tutor.street();
    LessonValues& v = tutor.values();
    const auto nextTry = [&tutor](LessonEngine& e) {
        tutor.OKButt.enabled = true;
        // Covers the "Address = " line that step 14 writes at 175, 437. The jump goes to 8 and not
        // 7, because 7 would set the typed value back to 1.
        e.fillRect(170, 433, 379, 451, Black);
        e.jumpTo(8);
    };
    const auto showPage = [&street, &v](LessonEngine& e, int page) {
        // Must change together with the view: step 9 redraws the page 0 street only when shownPage
        // is not 0, so an unrecorded page would still be on screen at the next try.
        v.shownPage = page;
        street.drawView(page, kOffset);
        e.cue();
    };
    static const char* const kRightDoor[4] = {"tman9", "tman6", "tman7", "tman8"};
    static const char* const kLeftDoor[4] = {"tman19", "tman20", "tman21", "tman22"};
    static const char* const kUpperDoor[4] = {"tman13", "tman10", "tman11", "tman12"};

    tutors::Script s;
    s.act(1, box(20))
        .act(3, say(1, 60, "In this module you can experiment with Indirect Addressing."))
        .act(5, say(2, 60, "Just change the value in the FSR register and press OK."))
        .act(7,
             [&tutor, &street, &v](LessonEngine& e) {
                 e.state().ReturnPoint = true;
                 e.fillRect(0, 0, LessonEngine::kClientWidth, LessonEngine::kClientHeight, Black);
                 text(e, 230, 60, "Indirect Addressing 2", Fuchsia, 14);
                 // The 14 bits of MOVWF are drawn in coloured groups: six opcode bits, the 1 that
                 // completes the opcode, and the seven-bit file address, whose zeros select INDF.
                 text(e, 160, 406, "(MOVWF)", Lime);
                 text(e, 252, 406, "00 0000", Yellow);
                 text(e, 308, 406, "1", Fuchsia);
                 text(e, 320, 406, "0000000", White);
                 street.DrawRoofTops0(kOffset);
                 e.PasteNewPicture("status", 492, 59, Paste::Copy);
                 // The cross is laid over RP0, so that the bits beside it stay in sight.
                 e.PasteNewPicture("norp0", 509, 78, Paste::Or);
                 e.PasteNewPicture("fsr", 425, 405, Paste::Copy);
                 e.setOstrelTop(443);
                 // Keep this text and EnteredAddress below equal: step 9 shows the text, while
                 // steps 14 to 36 work with the number.
                 tutor.FSREdit.text = "00000001";
                 tutor.FSREdit.top = 428;
                 tutor.OKButt.top = 407;
                 tutor.EnteredAddress = 1;
                 tutor.ok.press = OkPress::EnterFsr;
                 e.cue();
                 v.shownPage = 0;
             })
        .act(8, [](LessonEngine& e) { e.stay(); }) // OK moves the lesson on
        .act(9,
             [&tutor, &street, &v](LessonEngine& e) {
                 if (v.shownPage != 0) {
                     street.DrawRoofTops0(kOffset);
                     v.shownPage = 0;
                 }
                 text(e, 433, 428, tutor.FSREdit.text.c_str(), Aqua);
                 e.state().SpriteX = 433;
                 e.state().SpriteY = 428;
                 e.CreateImage(13, 66, 433, 428);
                 e.setDelay(20);
             })
        .act(11,
             [](LessonEngine& e) {
                 if (!e.MoveImage(435, 66, 13, 2, Direction::Down)) {
                     e.stay();
                 }
             })
        .act(12,
             [](LessonEngine& e) {
                 if (!e.MoveImage(312, 66, 13, 6, Direction::Left)) {
                     e.stay();
                     return;
                 }
                 e.setDelay(10);
             })
        .act(14,
             [&tutor](LessonEngine& e) {
                 const std::string line = "Address = " + std::to_string(tutor.EnteredAddress) + " (" +
                                          DecToHex(tutor.EnteredAddress, 2) + "h)";
                 text(e, 175, 437, line.c_str(), Aqua, 8);
                 e.cue();
                 e.setDelay(20);
             })
        .act(16,
             [&tutor](LessonEngine& e) {
                 // A null message means the address takes a delivery, so the step jumps over the
                 // refusal to 21. Otherwise the message stays for the delay, step 18 wipes it and
                 // the user gets another try before the postman has set out.
                 const auto [message, x] = refusal(tutor.EnteredAddress);
                 if (!message) {
                     e.jumpTo(21);
                     return;
                 }
                 text(e, x, 105, message, Yellow);
                 e.playIfOn("MediaPlayer1");
                 e.setDelay(50);
             })
        .act(18,
             [nextTry](LessonEngine& e) {
                 e.fillRect(110, 104, 572, 123, Black);
                 nextTry(e);
             })
        .act(21,
             [&street, &v](LessonEngine&) {
                 street.WalkFrame = 0;
                 street.PostmanX = 10;
                 // Step 33 can set this flag but does not clear it. Left over from a page 1
                 // address, it would send the next delivery to the upper road.
                 v.upperRoad = false;
             })
        .act(22, [&street](LessonEngine&) { street.TopPostmanWalk(45, kLowerRoad); })
        .act(23, stand(street, "tman1", kLowerRoad, 1200))
        .act(24,
             [&street](LessonEngine& e) {
                 at(street, "tmand10", kLowerRoad, 1)(e);
                 e.state().LoopCount = 8;
                 e.state().InLoop = true;
                 e.loadIfOn("MediaPlayer1", "scr.wav");
             })
        .act(25,
             [&street](LessonEngine& e) {
                 tutors::LessonState& st = e.state();
                 e.setInterval(200);
                 // LoopCount starts at 8, so the frames alternate for eight ticks: counts 8, 6, 4
                 // and 2 show fsrman3, counts 7, 5, 3 and 1 show fsrman4. The sound starts on the
                 // second tick, when the count falls to 6. A count already at 0 stays there, and
                 // the act ends at once.
                 const int before = st.LoopCount;
                 st.LoopCount = std::max(before - 1, 0);
                 at(street, before % 2 == 1 ? "fsrman4" : "fsrman3", kLowerRoad, 1)(e);
                 if (st.LoopCount == 6) {
                     e.playIfOn("MediaPlayer1");
                 }
                 if (st.LoopCount > 0) {
                     e.stay();
                     return;
                 }
                 st.InLoop = false;
             })
        .act(26,
             [&street](LessonEngine& e) {
                 at(street, "tmand10", kLowerRoad, 1)(e);
                 e.setInterval(1200);
             })
        .act(27, stand(street, "tman1", kLowerRoad, 100))
        .act(28, [&street](LessonEngine&) { street.TopPostmanWalk(320, kLowerRoad); })
        .act(29, stand(street, "tman1", kLowerRoad, 1200))
        .act(30, at(street, "tmand10", kLowerRoad))
        .act(31,
             [&street](LessonEngine& e) {
                 at(street, "fsrman5", kLowerRoad)(e);
                 e.playIfOn("MediaPlayer3");
             })
        .act(32, at(street, "tmand10", kLowerRoad))
        .act(33,
             [&tutor, &street, &v](LessonEngine& e) {
                 // A reference, so taking off 128 changes EnteredAddress itself, and steps 34 to
                 // 36 rely on the reduced number. 129 becomes 1; if DuplicateRAM(1) is false, he
                 // is sent to house 1 on the upper road. Where it is true, the lower road serves.
                 // Run this once per entry: a second pass would take the 1 for a page 0 address.
                 int& a = tutor.EnteredAddress;
                 const auto pointAlong = [&](int address) {
                     if (address < 4) {
                         at(street, "fsrman6", kLowerRoad, -4)(e);
                     } else if (address > 4) {
                         at(street, "fsrman7", kLowerRoad)(e);
                     }
                 };
                 if (a < 128) {
                     pointAlong(a);
                 } else {
                     a -= 128;
                     if (DuplicateRAM(a)) {
                         pointAlong(a);
                     } else {
                         at(street, "fsrman8", kLowerRoad)(e);
                         v.upperRoad = true;
                     }
                 }
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(34,
             [&tutor, &street](LessonEngine& e) {
                 // Starts 5 left of PostmanX because step 33 may have drawn fsrman6 4 to the left.
                 e.fillRect(street.PostmanX - 5, kLowerRoad, street.PostmanX + 16, 400, Black);
                 at(street, "tmand10", kLowerRoad)(e);
                 // House 4 is the FSR house where he already stands, so steps 49 to 53 deliver on
                 // the spot. An entry of 132 also arrives here as 4.
                 if (tutor.EnteredAddress == 4) {
                     e.jumpTo(49);
                 }
             })
        .act(35,
             [&tutor, &street, &v, showPage](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.setInterval(100);
                 const int a = tutor.EnteredAddress & 0x7F;
                 const int page = a / RamStreet::kHouses;
                 v.house = a % RamStreet::kHouses;
                 // Another page needs a new view, so he is wiped and restarted at x 10. Lower-road
                 // targets are 58 or more, which puts each house to his right; hence the jump to
                 // 54 and not to the left walk.
                 if (page != 0) {
                     e.fillRect(street.PostmanX - 5, kLowerRoad, street.PostmanX + 16, 400, Black);
                     showPage(e, page);
                     v.target = 65 * v.house + 58;
                     street.WalkFrame = 0;
                     street.PostmanX = 10;
                     e.jumpTo(v.upperRoad ? 67 : 54);
                 } else if (v.upperRoad) {
                     e.jumpTo(67);
                 }
             })
        .act(36,
             [&tutor, &street, &v](LessonEngine& e) {
                 // Targets are 65 apart: house 2 gives 188, left of his stop at 320, and house 6
                 // gives 448, right of it. Address 4 has already gone to step 49, so the test
                 // below separates 1 to 3 from 5 and up.
                 v.target = 65 * v.house + 58;
                 street.PostmanX -= 3;
                 if (tutor.EnteredAddress >= 4) {
                     at(street, "tman1", kLowerRoad)(e);
                     e.jumpTo(54);
                 } else {
                     at(street, "tman14", kLowerRoad)(e);
                 }
             })
        .act(37, [&street, &v](LessonEngine&) { street.TopPostmanWalkLeft(v.target, kLowerRoad); })
        .act(44, stepsSound())
        .act(45, [&street, &v](LessonEngine&) { street.TopPostmanWalkLeft(v.target - 50, kLowerRoad); })
        .act(46,
             [&v](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 e.fillRect(v.target - 50, kLowerRoad, v.target - 30, 401, Black);
                 e.setDelay(20);
             })
        .act(48, nextTry)
        .act(49, at(street, "tman23", kLowerRoad))
        .act(50, at(street, "tman24", kLowerRoad))
        .act(51, at(street, "tman25", kLowerRoad))
        .act(52, at(street, "tman26", kLowerRoad))
        .act(53,
             [&street, &v](LessonEngine& e) {
                 at(street, "tmand10", kLowerRoad)(e);
                 // The walk off is shared with the left-hand houses and ends at target - 50, so
                 // 300 takes him to 250 and step 46 wipes 250 to 270.
                 v.target = 300;
                 e.jumpTo(44);
             })
        .act(54, [&street, &v](LessonEngine&) { street.TopPostmanWalk(v.target, kLowerRoad); })
        .act(61, stepsSound())
        .act(62, [&street, &v](LessonEngine&) { street.TopPostmanWalk(v.target + 50, kLowerRoad); })
        .act(63,
             [&v](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 e.fillRect(v.target + 50, kLowerRoad, v.target + 70, 401, Black);
                 e.setDelay(20);
             })
        .act(65, nextTry)
        .act(67,
             [&street, &v](LessonEngine& e) {
                 street.WalkFrame = 0;
                 street.PostmanX = 10;
                 // Replaces any target from step 35, since upper-road stops use 28 in place of 58:
                 // house 1 gives 93. The fill below wipes him from the FSR house, where he still
                 // stands if the page did not change.
                 v.target = 65 * v.house + 28;
                 e.fillRect(315, 380, 336, 399, Black);
             })
        .act(68, [&street, &v](LessonEngine&) { street.TopPostmanWalk(v.target, kUpperRoad); })
        .act(75, stepsSound())
        .act(76, [&street, &v](LessonEngine&) { street.TopPostmanWalk(v.target + 50, kUpperRoad); })
        .act(77,
             [&v](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 e.fillRect(v.target + 50, kUpperRoad, v.target + 66, 130, Black);
                 e.setDelay(20);
             })
        .act(79, nextTry)
        .act(218, say(1, 60, "You do not have to worry about the STATUS RP0 bit with Indirect Addressing."))
        .act(220, say(2, 20, "The 8 bit FSR register can hold addresses for 256 RAM locations."))
        .act(222, stop())
        .waits({0, 2, 4, 6, 10, 13, 15, 17, 47, 64, 78, 213, 215, 219, 221});
    // These fill the gaps left at 38 to 43, 55 to 60 and 69 to 74. Act numbers set the order, so
    // adding them last does no harm. The upper door frames sit 4 lower than the standing one, at
    // 117 against 113.
    handOver(s, street, 38, "tman14", kLowerRoad, kLowerRoad, kLeftDoor);
    handOver(s, street, 55, "tman1", kLowerRoad, kLowerRoad, kRightDoor);
    handOver(s, street, 69, "tman1", kUpperRoad, kUpperRoad + 4, kUpperDoor);
    scenes::bugScene(s, 212, false);
    return s;
}

} // namespace kivoaddress
