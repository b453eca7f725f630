/*
 * Appends shared scenes to a lesson's script, each taking a run of steps counted from `first`, so
 * the caller must keep those numbers free. Movement steps repeat tick by tick until the target is
 * reached, while door steps advance at a slower tick that the scene sets and later returns to 100
 * ms. Sounds go through one player, often loaded a step or more before they are played, so
 * reordering steps changes what is heard.
 */
#include "StreetScenes.h"

namespace kivoaddress::scenes {

using namespace tutors::kit;

void topDelivery(tutors::Script& s, AddressTutor& tutor, int first, std::function<Route()> route, int doorDrop,
                 const char* const (&doorFrames)[4])
{
    RamStreet& street = tutor.street();
    // Makes an act that draws one postman picture wherever the walk left him. The picture name is
    // copied out of `doorFrames` while the script is built, so the array may go away but its
    // strings may not.
    const auto frame = [&street, route](const char* name, int drop) {
        return [&street, route, name, drop](LessonEngine& e) {
            e.PasteNewPicture(name, street.PostmanX, route().road + drop, Paste::Copy);
        };
    };
    // Moves one step per tick; the walker itself advances the lesson once past the target.
    s.act(first, [&street, route](LessonEngine&) { street.TopPostmanWalk(route().target, route().road); })
        .act(first + 1,
             [frame](LessonEngine& e) {
                 e.setInterval(1200);
                 frame("tman1", 0)(e);
             })
        .act(first + 2,
             [frame, knock = doorFrames[0], doorDrop](LessonEngine& e) {
                 frame(knock, doorDrop)(e);
                 e.loadIfOn("MediaPlayer1", "knk.wav");
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 3, frame(doorFrames[1], doorDrop))
        .act(first + 4,
             [frame, inside = doorFrames[2], doorDrop](LessonEngine& e) {
                 frame(inside, doorDrop)(e);
                 // Loaded now but played at `first` + 7, when he sets off again.
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(first + 5, frame(doorFrames[3], doorDrop))
        .act(first + 6, frame("tman1", 0))
        .act(first + 7,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.setInterval(100);
             })
        .act(first + 8, [&street, route](LessonEngine&) { street.TopPostmanWalk(route().leaveTo, route().road); })
        .act(first + 9, [route](LessonEngine& e) {
            // Asked for once and copied, so all four edges come from the same route.
            const std::array<int, 4> clear = route().clear;
            e.loadIfOn("MediaPlayer1", "tg.wav");
            e.fillRect(clear[0], clear[1], clear[2], clear[3], Black);
            e.setDelay(20);
        });
}

void byteThroughTheDoor(tutors::Script& s, int first)
{
    s.act(first,
          [](LessonEngine& e) {
              // Until the sprite arrives, the step holds itself and runs again on the next tick.
              // The sprite must have been captured before this scene starts.
              if (!e.MoveImage(350, 63, 13, 6, Direction::Right)) {
                  e.stay();
              }
          })
        .act(first + 1,
             [](LessonEngine& e) {
                 if (!e.MoveImage(260, 63, 13, 6, Direction::Up)) {
                     e.stay();
                     // Leaves early so that the door sound and the 500 ms tick wait for the byte's
                     // arrival.
                     return;
                 }
                 e.loadIfOn("MediaPlayer1", "dr.wav");
                 e.setInterval(500);
             })
        .act(first + 2,
             [](LessonEngine& e) {
                 e.PasteNewPicture("opendoor", 379, 234, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 3,
             [](LessonEngine& e) {
                 // Takes the byte off while the door stands open, before the shut door is pasted
                 // at the same place.
                 e.restoreSpriteBackground();
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(first + 4,
             [](LessonEngine& e) {
                 e.PasteNewPicture("closedoor", 379, 234, Paste::Copy);
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 5, [](LessonEngine& e) {
            e.loadIfOn("MediaPlayer1", "tg.wav");
            e.setInterval(100);
        });
}

Act streetZero(RamStreet& street)
{
    return [&street](LessonEngine& e) {
        street.DrawStreet0();
        e.PasteNewPicture("ramst0", 30, 70, Paste::Copy);
        e.canvas().line(10, 278, LessonEngine::kClientWidth - 10, 278, Gray);
        e.cue();
        e.setDelay(20);
    };
}

void bugScene(tutors::Script& s, int first, bool boxWithBug)
{
    s.act(first,
          [](LessonEngine& e) {
              e.DrawCurrentScreen();
              box(20)(e);
          })
        .act(first + 2,
             [boxWithBug](LessonEngine& e) {
                 // Plays whatever sound the player already holds, since this scene loads one only
                 // at its end.
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 300, 170, Paste::Copy);
                 e.PasteNewPicture("bugal", 280, 140, Paste::Copy);
                 if (boxWithBug) {
                     e.DrawTextBox();
                 }
                 e.state().LoopCount = 40;
                 // Must match the place where the bug was pasted, as the jitter starts from there.
                 e.state().SpriteX = 300;
                 e.state().SpriteY = 170;
                 e.setDelay(10);
             })
        .act(first + 4, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(first + 5, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); });
}

void rp0Warning(tutors::Script& s, int first, const char* line1)
{
    s.act(first,
          [line1](LessonEngine& e) {
              // `line1` is kept as a pointer until this step plays, so it must outlive the script.
              say(1, 60, line1)(e);
              say(2, 70, "STATUS RP0 bit.")(e);
          })
        .act(first + 2, say(3, 60, "If you ignore it, you will have problems with your program."))
        .act(first + 4, stop());
}

} // namespace kivoaddress::scenes
