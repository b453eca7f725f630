/*
 * Plays lesson 8 through the engine and checks what it leaves on the canvas and among the recorded
 * texts. Each test starts the lesson, ticks it to a script step and then reads pixels, text
 * colours, the step, the loop count or the clock's interval. Steps and coordinates follow the
 * lesson script, so a change there has to be matched here.
 */
#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class RomPageLesson : public AddressFixture {
protected:
    // The last colour a text was written in at the place.
    platform::Rgb lastColourAt(int x, int y, const std::string& text) const
    {
        // Equal to none of the colours the tests expect, so a text never written at exactly this
        // place fails the comparison.
        platform::Rgb colour = 0x123456;
        for (const auto& written : m_text.written()) {
            if (written.x == x && written.y == y && written.text == text) {
                colour = written.style.colour;
            }
        }
        return colour;
    }
};

} // namespace

TEST_F(RomPageLesson, TheRomMapShowsTheChipsOneKWordsAndTheirBlinkEndsAsDrawn)
{
    start(8);
    ASSERT_TRUE(tickUntilStep(17));
    EXPECT_EQ(pixel(249, 183), Black); // 0000h-03FFh
    EXPECT_EQ(pixel(249, 300), Green); // 0400h-07FFh
    EXPECT_EQ(pixel(300, 183), Green);
    EXPECT_EQ(pixel(400, 300), Green);
    EXPECT_EQ(pixel(220, 200), Yellow);
    ASSERT_TRUE(tickUntilStep(44));
    EXPECT_EQ(pixel(249, 183), Lime) << "the blink ends on its lime frame";
    ASSERT_TRUE(tickUntilStep(48));
    EXPECT_EQ(pixel(249, 183), Black);
}

TEST_F(RomPageLesson, CountingIgnoresSkipAndEndsOnItsLastValue)
{
    start(8);
    ASSERT_TRUE(tickUntilStep(61));
    engine().NextSBClick();
    // Despite Skip, 49 ticks stay on step 61 and the 50th moves on. LoopCount is then one past the
    // value shown: 10 against 00001001, which is 9.
    tick(49);
    EXPECT_EQ(state().LessonStep, 61);
    tick();
    EXPECT_EQ(state().LessonStep, 62);
    EXPECT_EQ(state().LoopCount, 10);
    EXPECT_TRUE(m_text.wrote("00001001"));
    ASSERT_TRUE(tickUntilStep(82));
    EXPECT_EQ(state().LoopCount, 20);
    EXPECT_EQ(lastColourAt(507, 170, "00010011"), Aqua);
}

TEST_F(RomPageLesson, EachRomPageShowsForThreeSecondsWhateverSkipDoesAndThePcEndsSteady)
{
    start(8);
    ASSERT_TRUE(tickUntilStep(117));
    for (int step = 117; step <= 120; ++step) {
        SCOPED_TRACE(step);
        engine().NextSBClick();
        tick();
        EXPECT_EQ(state().LessonStep, step + 1);
        EXPECT_EQ(engine().clock().interval(), 3000);
        // The markers stand 28 pixels apart: step 117 probes y 121 and step 120 y 205, the pixel
        // that must be black one tick later.
        EXPECT_EQ(pixel(240, 116 + 28 * (step - 117) + 5), Lime);
    }
    tick();
    EXPECT_EQ(engine().clock().interval(), 100);
    EXPECT_EQ(pixel(240, 205), Black);
    EXPECT_EQ(lastColourAt(487, 299, "0000000010011"), Teal);
    EXPECT_EQ(lastColourAt(507, 170, "00010011"), Teal);
    EXPECT_EQ(lastColourAt(120, 300, "00"), Teal);
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(RomPageLesson, StopDuringAPageEndsTheLessonAtOnceAt100Ms)
{
    start(8);
    ASSERT_TRUE(tickUntilStep(119));
    // The page has slowed the clock to 3000 ms, so Stop itself must restore 100 ms, with no tick
    // after it.
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(engine().clock().interval(), 100);
}
