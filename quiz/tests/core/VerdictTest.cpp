/*
 * Fixes the rounding of the score and the limits that turn a percentage into a verdict, spoken
 * through a wave file or written as text. Both forms are checked against one table, so their
 * limits cannot drift apart unnoticed.
 */
#include "quiz/core/Verdict.h"

#include <gtest/gtest.h>

using namespace kivoask;

TEST(Verdict, PercentIsTheExactWholeQuotient)
{
    EXPECT_EQ(CalcPercent(29, 100), 29); // a division first would give 28
    EXPECT_EQ(CalcPercent(7, 20), 35);
    EXPECT_EQ(CalcPercent(0, 20), 0);
    EXPECT_EQ(CalcPercent(20, 20), 100);
    // 24800 / 249 is about 99.6 and is cut to 99, so one wrong answer already rules out 100.
    EXPECT_EQ(CalcPercent(248, 249), 99);
    EXPECT_EQ(CalcPercent(1, 249), 0);
}

TEST(Verdict, ThresholdsGiveTheSameVerdictSpokenAndWritten)
{
    struct Case {
        int percent;
        const char* wave;
        const char* text;
    };
    // The rows take the percentages on both sides of each limit, such as 9 and 10 or 49 and 50.
    const Case cases[] = {
        {0, "a.wav", "That was not a very good result. "},
        {1, "b.wav", "Perhaps a little more study on the PIC would help. "},
        {9, "b.wav", "Perhaps a little more study on the PIC would help. "},
        {10, "c.wav", "Good, but a bit more study. OK. "},
        {49, "c.wav", "Good, but a bit more study. OK. "},
        {50, "d.wav", "Thats it.  Now you are getting the hang of it. "},
        {79, "d.wav", "Thats it.  Now you are getting the hang of it. "},
        {80, "e.wav", "You know the PIC very well. "},
        {98, "e.wav", "You know the PIC very well. "},
        {99, "f.wav", "What an excellent result. "},
        {100, "f.wav", "What an excellent result. "},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.percent);
        EXPECT_EQ(verdictWave(t.percent), t.wave);
        EXPECT_EQ(WriteResult(t.percent), t.text);
    }
}
