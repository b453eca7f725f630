/*
 * Runs lesson 9 through its two stepped listings, GOTO at step 82 and CALL at step 153, each moved
 * on by OK presses. Stop works in two stages: in the GOTO part it jumps to step 140, which leads
 * to the CALL listing, and there a second Stop ends the lesson. The checks read the last text
 * drawn at fixed screen positions, so the expected strings include the trailing blanks the lesson
 * writes.
 */
#include "AddressFixture.h"

#include "platform/core/Random.h"

#include <set>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class GotoCallLesson : public AddressFixture {
protected:
    // Lesson 9 played to its GOTO listing, waiting for the first OK.
    void toTheGotoListing()
    {
        start(9);
        ASSERT_TRUE(tickUntilStep(82));
    }

    std::string newPcLine() const { return lastTextAt(331, 341); }
};

} // namespace

TEST_F(GotoCallLesson, WithoutInputItWaitsAtEachListingAndTheSecondStopEnds)
{
    toTheGotoListing();
    EXPECT_TRUE(m_tutor->OKButt.shown());
    EXPECT_TRUE(state().ReturnPoint);
    EXPECT_EQ(m_tutor->ok.press, OkPress::Advance);
    for (const char* line : {"In this module we look at the GOTO and CALL instructions.",
                             "There are 11 bits included with each instruction for the new ROM Address.",
                             "That means only 10 bits of information are needed for a GOTO or CALL instruction.",
                             "You can see each line of code has it's own ROM address.",
                             "You can use this OK button to execute each instruction. Press Stop to finish."}) {
        EXPECT_TRUE(narrated(line)) << line;
    }
    EXPECT_EQ(lastTextAt(400, 150), "Count = 34");
    // No input for 300 ticks must leave the step as it is: the listing does not move on with time.
    tick(300);
    EXPECT_EQ(state().LessonStep, 82);

    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 140);
    EXPECT_FALSE(state().LessonIdle);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav") << "this lesson's Stop keeps the narration cue";
    EXPECT_FALSE(m_tutor->OKButt.shown());
    ASSERT_TRUE(tickUntilStep(153));
    EXPECT_TRUE(m_tutor->OKButt.shown());
    EXPECT_EQ(lastTextAt(400, 150), "Count = 85");
    tick(300);
    EXPECT_EQ(state().LessonStep, 153);
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
}

// Count runs 1, 2, 3: at 3 BTFSS skips and GOTO Start runs; otherwise GOTO Loop. The PCLATH bits the GOTO takes
// are drawn anew each time and never change the new PC address.
TEST_F(GotoCallLesson, TheGotoLoopCountsToThreeAndTheNewPcIgnoresThePclathBits)
{
    // A fixed seed makes the drawn PCLATH bits the same on each run; the check below for more than
    // one pattern depends on it.
    platform::Random::program().seed(9);
    toTheGotoListing();
    struct Pass {
        int count;
        std::string newPc;
    };
    std::vector<Pass> passes;
    std::set<std::string> pclathBits;
    // Nine jumps are three rounds of counts 1, 2, 3. At step 126 the new PC address is on show;
    // the press and tick at the end of the loop take the lesson past it, so the next wait finds
    // the following jump.
    for (int jump = 0; jump < 9; ++jump) {
        ASSERT_TRUE(okUntilStep(126));
        passes.push_back({m_tutor->values().CountValue, newPcLine()});
        pclathBits.insert(m_tutor->values().pclathBits);
        EXPECT_EQ(lastTextAt(167, 339), m_tutor->values().pclathBits) << "PC bits 12-11";
        m_tutor->OKButtClick();
        tick();
    }
    for (std::size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE(i);
        const int count = static_cast<int>(i % 3) + 1;
        EXPECT_EQ(passes[i].count, count);
        EXPECT_EQ(passes[i].newPc, count == 3 ? "New PC Address = 0  " : "New PC Address = 1  ");
    }
    EXPECT_GT(pclathBits.size(), 1u);
    EXPECT_TRUE(narrated("Status Z = 1 therefore Count = 3, skip next instruction."));
    EXPECT_TRUE(narrated("Status Z = 0 therefore Count is not equal to 3."));
    EXPECT_EQ(lastTextAt(400, 130), "STATUS 00011100") << "CLRF Count sets Z";
}

TEST_F(GotoCallLesson, QuickPressesOfOkStepOnceUntilTheStepEnablesItAgain)
{
    toTheGotoListing();
    m_tutor->OKButtClick();
    // The first press disables OK, so the next two are lost and the lesson stands at 83, not 85.
    m_tutor->OKButtClick();
    m_tutor->OKButtClick();
    EXPECT_EQ(state().LessonStep, 83);
    EXPECT_FALSE(m_tutor->OKButt.enabled);
    ASSERT_TRUE(tickUntilStep(86));
    EXPECT_TRUE(m_tutor->OKButt.enabled);
    EXPECT_EQ(lastTextAt(400, 150), "Count = 0  ");
    EXPECT_EQ(lastColourAt(480, 200), Silver) << "CLRF Count is the current line";
}

TEST_F(GotoCallLesson, TheCallListingCountsOnFrom85AndWrapsAfter255)
{
    toTheGotoListing();
    engine().stopSBClick();
    ASSERT_TRUE(tickUntilStep(153));
    ASSERT_TRUE(okUntilStep(181));
    EXPECT_EQ(lastTextAt(400, 150), "Count = 86     ");
    ASSERT_TRUE(okUntilStep(189));
    EXPECT_EQ(newPcLine(), "New PC Address = 2     ") << "RETURN to the address after the CALL";
    ASSERT_TRUE(okUntilStep(153));
    EXPECT_EQ(newPcLine(), "New PC Address = 0  ") << "GOTO Start";
    // Writing 254 straight into the state brings the wrap within two calls: 254 + 1 = 255, then
    // 255 + 1 = 256, which eight bits hold as 0.
    m_tutor->values().CountValue = 254;
    ASSERT_TRUE(okUntilStep(175));
    EXPECT_EQ(newPcLine(), "New PC Address = 256  ") << "CALL Plus";
    ASSERT_TRUE(okUntilStep(181));
    EXPECT_EQ(lastTextAt(400, 150), "Count = 255     ");
    // Step 182 comes first, so that the wait for 181 means the next increment and not the one just
    // checked.
    ASSERT_TRUE(okUntilStep(182));
    ASSERT_TRUE(okUntilStep(181));
    EXPECT_EQ(lastTextAt(400, 150), "Count = 0     ") << "Count is an 8-bit register";
}

TEST_F(GotoCallLesson, StopDuringAnAddressMoveJumpsToTheCallPartAndLeavesTheMovingTextWhereItWas)
{
    toTheGotoListing();
    ASSERT_TRUE(okUntilStep(124));
    tick(3);
    const int x = state().SpriteX;
    const int y = state().SpriteY;
    // The position and pixels are taken before Stop, as the sprite's state may change after it;
    // five ticks of the next part must not touch this 90 by 13 area.
    const platform::Raster moving = engine().canvas().copy(x, y, 90, 13);
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 140);
    tick(5);
    const platform::Raster after = engine().canvas().copy(x, y, 90, 13);
    for (int py = 0; py < 13; ++py) {
        for (int px = 0; px < 90; ++px) {
            ASSERT_EQ(after.pixel(px, py), moving.pixel(px, py)) << px << "," << py;
        }
    }
}
