// Branch, Lookup and Random: the generated lines, and computed jumps whose table crosses a 256-word boundary run
// on simrun and gpsim for every entry.
#include "LingoTools.h"
#include "basic/core/CodeGenerator.h"
#include "basic/core/FrontEnd.h"
#include "basic/core/Translation.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

struct Generated {
    bool ok;
    std::string error;
    Lines out;
};

// A parse failure is reported as a test failure, so the errors callers look at come from the
// generator. Error and output are taken whether or not generation succeeded, as the generator ends
// with this call.
Generated generate(const Lines& source)
{
    kivolingo::ParsedProgram program;
    const auto parsed = kivolingo::ParseProgram(source, {}, program);
    EXPECT_TRUE(parsed.ok) << parsed.error;
    kivolingo::CodeGenerator generator(program, 0);
    Generated g;
    g.ok = generator.BuildCodePIC();
    g.error = generator.CompileError();
    g.out = generator.OutputList();
    return g;
}

// The run must appear as neighbouring lines in the given order, so a line inserted in its middle
// makes the check fail, while what stands around it is free.
bool contains(const Lines& lines, const Lines& run)
{
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST(TableCode, BranchLookupAndRandomLines)
{
    // With a constant index, PCLATH takes the page of the chosen entry itself: the first movlw is
    // at $, four lines of set-up put goto a at $ + 4, and so index 2 is goto c at $ + 6.
    EXPECT_TRUE(contains(generate({"a:", "p:", "c:", "d:", "e: branch 2, (a, p, c, d, e)"}).out,
                         {"\tmovlw high ($ + 0006h)", "\tmovwf pclath", "\tmovlw 02h", "\taddwf pcl", "\tgoto a",
                          "\tgoto p", "\tgoto c", "\tgoto d", "\tgoto e", "\t;"}));
    // A constant index is resolved while generating: entry 1 is 300, so 01h and 2Ch are stored
    // without a jump.
    EXPECT_TRUE(contains(generate({"x: lookup 1, (5, 300, b2), w3"}).out,
                         {"x", "\tmovlw 01h", "\tmovwf W3H", "\tmovlw 2Ch", "\tmovwf W3L"}));
    // The first table entry lies five words after addlw. Adding its low byte to the index sets
    // carry when the target is past the 256-word page, and PCLATH then goes up by one before PCL
    // is written.
    EXPECT_TRUE(contains(generate({"lookup b1, (\"ab\"), w3"}).out,
                         {"\taddlw low ($ + 5)", "\tbtfsc Status,C", "\tincf pclath", "\tmovf B1,w", "\taddwf pcl",
                          "\tgoto LookUp0", "\tgoto LookUp1", "\t;", "LookUp0", "\tclrf W3H", "\tmovlw 61h",
                          "\tmovwf W3L", "\tgoto LUExit0"}));
    // The first rrf only puts bit 0 into carry, so that the second can rotate it into bit 7 of
    // RandX.
    EXPECT_TRUE(contains(generate({"random w1"}).out,
                         {"\trrf RandX,w", "\trrf RandX", "\tmovlw low $", "\taddwf tmr0,w", "\txorwf RandX",
                          "\tswapf RandX,w", "\tmovwf W1H", "\tmovf RandX,w", "\tmovwf W1L"}));
    struct Refusal {
        Lines source;
        const char* error;
    };
    // A constant index is checked against the list, where the highest valid one is the count minus
    // 1.
    const Refusal refusals[] = {
        {{"a: branch 1, (a)"}, "Branch offset exceeds address list count."},
        {{"a: branch w1, (a)"}, "Expecting Bx or constant [0 - 255]."},
        {{"a: branch b1, (a, nowhere)"}, "Unmatched address label."},
        {{"lookup 2, (1, 2), b1"}, "Lookup offset exceeds value list count."},
    };
    for (const Refusal& r : refusals) {
        const Generated g = generate(r.source);
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.error, r.error);
    }
}

