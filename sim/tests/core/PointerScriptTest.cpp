/*
 * Drives PointerScript by hand and checks the blinking it plays from start positions 1, 2, 4, 8,
 * 21, 25 and 26. start() picks the position, tick() advances one phase with the current sum, and
 * running() turns false once the script has run out.
 */
#include "sim/core/PointerScript.h"

#include <gtest/gtest.h>

using namespace kivosim;

TEST(PointerScript, PairsBlinkEightTimesAndEndWithThePatternShown)
{
    struct Case {
        int start;
        const char* pattern;
        int ticks; // until the timer stops
        int after;
    };
    const Case cases[] = {
        {1, "00000000", 15, 2}, // starts at its writing position
        {2, "00000100", 16, 4},
        {4, "00000001", 16, 6},
        {21, "00000101", 16, 23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        PointerScript script;
        script.start(c.start);
        int ticks = 0;
        // The cap of 100 turns a script that never stops into a failed count instead of a hang.
        while (script.running() && ticks < 100) {
            script.tick(0);
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticks);
        EXPECT_EQ(script.overlay(), c.pattern);
        EXPECT_TRUE(script.erased().empty());
        EXPECT_EQ(script.PointerStep(), c.after);
    }
}

TEST(PointerScript, ResultBlinksTheFullSumThenShowsItModulo256InYellow)
{
    PointerScript script;
    script.start(8);
    // The first tick is a blank phase and the second shows the full sum. The last shows 300 - 256
    // = 44.
    script.tick(300);
    EXPECT_EQ(script.resultText(), "");
    script.tick(300);
    EXPECT_EQ(script.resultText(), "300");
    int ticks = 2;
    while (script.running()) {
        script.tick(300);
        ++ticks;
    }
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(script.resultText(), "44");
    EXPECT_TRUE(script.resultYellow());
    script.start(8); // another try blinks in the fresh colour again
    EXPECT_FALSE(script.resultYellow());
}

TEST(PointerScript, StackAndPcPanelsBlinkEightTimesEndingWhite)
{
    for (int position : {25, 26}) {
        PointerScript script;
        script.start(position);
        script.tick(0);
        EXPECT_NE(position == 25 ? script.stackColour() : script.pcColour(), PointerScript::PanelColour::White);
        // One tick has already been played above, so this loop brings the total to eight.
        for (int i = 1; i < 8; ++i) {
            script.tick(0);
        }
        EXPECT_FALSE(script.running());
        EXPECT_EQ(script.stackColour(), PointerScript::PanelColour::White);
        EXPECT_EQ(script.pcColour(), PointerScript::PanelColour::White);
        EXPECT_EQ(script.PointerStep(), position);
    }
}
