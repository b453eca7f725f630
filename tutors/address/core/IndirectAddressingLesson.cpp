/*
 * Builds the script of a guided lesson that mixes captions, listings and blinking text with three
 * animated deliveries through INDF. Each call of deliver adds one delivery as acts numbered from
 * its first, and the lesson supplies the walk off the street and the wipe that follow. Steps hand
 * work on through shared state: one sets LoopCount and InLoop for the fidget after it, one loads a
 * sound that a later one plays, and startWalk puts the postman back at the left end before a
 * delivery. The step numbers therefore matter to the jumps, the gaps and the list of waits at the
 * end.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "StreetScenes.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivoaddress {

using namespace tutors::kit;

namespace {

constexpr int kManY = 258;

// One of the lesson's three deliveries through INDF: to the INDF house, the sign to FSR, the address read at the
// FSR house, then the target house on the left (TMR0, OPTION) or the right (PORTB).
struct Delivery {
    // deliver uses first to first + 22, leaving out first + 13, so the next act can stand at first
    // + 23: the delivery at 57 is followed by step 80.
    int first;
    const char* pointing; // the way the postman is shown at the FSR house
    bool toTheRight;
    // Where the walk to the target house ends. Going right he stops 9 short of the door, 435 for
    // the door at 444, just as 305 serves the FSR door at 314. Going left he stops at 118 for the
    // door at 119.
    int target;
    // The x of the door picture, which works out as 65 * house + 54: house 1 gives 119, house 4
    // (FSR) 314 and house 6 (PORTB) 444.
    int door;
};

Act stand(RamStreet& street, const char* frame, int interval)
{
    return [&street, frame, interval](LessonEngine& e) {
        e.PasteNewPicture(frame, street.PostmanX, kManY, Paste::Copy);
        e.setInterval(interval);
    };
}

Act draw(RamStreet& street, const char* frame)
{
    return [&street, frame](LessonEngine& e) { e.PasteNewPicture(frame, street.PostmanX, kManY, Paste::Copy); };
}

// Alternating frames, one a tick at `interval`, while `LoopCount` runs down from what the step before set; the
// odd frame when the count before the decrement is odd. Skip ends it at the next frame.
Act fidget(RamStreet& street, int interval, const char* even, const char* odd, std::function<void(LessonEngine&)> at6)
{
    // The act before must set LoopCount and InLoop. From 8 this runs eight ticks, starting with
    // the even frame, and at6 is called on the second; from 14 it runs fourteen, and the count
    // reaches 6 on the eighth. at6 may be empty, so it is tested first: calling an empty
    // std::function throws.
    return [&street, interval, even, odd, at6](LessonEngine& e) {
        tutors::LessonState& s = e.state();
        e.setInterval(interval);
        const int before = s.LoopCount;
        s.LoopCount = std::max(before - 1, 0);
        e.PasteNewPicture(before % 2 == 1 ? odd : even, street.PostmanX, kManY, Paste::Copy);
        if (s.LoopCount == 6 && at6) {
            at6(e);
        }
        if (s.LoopCount > 0) {
            e.stay();
            return;
        }
        s.InLoop = false;
    };
}

void deliver(tutors::Script& s, RamStreet& street, const Delivery& d, bool withDog)
{
    // The stages are the INDF house (f to f + 5), the FSR house (f + 6 to f + 14) and the target
    // house (f + 15 to f + 22). Intervals switch between 1200 for the pauses and 100 for the
    // walks.
    const int f = d.first;
    s.act(f, [&street](LessonEngine&) { street.PostmanWalk(41); })
        .act(f + 1, stand(street, "man1", 1200))
        .act(f + 2,
             [&street](LessonEngine& e) {
                 draw(street, "indman")(e);
                 e.state().LoopCount = 8;
                 e.state().InLoop = true;
                 e.loadIfOn("MediaPlayer1", "scr.wav");
             })
        .act(f + 3, fidget(street, 200, "indman2", "indman3", [](LessonEngine& e) { e.playIfOn("MediaPlayer1"); }))
        .act(f + 4, stand(street, "indman", 1200))
        .act(f + 5,
             [&street, withDog](LessonEngine& e) {
                 stand(street, "man1", 100)(e);
                 if (withDog) {
                     // Puts the dog back to its start before the flag goes up. From the next step
                     // on, the beforeEachStep hook moves it alongside the postman's own acts.
                     street.DogFrame = 0;
                     street.DogLaps = 0;
                     street.DogX = 0;
                     street.DogWalking = true;
                 }
             })
        .act(f + 6, [&street](LessonEngine&) { street.PostmanWalk(305); })
        .act(f + 7, stand(street, "man1", 1200))
        .act(f + 8, [](LessonEngine& e) { e.playIfOn("MediaPlayer3"); })
        .act(f + 9, [](LessonEngine& e) { e.PasteNewPicture("opendoor", 314, 234, Paste::Copy); })
        .act(f + 10, draw(street, "indman"))
        .act(f + 11, draw(street, d.pointing))
        .act(f + 12,
             [&street, f](LessonEngine& e) {
                 draw(street, "indman")(e);
                 e.loadIfOn("MediaPlayer1", "stp.wav");
                 // Jumps over first + 13, which holds no act. The same numbers, 70, 128 and 187,
                 // stand in the list given to waitsBetweenActs.
                 e.jumpTo(f + 14);
             })
        .act(f + 14,
             [](LessonEngine& e) {
                 e.PasteNewPicture("closedoor", 314, 234, Paste::Copy);
                 // Plays the stp.wav loaded at first + 12, so nothing in between may load another
                 // sound into MediaPlayer1.
                 e.playIfOn("MediaPlayer1");
                 e.setInterval(100);
             })
        .act(f + 15,
             [&street, d](LessonEngine&) {
                 // The direction is not worked out from the target, so the two must agree: 118
                 // lies left of his stop at 305, 435 lies right of it. The same flag picks the
                 // frames at the door.
                 if (d.toTheRight) {
                     street.PostmanWalk(d.target);
                 } else {
                     street.PostmanWalkLeft(d.target);
                 }
             })
        .act(f + 16, stand(street, d.toTheRight ? "man1" : "indman6", 1200))
        .act(f + 17,
             [](LessonEngine& e) {
                 // Takes the place of stp.wav in the same player, which is why first + 20 loads
                 // stp.wav again for first + 22 to play.
                 e.loadIfOn("MediaPlayer1", "knk.wav");
                 e.playIfOn("MediaPlayer1");
             })
        .act(f + 18, [d](LessonEngine& e) { e.PasteNewPicture("opendoor", d.door, 234, Paste::Copy); })
        .act(f + 19, draw(street, d.toTheRight ? "man6" : "indman11"))
        .act(f + 20,
             [&street, d](LessonEngine& e) {
                 draw(street, d.toTheRight ? "man7" : "indman12")(e);
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(f + 21, draw(street, d.toTheRight ? "man8" : "indman13"))
        .act(f + 22, [d, withDog](LessonEngine& e) {
            e.PasteNewPicture("closedoor", d.door, 234, Paste::Copy);
            e.playIfOn("MediaPlayer1");
            // Without the dog a walk comes next, at 80 or 138, and needs the short interval. With
            // it, step 197 comes next; that step loads a new sound into MediaPlayer1 and sets 100
            // itself, so the 1200 from first + 16 is left in force until then.
            if (!withDog) {
                e.setInterval(100);
            }
        });
}

// The end of a delivery: the postman cleared where he left the street.
Act leftTheStreet(bool right)
{
    return [right](LessonEngine& e) {
        e.loadIfOn("MediaPlayer1", "tg.wav");
        // The rectangles are fixed, so the walk before must end at the matching side: near 605 for
        // the right, near 10 for the left.
        if (right) {
            e.fillRect(600, 256, 629, 278, Black);
        } else {
            e.fillRect(10, 256, 30, 278, Black);
        }
        e.setDelay(20);
    };
}

Act fsrValue(const char* bits)
{
    return [bits](LessonEngine& e) {
        // Writes over the digits that step 13 put at this same spot, so pass all eight bits.
        // 00000110 is 6 and 10000001 is 129, the values the captions name.
        text(e, 408, 328, bits, Aqua);
        e.cue();
        e.setDelay(40);
    };
}

// The three-line listing that loads FSR and stores through INDF; `lit` lines 0..2 are drawn lime, the rest green.
void listing(LessonEngine& e, const char* literal, std::initializer_list<int> lit)
{
    // Only the literal differs between the two examples. Calling again with another lit set
    // recolours the same three lines in place: {0, 1} lights the two that load FSR, {2} the store,
    // and {} leaves them all green.
    const char* const lines[3] = {literal, "MOVWF FSR", "MOVWF INDF"};
    for (int i = 0; i < 3; ++i) {
        const bool isLit = std::find(lit.begin(), lit.end(), i) != lit.end();
        text(e, 192, 310 + 15 * i, lines[i], isLit ? Lime : Green, 8);
    }
}

} // namespace

// Lesson 6: MOVWF INDF sends the postman to the address that FSR holds, in either RAM page, whatever RP0 says.
tutors::Script indirectAddressingScript(AddressTutor& tutor)
{
    RamStreet& street = tutor.street();
    const auto startWalk = [&street](LessonEngine&) {
        // Needed before each delivery because the one before leaves him at an end of the street;
        // after step 138 that is the right end, beyond the INDF house where the next walk must
        // stop.
        street.WalkFrame = 0;
        street.PostmanX = 10;
    };
    const auto lineThen = [](int number, int delay, const char* words, std::function<void(LessonEngine&)> then) {
        // Copies words and then, since the act runs long after this call has returned. say only
        // builds an act, so it is called here at once, and then follows in the same step.
        return [=](LessonEngine& e) {
            say(number, delay, words)(e);
            then(e);
        };
    };
    tutors::Script s;
    // Captions and drawings mostly take odd numbers, which leaves the even ones between them free
    // for the waits. A sayThenLoop act comes right before the blink it prepares: 31 and 33, 49 and
    // 51, 93 and 95.
    s.act(1, box(20))
        .act(3, say(1, 60, "In this module we look at Indirect RAM Addressing."))
        .act(5, say(2, 60, "With Direct Addressing, the Address Data came from the Instruction and STATUS RP0."))
        .act(7, say(3, 50, "Indirect Addressing uses a different method."))
        .act(9, box(20))
        .act(11, say(1, 60, "The Address data comes from a special RAM location called FSR."))
        .act(13,
             [](LessonEngine& e) {
                 e.PasteNewPicture("fsr", 400, 305, Paste::Copy);
                 text(e, 408, 328, "00000001", Teal);
                 e.cue();
                 e.setDelay(40);
             })
        .act(15, say(2, 50, "FSR stands for File Select Register."))
        .act(17, say(3, 50, "Let's see how we use it."))
        .act(19, box(20))
        .act(21, say(1, 50, "Here are some of our RAM Addresses."))
        .act(23, scenes::streetZero(street))
        .act(25, say(2, 60, "By using the FSR, the 16F84 can access 256 RAM Locations."))
        .act(27, say(3, 50, "To accomplish this, we use another special register."))
        .act(29, box(20))
        .act(31, sayThenLoop(1, 50, "This special register is called INDF.", kBlinkFrames, kBlinkPace))
        .act(33,
             blink([](LessonEngine& e, bool lit) { text(e, 41, 130, "INDF", lit ? Yellow : Black, 8); }, thenWait(20)))
        .act(35, say(2, 60, "The easiest way to see how this works is to see some examples."))
        .act(37, say(3, 50, "This is the instruction we will use."))
        .act(39,
             [](LessonEngine& e) {
                 text(e, 192, 300, "MOVWF INDF", Lime, 8);
                 e.cue();
                 e.setDelay(20);
             })
        .act(41, box(20))
        .act(43, say(1, 60, "This instruction transfers data from the W Reg, 'VIA the INDF register'."))
        .act(45, say(2, 60, "This is what the instruction looks like in Binary."))
        .act(47,
             [](LessonEngine& e) {
                 // The last seven digits are the file address inside MOVWF, here 0 for INDF. Step
                 // 51 blinks just those seven.
                 text(e, 168, 325, "00 0000 1000 0000", Aqua);
                 e.cue();
                 e.setDelay(20);
             })
        .act(49,
             sayThenLoop(3, 60, "Notice the RAM Address specified in the instruction = 0.", kBlinkFrames, kBlinkPace))
        .act(51,
             blink([](LessonEngine& e, bool lit) { text(e, 232, 325, "000 0000", lit ? Aqua : Teal); }, thenWait(20)))
        .act(53, box(20))
        .act(55, lineThen(1, 40, "Let's see what happens.", startWalk))
        .act(81, leftTheStreet(false))
        .act(83, say(2, 60, "Did you notice that the RAM Address came from the data at the FSR address?"))
        .act(85, say(3, 60, "That is what happens when you Indirectly Address RAM."))
        .act(87, box(20))
        .act(89, say(1, 60, "The RAM address equals the 8 bit value stored in the FSR Register."))
        .act(91, say(2, 60, "The data from the W Reg was delivered to RAM Adress 1, which is TMR0."))
        .act(93,
             sayThenLoop(3, 60, "If you look at the FSR data, you can see that it equals 1.", kBlinkFrames, kBlinkPace))
        .act(95,
             blink([](LessonEngine& e, bool lit) { text(e, 408, 328, "00000001", lit ? Teal : Aqua); }, thenWait(20)))
        .act(97, box(20))
        .act(99, say(1, 50, "Let's have a look at another example."))
        .act(101, lineThen(2, 50, "First we will set the new address in the FSR.",
                           [](LessonEngine& e) { e.fillRect(160, 294, 296, 342, Black); }))
        .act(103,
             [](LessonEngine& e) {
                 listing(e, "MOVLW 0x06", {});
                 e.cue();
                 e.setDelay(40);
             })
        .act(105, lineThen(3, 60, "These two instructions put the new address data into the FSR register.",
                           [](LessonEngine& e) {
                               listing(e, "MOVLW 0x06", {0, 1});
                           }))
        .act(107, fsrValue("00000110"))
        .act(109, box(20))
        .act(111, lineThen(1, 60, "This instruction uses Indirect Addressing to store the W Reg data.",
                           [](LessonEngine& e) { listing(e, "MOVLW 0x06", {2}); }))
        .act(113, lineThen(2, 60, "The value in FSR = 6, so the W Reg data will go to PortB.", startWalk))
        .act(138, [&street](LessonEngine&) { street.PostmanWalk(605); })
        .act(139, leftTheStreet(true))
        .act(141, lineThen(3, 60, "Indirect Addressing is very simple isn't it.",
                           [](LessonEngine& e) { e.state().ReturnPoint = true; }))
        .act(143,
             [](LessonEngine& e) {
                 // Reaches down to 360, further than the 342 of step 101, because the listing's
                 // third line starts at 310 + 30 = 340.
                 e.fillRect(160, 294, 296, 360, Black);
                 box(20)(e);
             })
        .act(145, say(1, 60, "Have you noticed that the STATUS RP0 bit has not been mentioned?"))
        .act(147, say(2, 60, "That's because you do not need to worry about it with Indirect Addressing."))
        .act(149, say(3, 60, "The FSR is an 8 bit register so it can be used to access a total of 256 RAM addresses."))
        .act(151, box(20))
        .act(153, say(1, 60, "This is actually more RAM than is available in the 16F84."))
        .act(155, say(2, 60, "Let's deliver to the Option Register which is in RAM Page 1."))
        .act(157, say(3, 50, "We can use these instructions."))
        .act(159,
             [](LessonEngine& e) {
                 listing(e, "MOVLW 0x81", {});
                 e.cue();
                 e.setDelay(40);
             })
        .act(161, box(20))
        .act(163, lineThen(1, 60, "These two instructions put the new address data into the FSR register.",
                           [](LessonEngine& e) {
                               listing(e, "MOVLW 0x81", {0, 1});
                           }))
        .act(165, fsrValue("10000001"))
        .act(167, lineThen(2, 60, "This instruction uses Indirect Addressing to store the W Reg data.",
                           [](LessonEngine& e) { listing(e, "MOVLW 0x81", {2}); }))
        .act(169, lineThen(3, 60, "The value in FSR = 129, so the W Reg data will go to OPTION.", startWalk))
        .act(171,
             [&street, startWalk](LessonEngine& e) {
                 // Turns the street into RAM page 1 by repainting only what differs: the status
                 // picture, the strip of names and the house numbers. INDF is written back in its
                 // old place because house 0 has it in both pages.
                 e.PasteNewPicture("ramst1", 119, 73, Paste::Copy);
                 e.fillRect(13, 125, 616, 144, Black);
                 text(e, 41, 130, "INDF", Yellow, 8);
                 // Read at house - 1, so the six entries must match the loop's houses 1 to 6. The
                 // number is the name's offset from 65 * house: OPTION starts at 95, while the
                 // shorter PCL is set further in, at 130 + 45 = 175.
                 static const std::pair<const char*, int> kNames[] = {{"OPTION", 30}, {"PCL", 45},   {"STATUS", 29},
                                                                      {"FSR", 43},    {"TRISA", 34}, {"TRISB", 35}};
                 // Numbers run from 0x81 to 0x86. House 7 gets no name, as the 16F84 has no
                 // register at 0x87, and EECON1 at 0x88 is drawn separately after the loop.
                 for (int house = 1; house <= 6; ++house) {
                     text(e, 65 * house + kNames[house - 1].second, 130, kNames[house - 1].first, Yellow, 8);
                     street.DrawHouseNumber(0x80 + house, house);
                 }
                 text(e, 65 * 8 + 30, 130, "EECON1", Yellow, 8);
                 street.DrawHouseNumber(0x88, 8);
                 e.cue();
                 e.setDelay(40);
                 startWalk(e);
                 // Passes over 172 to the gap at 173, just before the third delivery begins at
                 // 174.
                 e.jumpTo(173);
             })
        .act(197,
             [](LessonEngine& e) {
                 // Loaded before the walk so that step 199 can play it as soon as he stops at 53.
                 // This also replaces the stp.wav that the delivery has just played.
                 e.loadIfOn("MediaPlayer1", "splt.wav");
                 e.setInterval(100);
             })
        .act(198, [&street](LessonEngine&) { street.PostmanWalkLeft(53); })
        .act(199,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("indman6", street.PostmanX, kManY, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 // Gives step 200 fourteen ticks, pman1 first because 14 is even.
                 e.state().LoopCount = 14;
                 e.state().InLoop = true;
                 e.setInterval(1200);
             })
        .act(200, fidget(street, 150, "pman1", "pman2", {}))
        .act(201,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("indman6", street.PostmanX, kManY, Paste::Copy);
                 e.loadIfOn("MediaPlayer1", "stp.wav");
                 e.setInterval(100);
             })
        .act(202, [&street](LessonEngine&) { street.PostmanWalkLeft(10); })
        .act(203, leftTheStreet(false))
        .act(205,
             [](LessonEngine& e) {
                 e.fillRect(160, 294, 296, 360, Black);
                 box(20)(e);
             })
        .act(207, say(1, 60, "We can use the FSR and INDF register in either RAM Page."))
        .act(209, say(2, 60, "That means we can ignore the state of the RP0 bit when we use Indirect Addressing."))
        .act(211, stop())
        .act(218, say(1, 50, "You cannot store any data in the INDF register."))
        .act(220, say(2, 60, "If you try, then the data will be put at the address specified by the FSR register."))
        .act(222, say(3, 60, "If the FSR value = 0, then Indirect Addressing will result in a NOP."))
        .act(224, stop());
    // TMR0 at 0x01 and OPTION at 0x81 are both house 1, so the first and third deliveries share
    // target and door. The ranges 57 to 79, 115 to 137 and 174 to 196 belong to these calls and
    // must stay free of other acts.
    deliver(s, street, {57, "indman4", false, 118, 119}, false);
    s.act(80, [&street](LessonEngine&) { street.PostmanWalkLeft(10); });
    deliver(s, street, {115, "indman5", true, 435, 444}, false);
    deliver(s, street, {174, "indman4", false, 118, 119}, true);
    scenes::bugScene(s, 212, false);
    // The listed numbers are the gaps that jumps pass over: first + 13 of each delivery, and 172
    // from step 171. Moving a delivery means changing its number here too.
    waitsBetweenActs(s, 0, 223, {70, 128, 172, 187});
    // The dog, once let out, trots on every tick before the step's own work.
    s.beforeEachStep([&street](LessonEngine&) {
        if (street.DogWalking) {
            street.WalkTheDog();
        }
    });
    return s;
}

} // namespace kivoaddress
