/*
 * Plays lesson 10, where values are added to PCL and the results are cut to eight bits. Random
 * values and sums come first, then four additions the user steps through with OK, in which PCLATH
 * supplies the upper bits of the PC, and last a map that lights 32 pages one after another. The
 * tests read the results back from the recorded texts and from single pixels. Stop before the OK
 * part ends the lesson, while from the map it leads to the closing part at step 170.
 */
#include "AddressFixture.h"

#include "tutors/engine/core/TutorNumbers.h"

#include <regex>

using namespace kivoaddress;
using namespace kivoaddress::testing;
using namespace platform::colours;

namespace {

class ModifyPclLesson : public AddressFixture {
protected:
    // Returns the texts in the order they were written, which the check of one sum against the
    // last relies on. A pattern may match any part of a text unless it is anchored.
    std::vector<std::string> textsMatching(const std::regex& pattern) const
    {
        std::vector<std::string> texts;
        for (const auto& written : m_text.written()) {
            if (std::regex_search(written.text, pattern)) {
                texts.push_back(written.text);
            }
        }
        return texts;
    }
};

} // namespace

TEST_F(ModifyPclLesson, FiveRandomValuesAndFiveSumsEachCutToEightBits)
{
    start(10);
    ASSERT_TRUE(tickUntilStep(63));
    // Both spaces after PCL belong to the pattern; the sums of the OK part are written with one
    // space and would not match.
    const std::regex sum(R"(New PCL  \((\d+) \+ (\d+)\) = (\d+))");
    const std::vector<std::string> sums = textsMatching(sum);
    ASSERT_EQ(sums.size(), 5u);
    // The first sum has no predecessor, and -1 marks that because a sum cut to eight bits cannot
    // be negative.
    int previous = -1;
    for (const std::string& text : sums) {
        SCOPED_TRACE(text);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(text, m, sum));
        const int old = std::stoi(m[1]);
        const int added = std::stoi(m[2]);
        // The carry out of bit 7 is lost: 200 + 100 would show 44, not 300.
        EXPECT_EQ(std::stoi(m[3]), (old + added) % 256);
        EXPECT_LT(added, 255);
        if (previous >= 0) {
            EXPECT_EQ(old, previous) << "each sum starts from the last";
        }
        previous = std::stoi(m[3]);
    }
    EXPECT_EQ(textsMatching(std::regex("^PC = \\d+")).size(), 5u) << "the five random values";
    EXPECT_EQ(lastTextAt(87, 160), tutors::DecToBinary(std::to_string(previous), 8));
}

TEST_F(ModifyPclLesson, SkipDoesNotHurryTheRandomValues)
{
    start(10);
    ASSERT_TRUE(tickUntilStep(49));
    int ticks = 0;
    // Skip is pressed before each tick. If it shortened the waits, the step would end well before
    // the 201 ticks expected below; the limit of 1000 keeps a stuck step from looping on.
    for (; ticks < 1000 && state().LessonStep == 49; ++ticks) {
        engine().NextSBClick();
        tick();
    }
    EXPECT_EQ(ticks, 4 * 50 + 1);
}

// PCLATH 25, 3, 16, 2 with 45, 255, 88, 145 added to PCL from 125: the PC is PCLATH bits 1-0 with the new PCL.
TEST_F(ModifyPclLesson, TheOkPartAddsFourValuesWithFourPclathValues)
{
    start(10);
    ASSERT_TRUE(tickUntilStep(126));
    EXPECT_TRUE(m_tutor->OKButt.shown());
    EXPECT_TRUE(state().ReturnPoint);
    struct Pass {
        const char* pclath;
        const char* sum;
        const char* pc;
        int page;
    };
    // The passes build on each other, as PCL starts at 125 and carries over. In the second, 170 +
    // 255 = 425 is cut to 169, and PCLATH 00011 gives page 3, so PC = 3 * 256 + 169 = 937. In the
    // first, bits 1-0 of 11001 are 01, so PC = 256 + 170 = 426.
    const Pass passes[] = {
        {"11001", "New PCL (45 + 125) = 170", "PC = 426", 1},
        {"00011", "New PCL (255 + 170) = 169", "PC = 937", 3},
        {"10000", "New PCL (88 + 169) = 1", "PC = 1", 0},
        {"00010", "New PCL (145 + 1) = 146", "PC = 658", 2},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.pc);
        ASSERT_TRUE(okUntilStep(131));
        EXPECT_EQ(lastTextAt(150, 175), p.sum);
        m_tutor->OKButtClick();
        EXPECT_FALSE(m_tutor->OKButt.enabled) << "disabled until the move is over";
        // This second press falls on a disabled button and must change nothing: the step is 132,
        // one past 131, and not 133.
        m_tutor->OKButtClick();
        EXPECT_EQ(state().LessonStep, 132);
        ASSERT_TRUE(tickUntilStep(139));
        EXPECT_EQ(lastTextAt(177, 289), p.pclath) << "PCLATH into PC bits 12-8";
        EXPECT_EQ(lastTextAt(200, 240), p.pc);
        // Checking all four cells also catches a page left lit from the previous pass.
        for (int page = 0; page < 4; ++page) {
            EXPECT_EQ(pixel(360, 120 + 28 * page), page == p.page ? Lime : Black) << "page " << page;
        }
    }
    ASSERT_TRUE(okUntilStep(143));
    EXPECT_FALSE(m_tutor->OKButt.shown());
}

// After the OK part: the 32 pages five PCLATH bits could select, then the 4 the 16F84 reaches, then the closing
// part with "bp.wav", as a Stop would lead to.
TEST_F(ModifyPclLesson, TheMapRunsLightEveryPageThenTheClosingPartEndsTheLesson)
{
    start(10);
    ASSERT_TRUE(okUntilStep(148));
    int lit = 0;
    for (int n = 0; n < 32; ++n) {
        ASSERT_TRUE(tickUntilStep(149));
        // The map fills columns of eight, 51 pixels apart with rows of 28. Page 9 is in column 1,
        // row 1, so the point looked at is x = 412, y = 144, inside its cell.
        const int x = 341 + 51 * (n / 8) + 20;
        const int y = 28 * (n % 8) + 106 + 10;
        lit += pixel(x, y) == Lime;
        ASSERT_TRUE(tickUntilStep(151));
        // Once its turn is over, a cell above page 3 stays green, while pages 0 to 3 go back to
        // black.
        EXPECT_EQ(pixel(x, y), n > 3 ? Green : Black) << n;
        tick();
    }
    EXPECT_EQ(lit, 32);
    EXPECT_EQ(lastTextAt(177, 289), "11111");
    ASSERT_TRUE(tickUntilStep(170));
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    EXPECT_EQ(lastTextAt(201, 289), "11") << "page 31 is page 3 to the 16F84";
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_TRUE(narrated("If you change the PCL value, make sure that you have the correct PCLATH bits set."));
    EXPECT_TRUE(narrated("If you do not, you will have problems with your program."));
}

TEST_F(ModifyPclLesson, StopEndsTheLessonBeforeThePclathPartAndGoesToTheClosingPartFromIt)
{
    start(10);
    ASSERT_TRUE(tickUntilStep(88));
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);

    start(10);
    ASSERT_TRUE(okUntilStep(149));
    engine().NextSBClick();
    tick();
    EXPECT_EQ(state().LessonStep, 150) << "Skip shortens the cell's wait";
    engine().stopSBClick();
    EXPECT_EQ(state().LessonStep, 170);
    EXPECT_FALSE(m_tutor->OKButt.shown());
    playToEnd();
    EXPECT_TRUE(state().LessonIdle);
}
