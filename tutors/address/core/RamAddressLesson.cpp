/*
 * Builds the script that teaches RAM addressing as a street of houses to which a postman delivers.
 * The script is a list of numbered steps whose acts draw, write text or move a figure; longer
 * scenes such as the deliveries are added afterwards into number ranges that the main chain leaves
 * free. The acts share the tutor's RamStreet, above all WalkFrame and PostmanX, so a step that
 * puts the postman at his start has to come before the walk that moves him. The end is a loop:
 * step 204 redraws the roofs and jumps back to 190.
 */
#include "AddressTutor.h"
#include "Lessons.h"
#include "StreetScenes.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivoaddress {

using namespace tutors::kit;

namespace {

// Used for the three deliveries on the lower road, to FSR twice and to PORTA; kUpperDoor serves
// the TRISA delivery alone.
const char* const kLowerDoor[4] = {"tman9", "tman6", "tman7", "tman8"};
const char* const kUpperDoor[4] = {"tman13", "tman10", "tman11", "tman12"};

// The RP0 digit of the STATUS picture of the roof-top scenes, then the postman back at the start of the road.
Act setRp0(AddressTutor& tutor, const char* digit)
{
    // The act runs after this function has returned and keeps only the pointer `digit`, so callers
    // have to pass text that lives on, such as the string literals used below.
    return [&tutor, digit](LessonEngine& e) {
        text(e, 496, 77, digit, Aqua);
        e.cue();
        tutor.street().WalkFrame = 0;
        tutor.street().PostmanX = 145;
        e.setDelay(40);
    };
}

void roofTopScreen(AddressTutor& tutor, LessonEngine& e)
{
    // The fill covers the whole client area, text box included, so it has to come first and the
    // box has to be drawn again.
    e.fillRect(0, 0, LessonEngine::kClientWidth, LessonEngine::kClientHeight, Black);
    text(e, 245, 60, "RAM Addressing", Fuchsia, 14);
    e.DrawTextBox();
    tutor.street().DrawRoofTops0(0);
}

} // namespace