class TableRun : public lingotest::RunTest {
protected:
    void expectWord(const std::string& name, const Lines& lines, int low, int expected)
    {
        const auto [ours, gpsim] = lingotest::compileAndRun(folder, name, lines);
        // Both results are dereferenced below, hence the ASSERT. A word lies low byte first, so w2
        // is read from bytes 4 and 5.
        ASSERT_TRUE(ours && gpsim);
        EXPECT_EQ(ours->ram[low] | ours->ram[low + 1] << 8, expected) << "simrun";
        EXPECT_EQ(gpsim->ram[low] | gpsim->ram[low + 1] << 8, expected) << "gpsim";
    }
};

// Padding puts the 64-entry jump tables across the boundary at 100h.
constexpr int kPadding = 100;
// The table has to straddle 100h for the run tests to exercise the step into the next page. Where
// it lands depends on the length of the code ahead, so a change to what the padding statement
// compiles to calls for another look at both constants.
constexpr int kEntries = 64;

// Float holds the position. 5 is compared at position 0, 300 cannot equal a byte and just adds
// one, and b2 is compared last with the test reversed, so that a match runs on into MatchLD0. A
// word target first needs a zero high byte to equal 7.
TEST(TableCode, LookdownLines)
{
    // The word constant only advances the position; a single value needs no match label.
    EXPECT_TRUE(contains(generate({"lookdown b1, (5, 300, b2), b3"}).out,
                         {"\tclrf Float", "\tmovf B1,w", "\txorlw 05h", "\tbtfsc Status,Z", "\tgoto MatchLD0", "\t;",
                          "\tincf Float", "\tincf Float", "\tmovf B1,w", "\txorwf B2,w", "\tbtfss Status,Z",
                          "\tgoto FailLD0", "MatchLD0", "\tmovf Float,w", "\tmovwf B3", "FailLD0"}));
    EXPECT_TRUE(contains(generate({"lookdown w1, (7), b3"}).out,
                         {"\tclrf Float", "\tmovf W1H,w", "\tbtfss Status,Z", "\tgoto FailLD0", "\t;", "\tmovlw 07h",
                          "\txorwf W1L,w", "\tbtfss Status,Z", "\tgoto FailLD0", "\t;", "\tmovf Float,w", "\tmovwf B3",
                          "FailLD0"}));
}

TEST(TableCode, ButtonsTestEachOtherBeforeTheirOwnWork)
{
    const Lines three = {"go: button portb 0, 0, 255, 10, b2, go", "button portb 1, 1, b3, 5, b4, go",
                         "button porta 4, 0, 1, 1, b5, go", "end"};
    kivolingo::Translation t = kivolingo::translate(three, {}, 0);
    ASSERT_EQ(t.outcome, kivolingo::Translation::Outcome::Done) << t.error;
    const Lines& out = t.OutputList;
    EXPECT_EQ(std::count(out.begin(), out.end(), "XB"), 0);
    // Button 0 looks at the flags of the other two, in B4 and B5, before its own in B2; Button 1
    // below looks at B2 and B5 first.
    EXPECT_TRUE(contains(out, {"go", "\tbtfsc B4,KyAct", "\tgoto EButton0", "\t;", "\tbtfsc B5,KyAct",
                               "\tgoto EButton0", "\t;", "\tbtfsc B2,KySet", "\tgoto UseButt0"}));
    EXPECT_TRUE(contains(out, {"\tbtfsc B2,KyAct", "\tgoto EButton1", "\t;", "\tbtfsc B5,KyAct", "\tgoto EButton1",
                               "\t;", "\tbtfsc B4,KySet"}));
    EXPECT_TRUE(contains(out, {"BTest1", "\tbtfsc PortB,rb1", "\tgoto BPress1"}));
    EXPECT_TRUE(contains(out, {"\tmovf B3,w", "\tmovwf BDelay", "\tgoto go"}));
    // A single Button keeps its marker as a label line.
    const kivolingo::Translation one = kivolingo::translate({"x: button portb 0, 0, 255, 10, b2, x"}, {}, 0);
    EXPECT_EQ(std::count(one.OutputList.begin(), one.OutputList.end(), "XB"), 1);
    EXPECT_EQ(generate({"button porta 5, 0, 1, 1, b2, x", "x: end"}).error, "PortA value out of range. [0 - 4]");
    EXPECT_EQ(generate({"button porta 1, 0, 1, 1, b2, nowhere"}).error, "Undefined address label.");

    platform::testing::TempFolder folder;
    // Without gpasm just this last step is left out; the line checks above still count.
    if (simtest::findOnPath("gpasm")) {
        lingotest::compile(folder, "buttons", three);
        EXPECT_EQ(lingotest::assemble(folder, "buttons"), 0) << simtest::readFile(folder.file("buttons.gpasm.txt"));
    }
}

