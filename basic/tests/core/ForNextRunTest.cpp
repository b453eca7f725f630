// For and Next loops compiled, assembled by gpasm and run on simrun and gpsim: how many passes each loop makes and
// where its counter stops, against the rule in C++ (the body runs once at least; the loop ends at the limit, or
// before a step that would pass it).
#include "LingoTools.h"
#include "basic/core/Translation.h"

#include <gtest/gtest.h>

namespace {

// step is a size without sign; up gives the direction.
struct Loop {
    int start;
    int limit;
    int step;
    bool up;
};

// last is the counter's value in the final pass, not the one a further step would give.
struct Outcome {
    int passes;
    int last;
};

// 1 to 10 step 2 passes with 1, 3, 5, 7 and 9; then 1 is left, less than the step, so the result
// is 5 passes and last 9. 5 to 3 going up has a distance of -2 and gives one pass.
Outcome model(const Loop& loop)
{
    long value = loop.start;
    Outcome outcome{0, 0};
    for (;;) {
        ++outcome.passes;
        outcome.last = static_cast<int>(value);
        const long distance = loop.up ? loop.limit - value : value - loop.limit;
        // Tested before the counter moves, so the value does not go past the limit: 65000 to 65535
        // step 1000 stops at 65000 instead of going to 66000, which 16 bits cannot hold.
        if (distance <= 0 || distance < loop.step) {
            return outcome;
        }
        value += loop.up ? loop.step : -loop.step;
    }
}

std::string forLine(const std::string& counter, const Loop& loop)
{
    return "for " + counter + " = " + std::to_string(loop.start) + " to " + std::to_string(loop.limit) + " step " +
           (loop.up ? "" : "- ") + std::to_string(loop.step);
}

using ForNextRun = lingotest::RunTest;

TEST_F(ForNextRun, LoopsThatHitAndMissTheLimitUpAndDown)
{
    const Loop byteLoops[] = {{1, 10, 1, true},  {1, 10, 2, true},  {250, 255, 10, true},
                              {10, 0, 2, false}, {10, 1, 4, false}, {5, 3, 1, true}};
    // 0 to 65535 step 0x8000 has 32767 left in its second pass, one short of the step, so it stops
    // at 0x8000.
    const Loop wordLoops[] = {{1000, 10, 300, false},         {0, 300, 1, true},
                              {65000, 65535, 1000, true},     {0, 65535, 0x8000, true},
                              {0x00F0, 0xFF00, 0x7F00, true}, {0xFFFF, 0xFF00, 0x80, false}};
    std::vector<std::string> lines;
    // The registers must not overlap, since the results are read after the whole program. Byte
    // loops take b0 to b11, word loops count in w6 to w11, which are b12 to b23, and tally in b30
    // to b35; the nested loops use b24, b25 and b36 to b39.
    for (std::size_t i = 0; i < std::size(byteLoops); ++i) {
        const std::string counter = "b" + std::to_string(2 * i);
        const std::string count = "b" + std::to_string(2 * i + 1);
        lines.push_back(count + " = 0");
        lines.push_back(forLine(counter, byteLoops[i]));
        lines.push_back("    " + count + " = " + count + " + 1");
        lines.push_back("next " + counter);
    }
    for (std::size_t i = 0; i < std::size(wordLoops); ++i) {
        const std::string counter = "w" + std::to_string(6 + i);
        const std::string count = "b" + std::to_string(30 + i);
        lines.push_back(count + " = 0");
        lines.push_back(forLine(counter, wordLoops[i]));
        lines.push_back("    " + count + " = " + count + " + 1");
        lines.push_back("next");
    }
    // Variable limit and step, nested inside a byte loop: the inner loop runs three times over.
    lines.insert(lines.end(), {"b36 = 20 : w12 = 7 : b39 = 0", "for b37 = 1 to 3", "for b38 = 0 to b36 step w12",
                               "b39 = b39 + 1", "next", "next", "end"});
    const auto [ours, gpsim] = lingotest::compileAndRun(folder, "loops", lines);
    ASSERT_TRUE(ours && gpsim);
    for (const simtest::ChipState* state : {&*ours, &*gpsim}) {
        SCOPED_TRACE(state == &*ours ? "simrun" : "gpsim");
        for (std::size_t i = 0; i < std::size(byteLoops); ++i) {
            const Outcome expected = model(byteLoops[i]);
            SCOPED_TRACE(forLine("b", byteLoops[i]));
            EXPECT_EQ(state->ram[2 * i + 1], expected.passes & 0xFF);
            EXPECT_EQ(state->ram[2 * i], expected.last);
        }
        for (std::size_t i = 0; i < std::size(wordLoops); ++i) {
            const Outcome expected = model(wordLoops[i]);
            SCOPED_TRACE(forLine("w", wordLoops[i]));
            // The tally is one byte: 0 to 300 makes 301 passes and leaves 301 - 256 = 45.
            EXPECT_EQ(state->ram[30 + i], expected.passes & 0xFF);
            EXPECT_EQ(state->ram[12 + 2 * i] | state->ram[13 + 2 * i] << 8, expected.last);
        }
        // The inner loop passes with 0, 7 and 14, so b39 ends at 3 * 3 = 9.
        EXPECT_EQ(state->ram[39], 3 * model({0, 20, 7, true}).passes);
    }
}

TEST(ForNext, EveryNextNeedsItsForAndEveryForItsNext)
{
    const kivolingo::Translation noFor = kivolingo::translate({"b1 = 1", "next"}, {}, 0);
    EXPECT_EQ(noFor.outcome, kivolingo::Translation::Outcome::GenerateError);
    EXPECT_EQ(noFor.error, "[Next] found with no matching [For].");
    // Lines count from 0, so 1 is the line with next.
    EXPECT_EQ(noFor.errorLine, 1);
    const kivolingo::Translation noNext = kivolingo::translate({"for b1 = 1 to 5", "b2 = 1"}, {}, 0);
    EXPECT_EQ(noNext.outcome, kivolingo::Translation::Outcome::OpenFor);
    EXPECT_EQ(noNext.error, "[For] instruction with no matching [Next].");
}

} // namespace