// Lesson 3: RAM addresses as the houses of RAM street 0, the postman's delivery likened to MOVWF PORTA, bank 1's
// street, the roof-top view of both, and paging through every address until Stop.
tutors::Script ramAddressScript(AddressTutor& tutor)
{
    // The acts below hold references to the tutor and its street and run after this function has
    // returned, so both must outlive the script.
    RamStreet& street = tutor.street();
    tutors::Script s;
    s.act(1, box(20))
        .act(3, say(1, 60, "The concept of RAM Addressing can be confusing to some people."))
        .act(5, say(2, 60, "The addressing method used in the 16F84 may seem that way as well."))
        .act(7, say(3, 60, "This module will hopefully show you that RAM addressing is really very simple."))
        .act(9, box(20))
        .act(11, say(1, 60, "A RAM Address is just the number of a storage location in the PIC's memory."))
        .act(13, say(2, 60, "Perhaps we can simplify things and visualise RAM Addressing like this."))
        .act(15, say(3, 20, "Here are some address locations on RAM street 0."))
        .act(17, scenes::streetZero(street))
        .act(19, box(20))
        .act(21, say(1, 60, "Notice that the house numbers are the same as the memory locations in the processor."))
        .act(23, say(2, 50, "Can you see the 'Vacant' sign?"))
        .act(25, say(3, 50, "RAM Location 07h is not implemented in the 16F84."))
        .act(27, box(20))
        .act(29, say(1, 60, "Address 00 is a special location and will be looked at later."))
        .act(31, say(2, 60, "Sending data to and from RAM is similar to a postman delivering the mail."))
        .act(33, say(3, 60, "The mail has an address on it which is the destination for the delivery."))
        .act(35, box(20))
        .act(37, say(1, 60, "Let's assume a postman has a delivery for address 05."))
        .act(39,
             [&street](LessonEngine& e) {
                 // say returns an act, so it is called at once with `e` to become part of this
                 // step.
                 say(2, 30, "This is what we would expect to happen.")(e);
                 street.WalkFrame = 0;
                 street.PostmanX = 10;
             })
        .act(41, [&street](LessonEngine&) { street.PostmanWalk(369); })
        .act(42,
             [&street](LessonEngine& e) {
                 // Step 41 ends when PostmanX passes 369: from 10 in steps of 3 that is 370, after
                 // 120 calls, and walk itself then moves on to this step. Steps 42 to 48 have no
                 // waits between them, so the longer interval is what paces the knock and the open
                 // door.
                 e.setInterval(1200);
                 e.PasteNewPicture("man1", street.PostmanX, 258, Paste::Copy);
             })
        .act(43,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "knk.wav");
                 e.playIfOn("MediaPlayer1");
             })
        .act(44, [](LessonEngine& e) { e.PasteNewPicture("opendoor", 379, 234, Paste::Copy); })
        .act(45, [&street](LessonEngine& e) { e.PasteNewPicture("man6", street.PostmanX, 258, Paste::Copy); })
        .act(46,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("man7", street.PostmanX, 258, Paste::Copy);
                 // Loaded here, two steps before step 48 plays it with the closing door.
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(47, [&street](LessonEngine& e) { e.PasteNewPicture("man8", street.PostmanX, 258, Paste::Copy); })
        .act(48,
             [](LessonEngine& e) {
                 e.PasteNewPicture("closedoor", 379, 234, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
                 // Ends the slow pace before the next walk, which needs 79 more calls to take
                 // PostmanX from 370 past 605.
                 e.setInterval(100);
             })
        .act(49, [&street](LessonEngine&) { street.PostmanWalk(605); })
        .act(50,
             [](LessonEngine& e) {
                 e.loadIfOn("MediaPlayer1", "tg.wav");
                 // The last frame was pasted at x 604, just before PostmanX became 607, and this
                 // blacks out that place at the end of the road.
                 e.fillRect(600, 256, 629, 278, Black);
                 e.setDelay(20);
             })
        .act(52, say(3, 60, "That example is similar to using this instruction."))
        .act(54,
             [](LessonEngine& e) {
                 text(e, 190, 300, "MOVWF PORTA", Lime, 8);
                 e.cue();
                 e.setDelay(20);
             })
        .act(56, box(20))
        .act(58, say(1, 60, "This instruction transfers data from the W Reg to PortA which is RAM Address 05h."))
        .act(60,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("wreg", 55, 330, Paste::Copy);
                 e.PasteNewPicture("status", 500, 330, Paste::Copy);
                 street.DrawDataBus();
                 text(e, 62, 353, "10100010", Lime);
                 e.cue();
                 // The sprite starts exactly where the byte was just written, at 62, 353, ready
                 // for the scene that byteThroughTheDoor adds from step 62.
                 e.state().SpriteX = 62;
                 e.state().SpriteY = 353;
                 e.CreateImage(13, 66, 62, 353);
                 e.setDelay(20);
             })
        .act(68, sayThenLoop(2, 50, "Notice the RP0 bit in STATUS = 0 to access RAM Page 0.", kBlinkFrames, kBlinkPace))
        .act(70, blink([](LessonEngine& e, bool lit) { text(e, 524, 353, "0", lit ? Teal : Aqua); }, thenWait(20)))
        .act(72,
             [](LessonEngine& e) {
                 say(3, 60, "When we change the RP0 bit to 1 we then move into RAM Street 1.")(e);
                 e.state().ReturnPoint = true;
             })
        .act(74,
             [&street](LessonEngine& e) {
                 e.PasteNewPicture("ramst1", 119, 73, Paste::Copy);
                 e.PasteNewPicture("wreg", 55, 330, Paste::Copy);
                 text(e, 524, 353, "1", Aqua);
                 // Removes the text MOVWF PORTA that step 54 wrote at 190, 300.
                 e.fillRect(185, 298, 286, 314, Black);
                 street.bank1Front(Yellow, Yellow);
                 e.cue();
                 e.setDelay(20);
             })
        .act(76, box(20))
        .act(78, say(1, 60, "You can see that some of the names are still the same."))
        .act(80,
             [&street](LessonEngine& e) {
                 // The first colour is for the names found in both banks, the second for those of
                 // bank 1 alone. Steps 80, 82 and 84 change nothing but these two: shared names
                 // bright, then bank 1's own names bright, then both.
                 street.bank1Names(Yellow, Olive);
                 e.setDelay(50);
             })
        .act(82,
             [&street](LessonEngine& e) {
                 street.bank1Names(Olive, Yellow);
                 say(3, 60, "There are some new names there as well.")(e);
             })
        .act(84,
             [&street](LessonEngine& e) {
                 street.bank1Names(Yellow, Yellow);
                 box(20)(e);
             })
        .act(86, say(1, 50, "This seems very strange."))
        .act(88, say(2, 60, "How can two different addresses keep the same name while others change?"))
        .act(90, say(3, 60, "Let's see how this is done, by looking down at the two RAM streets."))
        .act(92,
             [&tutor](LessonEngine& e) {
                 roofTopScreen(tutor, e);
                 e.cue();
                 e.setDelay(20);
             })
        .act(94,
             [](LessonEngine& e) {
                 // The sentence takes two lines of the box, so one act writes both; the first
                 // passes a delay of 0 and the second the 80 that is meant for the pair.
                 say(1, 0, "You can see that some addresses are the same on both RAM Streets, and there are")(e);
                 say(2, 80, "some that are seperated.")(e);
             })
        .act(96, say(3, 50, "It's the same inside the PIC."))
        .act(98, box(20))
        .act(100, say(1, 60, "Some RAM addresses can be accessed from either RAM Page 0 or RAM Page 1."))
        .act(102, say(2, 60, "That's because these addresses occupy the same memory locations in the chip."))
        .act(104, say(3, 60, "Let's watch our postman deliver to one of these addresses."))
        .act(106, box(20))
        .act(108, say(1, 60, "The STATUS RP0 bit = 0 which means we use Ram Street 0."))
        .act(110,
             [&tutor](LessonEngine& e) {
                 // The picture goes down before its digit. RP0 lies 24 right of and 23 below the
                 // corner of the STATUS picture, here as on the street: 500, 330 gave 524, 353 and
                 // 472, 54 gives 496, 77.
                 e.PasteNewPicture("status", 472, 54, Paste::Copy);
                 text(e, 510, 100, "RP0", Yellow, 8);
                 e.canvas().line(499, 99, 499, 106, Yellow);
                 e.canvas().line(499, 106, 508, 106, Yellow);
                 // Run at once as the end of this act: it supplies the cue and the delay, and sets
                 // up the postman for the delivery that starts at step 114.
                 setRp0(tutor, "0")(e);
             })
        .act(112, say(2, 50, "We will deliver to the FSR address."))
        .act(125, say(3, 60, "Now we will set the RP0 bit to 1 and deliver to the FSR address again."))
        .act(127,
             [](LessonEngine& e) {
                 // Writes the digit alone; the postman goes back to his start in step 131, shortly
                 // before the second delivery at 133.
                 text(e, 496, 77, "1", Aqua);
                 e.cue();
                 e.setDelay(40);
             })
        .act(129, box(20))
        .act(131,
             [&street](LessonEngine& e) {
                 say(1, 60, "The STATUS RP0 bit = 1 which means we use Ram Street 1.")(e);
                 street.WalkFrame = 0;
                 street.PostmanX = 145;
             })
        .act(144, say(2, 60, "As you can see, the delivery went to exactly the same address."))
        .act(146, say(3, 60, "With these type of addresses, we do not have to worry about the STATUS RP0 bit."))
        .act(148, box(20))
        .act(150, say(1, 60, "If we deliver to the PORTA or TRISA addresses we need to set the STATUS RP0 bit."))
        .act(152, say(2, 50, "They occupy two totally separate locations."))
        .act(154, say(3, 50, "Let's have a look."))
        .act(156, box(20))
        .act(158, say(1, 60, "To deliver to PORTA we must set the STATUS RP0 bit to 0."))
        .act(160, setRp0(tutor, "0"))
        .act(173, say(2, 60, "To deliver to TRISA we must set the STATUS RP0 bit to 1."))
        .act(175, setRp0(tutor, "1"))
        .act(188, box(20))
        .act(190,
             [&tutor](LessonEngine& e) {
                 say(1, 0, "You can use these two buttons to look through the RAM addresses.")(e);
                 say(2, 10, "Press STOP when finished.")(e);
                 // Step 204 jumps back to 190, so the buttons are put in place again after each
                 // redraw.
                 tutor.LButt.top = 360;
                 tutor.RButt.top = 360;
             })
        .act(191, [](LessonEngine& e) { e.stay(); })
        .act(204, [&tutor](LessonEngine& e) {
            // This wipes the text box as well, which is why the jump goes to 190 and not to the
            // holding step 191: the two lines of help have to be written again.
            roofTopScreen(tutor, e);
            e.jumpTo(190);
            e.state().ReturnPoint = true;
        });
    // The scenes from here on add their acts to the same script. Their start numbers fall in gaps
    // of the chain above: 62 to 67, 114 to 124, 133 to 143, 162 to 172 and 177 to 187. Moving an
    // act of the chain means checking these numbers too.
    scenes::byteThroughTheDoor(s, 62);
    // Gives a function that makes the Route, not the Route itself. Only the target differs between
    // the lower deliveries: 316 for FSR and 381 for PORTA, which is one house width of 65 further
    // right.
    const auto lowerRoad = [](int target) {
        return [target] { return scenes::Route{target, 350, 550, {550, 350, 566, 367}}; };
    };
    scenes::topDelivery(s, tutor, 114, lowerRoad(316), 0, kLowerDoor); // FSR with RP0 = 0
    scenes::topDelivery(s, tutor, 133, lowerRoad(316), 0, kLowerDoor); // FSR with RP0 = 1: the same house
    scenes::topDelivery(s, tutor, 162, lowerRoad(381), 0, kLowerDoor); // PORTA
    scenes::topDelivery(
        s, tutor, 177,
        [] {
            return scenes::Route{350, 83, 445, {443, 80, 460, 99}};
        },
        4,
        kUpperDoor); // TRISA, on bank 1's road
    // Placed after step 191, which holds the script, so the lesson does not run on into this scene
    // by itself.
    scenes::bugScene(s, 192, true);
    scenes::rp0Warning(s, 198, "When you need to access RAM locations, then you must be aware of the");
    // Comes last, once the acts and scenes are all in the script; its range ends at 201, below the
    // loop step 204.
    waitsBetweenActs(s, 0, 201);
    return s;
}

} // namespace kivoaddress
