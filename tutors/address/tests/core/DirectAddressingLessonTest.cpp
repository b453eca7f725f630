/*
 * Plays lesson 4 tick by tick and checks its narration, the RP0 digit's move and the ways to cut
 * it short: Stop leads to the bug scene at step 140, which then plays to the lesson's end, and
 * Skip to Interactive changes nothing.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {
class DirectAddressingLesson : public AddressFixture {};
} // namespace

TEST_F(DirectAddressingLesson, PlaysThroughItsOwnStopIntoTheBugSceneAndEnds)
{
    start(4);
    tick(12);
    EXPECT_TRUE(state().ReturnPoint) << "set at step 1";
    ASSERT_TRUE(tickUntilStep(140));
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    for (const char* line :
         {"RAM Address 5 = PortA.",
          "The way that the 16F84 does this, is to use the RP0 bit as the 8th bit of address data.",
          "When you need to Directly Access RAM locations, then you must be aware of the", "STATUS RP0 bit."}) {
        EXPECT_TRUE(m_text.wrote(line)) << line;
    }
    // 133 = 128 + 5: RP0 set as the eighth bit in front of PortA's address.
    EXPECT_TRUE(m_text.wrote("Address = 133"));
}

TEST_F(DirectAddressingLesson, TheRp0DigitLandsInFrontOfTheSevenAddressBits)
{
    start(4);
    ASSERT_TRUE(tickUntilStep(102));
    EXPECT_EQ(state().SpriteX, 524);
    EXPECT_EQ(state().SpriteY, 354);
    ASSERT_TRUE(tickUntilStep(104));
    EXPECT_EQ(state().SpriteX, 241);
    EXPECT_EQ(state().SpriteY, 329);
}

TEST_F(DirectAddressingLesson, StopDuringTheDataBusMoveGoesToTheBugSceneAt100Ms)
{
    start(4);
    ASSERT_TRUE(tickUntilStep(65));
    ASSERT_EQ(engine().clock().interval(), 500);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 140);
    // The data bus move runs at 500 ms a tick; Stop has to bring the clock back to 100, or the bug
    // scene would play five times slower.
    EXPECT_EQ(engine().clock().interval(), 100);
    tick();
    EXPECT_EQ(pixel(350, 260), Black) << "the clear screen takes the sprite's last copy";
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(DirectAddressingLesson, SkipBeforeTheSignLoopEndsWithTheSignShownAndSkipToInteractiveDoesNothing)
{
    start(4);
    ASSERT_TRUE(tickUntilStep(111));
    engine().SkipSBClick();
    EXPECT_EQ(state().LessonStep, 111);
    // SkipSBClick left the step alone; NextSBClick ends the wait, and the loop then takes five
    // ticks for its single last frame instead of playing all of them.
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 112);
    tick(5);
    EXPECT_EQ(state().LessonStep, 113);
    EXPECT_EQ(pixel(30, 70), Red) << "the street sign drawn by the last (even) frame";
}
