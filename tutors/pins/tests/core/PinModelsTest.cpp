/*
 * Checks four small hardware models on their own, with no lesson or picture behind them. Each test
 * sets public fields or calls methods in the order the modelled pin or program would see them,
 * then reads the result straight from the object. The Rb0Program tests pass the line number
 * returned by one call into the next, because the caller keeps the main loop's position, and the
 * interrupt routine is run between two such calls.
 */
#include "tutors/pins/core/PortChange.h"
#include "tutors/pins/core/PullupPin.h"
#include "tutors/pins/core/Rb0Program.h"
#include "tutors/pins/core/Tmr0ClockInput.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kivopins;
using namespace platform::colours;

TEST(Tmr0ClockInput, CountsOnlyTheEdgeT0seSelectsWhileT0csConnectsThePin)
{
    struct Case {
        bool t0cs, t0se;
        int counted; // over two rising and two falling edges
    };
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 2}, Case{true, true, 2}}) {
        SCOPED_TRACE(::testing::Message() << "T0CS " << c.t0cs << " T0SE " << c.t0se);
        Tmr0ClockInput input;
        input.t0cs = c.t0cs;
        input.t0se = c.t0se;
        std::vector<bool> countedOn;
        // The pin starts low, so the first high is already an edge. The six levels rise at
        // positions 0 and 3 and fall at 2 and 4; with T0SE 1 the calls that count are therefore
        // the third and the fifth.
        for (bool high : {true, true, false, true, false, false}) {
            countedOn.push_back(input.drive(high));
        }
        EXPECT_EQ(input.tmr0, c.counted);
        if (c.t0cs) {
            // A level held is no edge; a rising edge counts with T0SE 0, a falling one with T0SE 1.
            EXPECT_EQ(countedOn, (std::vector<bool>{!c.t0se, false, c.t0se, !c.t0se, c.t0se, false}));
        }
    }
}

TEST(Tmr0ClockInput, Tmr0WrapsAfter255)
{
    Tmr0ClockInput input;
    input.t0cs = true;
    input.tmr0 = 255;
    // T0SE keeps its default, under which this first rise counts, so 255 + 1 has to come out as 0.
    input.drive(true);
    EXPECT_EQ(input.tmr0, 0);
}

TEST(Rb0Program, TheMainLoopCountsToTenAndClearsTheCounter)
{
    Rb0Program program;
    int line = 0;
    std::vector<int> counts;
    std::vector<int> ticksPerPass;
    int ticks = 0;
    while (counts.size() < 12) {
        const int executed = line;
        line = program.runMainLine(line);
        ++ticks;
        if (executed == 0 || executed == 4) {
            counts.push_back(program.Counter);
        }
        if (line == 0) {
            ticksPerPass.push_back(ticks);
            ticks = 0;
        }
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1}));
    // CLRF is skipped but on the pass that finds the counter at 10.
    EXPECT_EQ(ticksPerPass, (std::vector<int>{5, 5, 5, 5, 5, 5, 5, 5, 5, 6}));
}

TEST(Rb0Program, TheRoutineTogglesTheLedAndGivesTheMainLoopItsFlagsBack)
{
    Rb0Program program;
    int line = 0;
    while (program.Counter != 10 || line != 3) {
        line = program.runMainLine(line);
    }
    // The interrupt comes between XORWF, which set Z, and BTFSC, which tests it.
    for (int pass = 1; pass <= 2; ++pass) {
        for (int i = 0; i < Rb0Program::kRoutineLines; ++i) {
            program.runRoutineLine(i);
        }
        // The routine flips bit 4 of Data, worth 16, and copies Data to PortB. The LED is lit
        // while that bit is 0.
        EXPECT_EQ(program.Data, pass == 1 ? 16 : 0);
        EXPECT_EQ(program.PortB, program.Data);
        EXPECT_EQ(program.ledLit(), pass == 2);
    }
    EXPECT_EQ(program.runMainLine(line), 4) << "BTFSC sees Z as XORWF left it";
    program.runMainLine(4);
    EXPECT_EQ(program.Counter, 0);
}

TEST(PortChange, AKeyMakesAMismatchThatReadingPortBEndsButOnlySoftwareClearsRbif)
{
    const char* patterns[] = {"0111", "1011", "1101", "1110"};
    // One object serves all four keys, so each round has to end with OLD and NEW at 1111 and the
    // flag clear for the next to start right.
    PortChange change;
    for (int key = 0; key < 4; ++key) {
        SCOPED_TRACE(key);
        change.press(key);
        change.compare();
        EXPECT_EQ(PortChange::digits(change.newBits), patterns[key]);
        EXPECT_EQ(PortChange::digits(change.oldBits), "1111");
        EXPECT_TRUE(change.rbif);
        change.readPort();
        EXPECT_EQ(PortChange::digits(change.oldBits), patterns[key]);
        // The release is a second mismatch: NEW returns to 1111 while OLD still holds the key's
        // pattern. Without another read before the flag is cleared, the next compare would set it
        // again.
        change.release();
        change.compare();
        change.readPort();
        EXPECT_TRUE(change.rbif);
        change.rbif = false;
        change.compare();
        EXPECT_FALSE(change.rbif) << "OLD and NEW both read 1111";
        EXPECT_EQ(PortChange::digits(change.oldBits), "1111");
    }
}

TEST(PullupPin, ThePullupReachesThePinOnlyWithRbpuClearAndThePinAnInput)
{
    // Lime stands for a line at 0, Red for one at 1 and Teal for one that nothing drives. The
    // undriven input has a Teal pin but a Lime input line, so it reads as 0.
    struct Case {
        bool rbpu, input, keyDown;
        platform::Rgb pin, segment, inputLine;
        int level;
    };
    const Case cases[] = {
        {true, false, false, Lime, Teal, Lime, 0}, // an output driving its latch's 0
        {false, false, false, Lime, Red, Lime, 0}, // pull-ups on, but not connected to an output
        {true, true, false, Teal, Teal, Lime, 0},  // an input with nothing driving it
        {false, true, false, Red, Red, Red, 1},    // pulled up
        {false, true, true, Lime, Lime, Lime, 0},  // the key pulls it to ground through the pull-up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "RBPU " << c.rbpu << " input " << c.input << " key " << c.keyDown);
        PullupPin pin{c.rbpu, c.input, c.keyDown};
        EXPECT_EQ(pin.pinLine(), c.pin);
        EXPECT_EQ(pin.pullupSegment(), c.segment);
        EXPECT_EQ(pin.inputLine(), c.inputLine);
        EXPECT_EQ(pin.inputLevel(), c.level);
    }
}
