// Assignments compiled, assembled by gpasm and run on simrun and gpsim: every kind of source that holds its value on
// the chip (constants, bytes, words, bits, direction bits and directions) into every such kind of target, stored
// straight and as the first operand of an expression, against the value the source stands for.
#include "LingoTools.h"

#include <gtest/gtest.h>

namespace {

// The sources, with the value each stands for after the program's first line.
struct SourceCase {
    const char* text;
    int value;
};

const char* const kSetUp = "b0 = $24 : b2 = $5A : b3 = 0 : w2 = $1234 : w3 = $0100 : adirs = $16";
const SourceCase kSources[] = {
    {"0", 0},       {"7", 7},    {"300", 300}, {"$0100", 0x100}, {"b2", 0x5A}, {"b3", 0},       {"w2", 0x1234},
    {"w3", 0x0100}, {"bit2", 1}, {"bit0", 0},  {"adir1", 1},     {"adir0", 0}, {"adirs", 0x16},
};

// A target: the lines that give it a value the assignment must replace, the assignment's target text, and the lines
// that jump to `bad` unless it now holds what the source stands for.
struct TargetCase {
    const char* name;
    std::string (*preset)(int value);
    const char* text;
    std::string (*check)(int value);
};

std::string jumpUnless(const std::string& operand, int expected)
{
    return "if " + operand + " <> " + std::to_string(expected) + " then bad";
}

// A bit target keeps the other bits of its register; it starts as the opposite of what it should become.
const TargetCase kTargets[] = {
    {"byte", [](int) { return std::string("b10 = 238"); }, "b10", [](int v) { return jumpUnless("b10", v & 0xFF); }},
    {"word", [](int) { return std::string("w10 = 61166"); }, "w10", [](int v) { return jumpUnless("w10", v); }},
    {"bit", [](int v) { return std::string(v != 0 ? "b1 = 0" : "b1 = 255"); }, "bit9",
     [](int v) { return jumpUnless("b1", v != 0 ? 0x02 : 0xFD); }},
    {"direction", [](int v) { return std::string(v != 0 ? "bdirs = 0" : "bdirs = 255"); }, "bdir3",
     [](int v) { return "b30 = bdirs : " + jumpUnless("b30", v != 0 ? 0x08 : 0xF7); }},
    {"directions", [](int) { return std::string("bdirs = 238"); }, "bdirs",
     [](int v) { return "b30 = bdirs : " + jumpUnless("b30", v & 0xFF); }},
};

using AssignmentRun = lingotest::RunTest;

// Each case numbers itself in b38 before it runs; a wrong value jumps to the end with that number left there.
TEST_F(AssignmentRun, EveryTargetTakesEverySourceStraightAndAsAnExpression)
{
    int programNumber = 0;
    for (const TargetCase& target : kTargets) {
        for (const char* const operators : {"", " | 0"}) {
            SCOPED_TRACE(std::string(target.name) + (*operators != 0 ? " expression" : " straight"));
            std::vector<std::string> lines = {kSetUp};
            std::vector<std::string> assignments;
            for (const SourceCase& source : kSources) {
                const std::string assignment = std::string(target.text) + " = " + source.text + operators;
                assignments.push_back(assignment);
                lines.push_back("b38 = " + std::to_string(assignments.size()) + " : " + target.preset(source.value));
                lines.push_back(assignment);
                lines.push_back(target.check(source.value));
            }
            lines.insert(lines.end(), {"b38 = 0", "bad:", "end"});
            const std::string name = "assign" + std::to_string(programNumber++);
            const auto [ours, gpsim] = lingotest::compileAndRun(folder, name, lines);
            ASSERT_TRUE(ours && gpsim);
            const auto failed = [&](int number) { return number == 0 ? std::string() : assignments.at(number - 1); };
            EXPECT_EQ(failed(ours->ram[38]), "") << "simrun";
            EXPECT_EQ(failed(gpsim->ram[38]), "") << "gpsim";
        }
    }
}

} // namespace
