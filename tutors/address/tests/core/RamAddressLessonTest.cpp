/*
 * Plays lesson 3, in which the postman visits houses on three roads, a byte flies to its place
 * behind a door, and the user may page through the RAM with the < and > buttons. The tests check
 * positions, tick intervals and sounds at chosen steps. Before step 72 Stop ends the lesson; from
 * there on it jumps to the closing scene at step 192. Deliveries slow the clock, so Stop also has
 * to bring the interval back to 100.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {
class RamAddressLesson : public AddressFixture {};
} // namespace

TEST_F(RamAddressLesson, ThePostmanKnocksAtEachHouseTheLessonNames)
{
    start(3);
    struct Door {
        int step; // the first step at the door
        int passed;
        int road;
    };
    // The rows follow the order of the lesson. The third number is the y of the road he walks on:
    // 258, 350 or 83.
    const Door doors[] = {{42, 369, 258}, {115, 316, 350}, {134, 316, 350}, {163, 381, 350}, {178, 350, 83}};
    for (const Door& door : doors) {
        SCOPED_TRACE(door.step);
        ASSERT_TRUE(tickUntilStep(door.step));
        EXPECT_GT(m_tutor->street().PostmanX, door.passed);
        EXPECT_LE(m_tutor->street().PostmanX, door.passed + 3);
        // The step at the door has to run once before its slow interval and the standing frame can
        // be seen.
        tick();
        EXPECT_EQ(engine().clock().interval(), 1200) << "the wait at the door";
        // The fake picture marks its top left corner in red, so a red pixel here shows where the
        // frame was drawn.
        EXPECT_EQ(pixel(m_tutor->street().PostmanX, door.road), Red) << "the postman's frame drawn at his place";
    }
    ASSERT_TRUE(tickUntilStep(187));
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_EQ(pixel(443, 80), Black) << "the postman is cleared from the end of the upper road";
}

TEST_F(RamAddressLesson, TheBytesFlightEndsBehindTheDoorAt500MsATick)
{
    start(3);
    // The flight has two legs: across until x is 350, then along y until 260.
    ASSERT_TRUE(tickUntilStep(63));
    EXPECT_EQ(state().SpriteX, 350);
    ASSERT_TRUE(tickUntilStep(64));
    EXPECT_EQ(state().SpriteY, 260);
    EXPECT_EQ(engine().clock().interval(), 500);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "dr.wav");
    ASSERT_TRUE(tickUntilStep(68));
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
}

TEST_F(RamAddressLesson, StopBeforeStep72EndsFullyAndFromThereGoesToTheBugScene)
{
    start(3);
    tick(200);
    // Guards the premise: if 200 ticks ever carried the lesson to step 72, Stop would take the
    // other path and the next check would mislead.
    ASSERT_LT(state().LessonStep, 72);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);

    start(3);
    ASSERT_TRUE(tickUntilStep(74));
    engine().stopSBClick();
    EXPECT_FALSE(state().LessonIdle);
    EXPECT_EQ(state().LessonStep, 192);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    // The file was checked above; with the record cleared, the first play found below must come
    // from the closing scene.
    m_sound.clear();
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    ASSERT_FALSE(m_sound.plays().empty());
    EXPECT_EQ(m_sound.plays().front(), (std::pair<std::string, std::string>{"MediaPlayer1", "bp.wav"}));
    EXPECT_TRUE(m_text.wrote("When you need to access RAM locations, then you must be aware of the"));
}

TEST_F(RamAddressLesson, SkipToInteractiveShowsTheRoofTopsThenTheButtonsAndStopPlaysTheClosingScene)
{
    start(3);
    ASSERT_TRUE(tickUntilStep(10));
    engine().SkipSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 190);
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_TRUE(m_text.wrote("VACANT"));
    EXPECT_FALSE(m_tutor->LButt.shown());
    // Step 190 draws the roof tops and sets the return point; the buttons appear one tick later.
    tick();
    EXPECT_EQ(m_tutor->LButt.top, 360);
    EXPECT_EQ(m_tutor->RButt.top, 360);
    tick(50);
    EXPECT_EQ(state().LessonStep, 191) << "the lesson rests while the user pages";
    m_tutor->RButtClick();
    EXPECT_TRUE(m_text.wrote("PCLATH"));
    EXPECT_EQ(m_tutor->RamView, 1);
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 191) << "no skip from step 190 on";
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 192);
    EXPECT_EQ(m_tutor->LButt.top, kParkedTop);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    // The view the user paged to is forgotten at the full stop, so a later visit starts from view
    // 0 again.
    EXPECT_EQ(m_tutor->RamView, 0);
}

TEST_F(RamAddressLesson, StopDuringADeliveryRestoresTheTickAndPauseFreezesIt)
{
    start(3);
    ASSERT_TRUE(tickUntilStep(116));
    // The slow interval must be in force here, or the return to 100 after Stop would prove
    // nothing.
    ASSERT_EQ(engine().clock().interval(), 1200);
    engine().PauseButtClick();
    tick(10);
    EXPECT_EQ(state().LessonStep, 116);
    // The second press resumes the lesson, so Stop acts on a running delivery.
    engine().PauseButtClick();
    engine().stopSBClick();
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_EQ(state().LessonStep, 192);
}
