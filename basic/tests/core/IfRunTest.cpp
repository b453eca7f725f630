// If statements compiled, assembled by gpasm and run on simrun and gpsim: every comparison over grids of byte
// and word values (high bytes of FFh included) for every pair of operand kinds, and chains of and/or, against C++.
#include "LingoTools.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The values sit at the edges: 127 and 128 differ in the top bit, so a signed comparison would
// order them wrongly.
constexpr int kBytes[] = {0, 1, 127, 128, 254, 255};
// Pairs are picked to separate the two bytes: 0xFF00 and 0xFF01 differ only in the low byte, 0 and
// 256 only in the high byte, and 255 against 256 has the larger low byte in the smaller word.
constexpr int kWords[] = {0, 255, 256, 0xFF00, 0xFF01, 0xFFFF};

struct ComparisonCase {
    const char* text;
    // Gives the expected answer. The operands are int, so word values up to 65535 compare as
    // unsigned quantities.
    std::function<bool(int, int)> holds;
};

const ComparisonCase kComparisons[] = {
    {"=", [](int x, int y) { return x == y; }},  {"<>", [](int x, int y) { return x != y; }},
    {">", [](int x, int y) { return x > y; }},   {"<", [](int x, int y) { return x < y; }},
    {">=", [](int x, int y) { return x >= y; }}, {"<=", [](int x, int y) { return x <= y; }},
};

struct OperandKinds {
    const char* name;
    bool leftWord;
    bool rightWord;
    // When set, the right value is written into the condition as a number instead of a variable
    // name. rightWord still picks the grid, so "byte-constant" compares bytes with constants up to
    // 65535.
    bool rightConstant;
};

const OperandKinds kKinds[] = {
    {"byte-byte", false, false, false},  {"byte-constant", false, true, true}, {"word-word", true, true, false},
    {"word-constant", true, true, true}, {"word-byte", true, false, false},    {"byte-word", false, true, false},
};

class IfRun : public lingotest::RunTest {
protected:
    // Runs the program on both simulators and checks B<first>.. against the expected 0/1 results.
    void expectResults(const std::string& name, const std::vector<std::string>& lines, int first,
                       const std::vector<int>& expected, const std::vector<std::string>& what)
    {
        const auto [ours, gpsim] = lingotest::compileAndRun(folder, name, lines);
        // Both results are dereferenced below, so a failed run has to stop here. The assertion
        // leaves only this helper; the calling loop goes on to its next program.
        ASSERT_TRUE(ours && gpsim);
        // expected and what run in parallel: entry i belongs to the RAM byte at first + i.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(ours->ram[first + i], expected[i]) << "simrun: " << what[i];
            EXPECT_EQ(gpsim->ram[first + i], expected[i]) << "gpsim: " << what[i];
        }
    }
};

TEST_F(IfRun, EveryComparisonOverTheGrids)
{
    int program = 0;
    // Six kinds times six operators give 36 programs, each holding a 6 by 6 grid of 36
    // comparisons.
    for (const OperandKinds& kinds : kKinds) {
        for (const ComparisonCase& comparison : kComparisons) {
            std::vector<std::string> lines;
            std::vector<int> expected;
            std::vector<std::string> what;
            const std::string left = kinds.leftWord ? "w0" : "b0";
            const std::string right = kinds.rightWord ? "w1" : "b2";
            for (int x : kinds.leftWord ? kWords : kBytes) {
                for (int y : kinds.rightWord ? kWords : kBytes) {
                    // Results start at b4, past the operand names used here, and the last of the
                    // 36 lands in b39. The same number makes each label unique within its program.
                    const int result = 4 + static_cast<int>(expected.size());
                    const std::string r = "b" + std::to_string(result);
                    const std::string label = "yes" + std::to_string(result);
                    const std::string rightText = kinds.rightConstant ? std::to_string(y) : right;
                    // The result is preset to 1 and the jump skips the line that clears it, so it
                    // stays 1 only if the condition held. With 1 < 255 the jump is taken and 1
                    // remains; with 1 > 255 control falls through and stores 0.
                    lines.push_back(left + " = " + std::to_string(x) + " : " + right + " = " + std::to_string(y) +
                                    " : " + r + " = 1");
                    lines.push_back("if " + left + " " + comparison.text + " " + rightText + " then " + label);
                    lines.push_back(r + " = 0");
                    lines.push_back(label + ":");
                    expected.push_back(comparison.holds(x, y) ? 1 : 0);
                    what.push_back(std::string(kinds.name) + ": " + std::to_string(x) + " " + comparison.text + " " +
                                   std::to_string(y));
                }
            }
            lines.emplace_back("end");
            expectResults("if" + std::to_string(program++), lines, 4, expected, what);
        }
    }
}

TEST_F(IfRun, ChainsAreDecidedByAllTheirConditions)
{
    // The holds values are worked out by hand for w0 = 256, b2 = 3 and b3 = 7, so changing that
    // setup means working them out again. For example, "w0 <> 5 and b2 = 4" is false through its
    // second condition alone.
    struct Chain {
        const char* condition;
        bool holds;
    };
    // w0 = 0100h has a high byte that decides its comparisons with bytes before the low bytes are looked at.
    const Chain chains[] = {
        {"w0 = 5 or b2 = 3", true},
        {"w0 <> 5 and b2 = 4", false},
        {"w0 <> 5 and b2 = 3", true},
        {"b2 = 3 and w0 > 5 or b3 = 0", true},
        {"b2 = 4 and w0 > 5 or b3 = 9", false},
        {"w0 < 5 or b2 = 3 and b3 = 7", true},
        {"w0 < 5 or b2 = 3 and b3 = 8", false},
        {"b2 = 1 or b3 = 1 or w0 = 256", true},
        {"w0 = 256 and b2 = 3 and b3 = 7", true},
        {"w0 = 256 and b2 = 3 and b3 = 6", false},
        {"b2 < 300 and w0 >= 256", true},
        {"b2 = 300 or w0 < 256", false},
    };
    // The operands are set once for the whole program, so no later line may write to them; the
    // twelve results go to b10 through b21.
    std::vector<std::string> lines = {"w0 = 256 : b2 = 3 : b3 = 7"};
    std::vector<int> expected;
    std::vector<std::string> what;
    for (const Chain& chain : chains) {
        const int result = 10 + static_cast<int>(expected.size());
        const std::string r = "b" + std::to_string(result);
        // Preset and skip work as in the grid test: a chain that holds jumps past the clearing
        // line and leaves 1.
        lines.push_back(r + " = 1");
        lines.push_back("if " + std::string(chain.condition) + " then yes" + std::to_string(result));
        lines.push_back(r + " = 0");
        lines.push_back("yes" + std::to_string(result) + ":");
        expected.push_back(chain.holds ? 1 : 0);
        what.emplace_back(chain.condition);
    }
    lines.emplace_back("end");
    // The first result index passed here must match the 10 used to number the results above, or
    // every check would read the wrong byte.
    expectResults("chains", lines, 10, expected, what);
}

} // namespace
