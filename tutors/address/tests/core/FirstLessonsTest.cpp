#include "AddressFixture.h"

#include <algorithm>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class FirstLessons : public AddressFixture {};

} // namespace

TEST_F(FirstLessons, IntroductionNarratesItsSubjectsInOrderAndEnds)
{
    start(1);
    const int ticks = playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(state().LessonStep, 0);
    const std::vector<std::string> expected{
        "This tutorial takes a look at the addressing modes that are available in the 16F84.",
        "We look at both types of RAM Addressing.",
        "These types are Direct",
        "and Indirect.",
        "We see how the PCLATH register",
        "and the PCL register",
        "are linked to the Program Counter.",
        "We also look at ROM Addressing and some instructions which affect the PC.",
        "These include the GOTO and the CALL instructions."};
    EXPECT_EQ(narration(), expected);
    // The 10 ticks of Start, the script's delays, a tick for each of its 18 acts and one for its stop.
    const int delays = 20 + 60 + 40 + 10 + 40 + 20 + 30 + 20 + 20 + 40 + 20 + 30 + 20 + 40 + 20 + 20 + 60 + 60;
    EXPECT_EQ(ticks, 10 + delays + 18 + 1);
    const std::vector<std::string>& pictures = m_pictures.requested();
    for (const char* name : {"house", "one", "four", "tofsr", "pclath", "pcl", "pc", "chain"}) {
        EXPECT_NE(std::find(pictures.begin(), pictures.end(), name), pictures.end()) << name;
    }
}

TEST_F(FirstLessons, RamPageShowsItsLinesExactlyAsWritten)
{
    start(2);
    playToEnd();
    const std::vector<std::string> lines = narration();
    for (const char* line :
         {"These are the values of RP0 and RB1 needed to select each page.",
          "The 16F84 has the capacity to access 256 bytes of Randon Access Memory.",
          "As RAM Pages 2 and 3 do not exist in the 16F84, the RB1 bit is not used.",
          "As RAM Pages 2 and 3 do not exist in the 16F84, the IRP bit is not used.", "Finally, this is RAM Page 3."}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    }
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("RAM Page 2.")), 2);
    EXPECT_EQ(state().LoopCount, 0);
    EXPECT_FALSE(state().InLoop);
}

// The map's black pages, its green unimplemented parts and bars, and the outlines left yellow at the end.
TEST_F(FirstLessons, RamPageEndsWithTheRamMapAsItWasDrawn)
{
    start(2);
    playToEnd();
    EXPECT_EQ(pixel(249, 295), Green); // page 0, 50h-7Fh
    EXPECT_EQ(pixel(288, 295), Green); // page 1, D0h-FFh
    EXPECT_EQ(pixel(249, 131), Green); // the bar at the top of page 0
    EXPECT_EQ(pixel(288, 131), Green);
    EXPECT_EQ(pixel(249, 200), Black); // page 0's registers
    EXPECT_EQ(pixel(288, 200), Black);
    EXPECT_EQ(pixel(330, 200), Green); // pages 2 and 3 are not on the chip
    EXPECT_EQ(pixel(400, 200), Green);
    EXPECT_EQ(pixel(245, 375), Green); // the legend square
    for (int x : {220, 271, 322, 373}) {
        EXPECT_EQ(pixel(x, 250), Yellow) << x;
    }
}

TEST_F(FirstLessons, BlinkLoopDrawsTenFramesFiveTicksApartEndingOnTheEvenOne)
{
    start(2);
    ASSERT_TRUE(tickUntilStep(61)); // loop A, after its line's wait
    EXPECT_TRUE(state().InLoop);
    EXPECT_EQ(state().LoopCount, 10);
    tick(4);
    EXPECT_EQ(state().LoopCount, 10);
    tick();
    EXPECT_EQ(state().LoopCount, 9);
    EXPECT_EQ(pixel(322, 200), Red); // odd frame: pages 0 and 1 outlined red
    tick(45);
    EXPECT_EQ(state().LoopCount, 0);
    EXPECT_FALSE(state().InLoop);
    EXPECT_EQ(state().LessonStep, 62);
    EXPECT_EQ(pixel(322, 200), Yellow);
}

TEST_F(FirstLessons, SkipBeforeABlinkLoopEndsTheWaitAndDrawsOnlyTheLastFrame)
{
    start(2);
    ASSERT_TRUE(tickUntilStep(60)); // the 60-tick wait of the line that opens loop A
    tick();
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 61);
    tick(4);
    EXPECT_EQ(state().LessonStep, 61);
    tick();
    EXPECT_EQ(state().LessonStep, 62);
    EXPECT_FALSE(state().InLoop);
    EXPECT_EQ(pixel(322, 200), Yellow);
}

TEST_F(FirstLessons, PauseInABlinkLoopFreezesItsPace)
{
    start(2);
    ASSERT_TRUE(tickUntilStep(61));
    tick(3);
    engine().PauseButtClick();
    tick(20);
    EXPECT_EQ(state().LoopCount, 10);
    engine().PauseButtClick();
    tick(2);
    EXPECT_EQ(state().LoopCount, 9);
}

TEST_F(FirstLessons, LoopBFlashesTheUnimplementedRamAndEndsLimeUntilTheNextSceneTurnsItGreen)
{
    start(2);
    ASSERT_TRUE(tickUntilStep(67));
    tick(5); // the first frame is odd: lime turns green, and the areas are green already
    EXPECT_EQ(pixel(249, 295), Green);
    tick(5);
    EXPECT_EQ(pixel(249, 295), Lime);
    EXPECT_EQ(pixel(288, 131), Lime);
    ASSERT_TRUE(tickUntilStep(68));
    EXPECT_EQ(pixel(249, 295), Lime);
    ASSERT_TRUE(tickUntilStep(74));
    EXPECT_EQ(pixel(249, 295), Green);
    EXPECT_EQ(pixel(288, 131), Green);
}

TEST_F(FirstLessons, StopEndsEitherLessonFully)
{
    for (int lessonNo : {1, 2}) {
        SCOPED_TRACE(lessonNo);
        start(lessonNo);
        tick(100);
        engine().stopSBClick();
        EXPECT_TRUE(state().LessonIdle);
        EXPECT_EQ(state().LessonStep, 0);
        EXPECT_FALSE(engine().clock().enabled());
    }
}
