#include "StreetScenes.h"

namespace kivoaddress::scenes {

using namespace acts;
using namespace platform::colours;

void topDelivery(tutors::Script& s, AddressTutor& tutor, int first, int target, int road, int leaveTo, int doorDrop,
                 const char* const (&doorFrames)[4], std::array<int, 4> clear)
{
    RamStreet& street = tutor.street();
    const auto frame = [&street](const char* name, int y) {
        return [&street, name, y](LessonEngine& e) { e.PasteNewPicture(name, street.PostmanX, y, 0); };
    };
    const char* const knock = doorFrames[0];
    s.act(first, [&street, target, road](LessonEngine&) { street.TopPostmanWalk(target, road); })
        .act(first + 1,
             [&street, road](LessonEngine& e) {
                 e.setInterval(1200);
                 e.PasteNewPicture("tman1", street.PostmanX, road, 0);
             })
        .act(first + 2,
             [frame, knock, road, doorDrop](LessonEngine& e) {
                 frame(knock, road + doorDrop)(e);
                 e.loadIfOn("MediaPlayer1", "knk.wav");
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 3, frame(doorFrames[1], road + doorDrop))
        .act(first + 4,
             [frame, doorFrames, road, doorDrop](LessonEngine& e) {
                 frame(doorFrames[2], road + doorDrop)(e);
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(first + 5, frame(doorFrames[3], road + doorDrop))
        .act(first + 6, frame("tman1", road))
        .act(first + 7,
             [](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.setInterval(100);
             })
        .act(first + 8, [&street, leaveTo, road](LessonEngine&) { street.TopPostmanWalk(leaveTo, road); })
        .act(first + 9, [clear](LessonEngine& e) {
            e.loadIfOn("MediaPlayer1", "tg.wav");
            e.fillRect(clear[0], clear[1], clear[2], clear[3], Black);
            e.setDelay(20);
        });
}

void byteThroughTheDoor(tutors::Script& s, int first)
{
    s.act(first,
          [](LessonEngine& e) {
              if (!e.MoveImage(350, 63, 13, 6, 1)) {
                  e.stay();
              }
          })
        .act(first + 1,
             [](LessonEngine& e) {
                 if (!e.MoveImage(260, 63, 13, 6, 0)) {
                     e.stay();
                     return;
                 }
                 e.loadIfOn("MediaPlayer1", "dr.wav");
                 e.setInterval(500);
             })
        .act(first + 2,
             [](LessonEngine& e) {
                 e.PasteNewPicture("opendoor", 379, 234, 0);
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 3,
             [](LessonEngine& e) {
                 e.restoreSpriteBackground();
                 e.loadIfOn("MediaPlayer1", "stp.wav");
             })
        .act(first + 4,
             [](LessonEngine& e) {
                 e.PasteNewPicture("closedoor", 379, 234, 0);
                 e.playIfOn("MediaPlayer1");
             })
        .act(first + 5, [](LessonEngine& e) {
            e.loadIfOn("MediaPlayer1", "tg.wav");
            e.setInterval(100);
        });
}

void bugScene(tutors::Script& s, int first, const char* line1, bool boxWithBug)
{
    s.act(first,
          [](LessonEngine& e) {
              e.DrawCurrentScreen();
              box(20)(e);
          })
        .act(first + 2,
             [boxWithBug](LessonEngine& e) {
                 e.playIfOn("MediaPlayer1");
                 e.PasteNewPicture("bug", 300, 170, 0);
                 e.PasteNewPicture("bugal", 280, 140, 0);
                 if (boxWithBug) {
                     e.DrawTextBox();
                 }
                 e.state().LoopCount = 40;
                 e.state().SpriteX = 300;
                 e.state().SpriteY = 170;
                 e.setDelay(10);
             })
        .act(first + 4, [](LessonEngine& e) { e.MoveTheBug(false); })
        .act(first + 5, [](LessonEngine& e) { e.loadIfOn("MediaPlayer1", "tg.wav"); })
        .act(first + 6,
             [line1](LessonEngine& e) {
                 line(1, 60, line1)(e);
                 line(2, 70, "STATUS RP0 bit.")(e);
             })
        .act(first + 8, line(3, 60, "If you ignore it, you will have problems with your program."))
        .act(first + 10, stop());
}

} // namespace kivoaddress::scenes