TEST_F(TableRun, LookdownFindsThePositionOrLeavesTheResult)
{
    // Each case: the target's value, then the expected result (99: no match, the result keeps its value).
    const std::pair<int, int> byteCases[] = {{5, 0}, {7, 4}, {97, 2}, {98, 3}, {44, 99}, {0, 99}};
    // Near misses are included: 44 is the low byte of 300, and 0105h shares its low byte with 5,
    // so both must leave 99.
    const std::pair<int, int> wordCases[] = {{300, 1}, {5, 0}, {0x0105, 99}, {0x7FFF, 2}};
    Lines lines = {"w5 = 32767"};
    std::vector<int> expected;
    for (const auto& [value, position] : byteCases) {
        // The ten results go to b0 to b9, so ram[i] belongs to case i. w5, which the word list
        // uses, occupies b10 and b11, so an eleventh case would overwrite it.
        const std::string r = "b" + std::to_string(expected.size());
        lines.push_back("b20 = " + std::to_string(value) + " : " + r + " = 99");
        lines.push_back("lookdown b20, (5, 300, \"ab\", 7), " + r);
        expected.push_back(position);
    }
    for (const auto& [value, position] : wordCases) {
        const std::string r = "b" + std::to_string(expected.size());
        lines.push_back("w11 = " + std::to_string(value) + " : " + r + " = 99");
        lines.push_back("lookdown w11, (5, 300, w5), " + r);
        expected.push_back(position);
    }
    lines.emplace_back("end");
    const auto [ours, gpsim] = lingotest::compileAndRun(folder, "lookdown", lines);
    ASSERT_TRUE(ours && gpsim);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ours->ram[i], expected[i]) << "simrun " << lines[2 * i + 2];
        EXPECT_EQ(gpsim->ram[i], expected[i]) << "gpsim " << lines[2 * i + 2];
    }
}

TEST_F(TableRun, LookupOverAPageBoundaryTakesEveryEntry)
{
    Lines lines(kPadding, "b10 = 5");
    std::string values;
    for (int i = 0; i < kEntries; ++i) {
        values += (i ? ", " : "") + std::to_string(i + 1);
    }
    // b1 is cleared after each addition so that index 64, which stores nothing, adds nothing. The
    // sum of 1 to 64 is 2080, which needs the word w2.
    lines.insert(lines.end(), {"w2 = 0", "for b0 = 0 to " + std::to_string(kEntries), "lookup b0, (" + values + "), b1",
                               "w2 = w2 + b1 : b1 = 0", "next", "end"});
    // Entry 64 is past the list: b1 stays 0.
    expectWord("lookup", lines, 4, kEntries * (kEntries + 1) / 2);
}

TEST_F(TableRun, BranchOverAPageBoundaryReachesEveryLabel)
{
    Lines lines(kPadding, "b10 = 5");
    std::string labels;
    for (int i = 0; i < kEntries; ++i) {
        labels += (i ? ", " : "") + std::string("l") + std::to_string(i);
    }
    // Indexes 64 to 66 lie past the list and fall through to goto add with b8 still 0, so the
    // total stays 2080, the sum of the numbers the labels set.
    lines.insert(lines.end(), {"w2 = 0", "for b0 = 0 to " + std::to_string(kEntries + 2), "b8 = 0",
                               "branch b0, (" + labels + ")", "goto add"});
    for (int i = 0; i < kEntries; ++i) {
        lines.push_back("l" + std::to_string(i) + ": b8 = " + std::to_string(i + 1) + " : goto add");
    }
    lines.insert(lines.end(), {"add: w2 = w2 + b8", "next", "end"});
    expectWord("branch", lines, 4, kEntries * (kEntries + 1) / 2);
}

} // namespace
