/*
 * Pins down how typed option text becomes usable numbers: raiseToMinimums rewrites four text boxes
 * in place, and boxValue turns one text into an int.
 */
#include "bench/core/BenchOptions.h"

#include <gtest/gtest.h>

using namespace kivobench;

namespace {

TEST(BenchOptions, BoxesBelowTheirMinimumOrNotNumbersTakeTheMinimum)
{
    struct Case {
        std::string typed;
        std::string step, window;
    };
    // All four boxes get the same text, but the step minimum is 500 and the others' is 200, so
    // "250" becomes "500" in one and stays in three.
    const Case cases[] = {
        {"12", "500", "200"},
        {"150", "500", "200"},
        {"250", "500", "250"},
        {"", "500", "200"},
        {"1e3", "500", "200"},
        {"-300", "500", "200"},
        {"0600", "0600", "0600"},
        {"9999999", "9999999", "9999999"},
        {"99999999999999999999", "99999999999999999999", "99999999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        BenchOptions options;
        options.stepDelay = options.logicWindow = options.mark = options.space = c.typed;
        raiseToMinimums(options);
        EXPECT_EQ(options.stepDelay, c.step);
        EXPECT_EQ(options.logicWindow, c.window);
        EXPECT_EQ(options.mark, c.window);
        EXPECT_EQ(options.space, c.window);
    }
}

TEST(BenchOptions, BoxValuesAreWholeNumbersOrTheMinimum)
{
    EXPECT_EQ(boxValue("1000", 200), 1000);
    EXPECT_EQ(boxValue("", 200), 200);
    EXPECT_EQ(boxValue("12ab", 200), 200);
    // Fourteen nines overflow an int, so the value is capped.
    EXPECT_EQ(boxValue("99999999999999", 200), 1000000000);
}

} // namespace
