// Programs that would compile and then fail in the assembler or run other than written are refused by lingoc with
// FILE:LINE: message, and nothing is written; their close neighbours still compile and assemble.
#include "LingoTools.h"
#include "basic/core/TextRules.h"
#include "basic/core/Translation.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

std::string joined(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

class RefusedPrograms : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::filesystem::exists(simtest::programsBinDir() / "lingoc")) {
            GTEST_SKIP() << "lingoc is not built";
        }
    }
    // lingoc's exit status on NAME.kls, with what it printed.
    int lingoc(const std::string& name, const Lines& source, std::string& printed)
    {
        folder.write(name + ".kls", joined(source));
        const int status =
            simtest::runTool({(simtest::programsBinDir() / "lingoc").string(), folder.file(name + ".kls")},
                             folder.file(name + ".out"), folder.path());
        printed = folder.read(name + ".out");
        return status;
    }
    platform::testing::TempFolder folder;
};

TEST_F(RefusedPrograms, EachRefusalNamesItsLine)
{
    struct Case {
        Lines source;
        int line; // 1-based, as lingoc prints it
        std::string message;
    };
    const Case cases[] = {
        // The monitor's link runs on RA0 and RA1 through the same routines.
        {{"debugmode", "setupserial portb 0, portb 1, 0", "end"}, 2, "Serial Port cannot be used in DebugMode"},
        // Names the generated text defines, an instruction and a directive: gpasm would refuse or misread them.
        {{"b3 = 1", "fsr: b3 = b3 + 1", "if b3 < 3 then fsr", "end"},
         2,
         "Label [fsr] is a name the PIC code uses already; choose another."},
        {{"wtloop: write 1, b2", "end"}, 1, "Label [wtloop] is a name the PIC code uses already; choose another."},
        {{"gie: end"}, 1, "Label [gie] is a name the PIC code uses already; choose another."},
        {{"nop: goto nop"}, 1, "Label [nop] is a name the PIC code uses already; choose another."},
        {{"b1 = 1", "org: end"}, 2, "Label [org] is a name the PIC code uses already; choose another."},
        // A loop that can never reach its limit, and a Next that would close another loop than it names.
        {{"for b4 = 1 to 10 step 0", "next", "end"}, 1, "[Step] 0 never ends the loop."},
        {{"b1 = 2", "for b4 = 10 to 1 step - 0", "next", "end"}, 2, "[Step] 0 never ends the loop."},
        {{"for b4 = 1 to 10 step 256", "next", "end"}, 1, "[Step] 0 never ends the loop."},
        {{"for b4 = 1 to 3", "for b5 = 1 to 3", "next b4", "next b5", "end"},
         3,
         "[Next] names another variable than its [For]. [b5]"},
        {{"for w1 = 1 to 3", "next b2", "end"}, 2, "[Next] names another variable than its [For]. [w1]"},
        // Refusals of the code generator and of the whole program.
        {{"b1 = 5", "b2 = b1 / 0", "end"}, 2, "Divide by zero."},
        {{"b1 = 5", "w2 = w1 + 3 / 0", "end"}, 2, "Divide by zero."},
        {{"b1 = 5", "lookup 3, (1, 2, 3), b2", "end"}, 2, "Lookup offset exceeds value list count."},
        {{"for b1 = 1 to 3", "for b2 = 1 to 3", "next", "b3 = 1", "end"},
         1,
         "[For] instruction with no matching [Next]."},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source[c.line - 1]);
        const std::string name = "refused" + std::to_string(n++);
        std::string printed;
        EXPECT_EQ(lingoc(name, c.source, printed), 1);
        EXPECT_EQ(printed,
                  folder.file(name + ".kls").string() + ":" + std::to_string(c.line) + ": " + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder.file(name + ".asm")));
    }
}

TEST_F(RefusedPrograms, TheirNeighboursCompileAndAssemble)
{
    if (!simtest::findOnPath("gpasm")) {
        GTEST_SKIP() << "gpasm is needed on PATH";
    }
    const Lines programs[] = {
        // Labels differ from the generated names by letter case, and the assembler tells them apart.
        {"status: b1 = b1 + 1", "start: if b1 < 3 then status", "eedata: write 1, b1", "end"},
        {"for w1 = 1 to 1000 step 256", "next w1", "end"},
        {"for b4 = 1 to 3", "for b5 = 1 to 3", "next b5", "next b4", "end"},
        {"symbol count = b4", "for count = 1 to 3", "next b4", "end"},
        {"debugmode", "serout (65, #b2)", "end"},
    };
    int n = 0;
    for (const Lines& source : programs) {
        SCOPED_TRACE(source[0]);
        const std::string name = "kept" + std::to_string(n++);
        std::string printed;
        ASSERT_EQ(lingoc(name, source, printed), 0) << printed;
        EXPECT_EQ(lingotest::assemble(folder, name), 0) << simtest::readFile(folder.file(name + ".gpasm.txt"));
    }
}

// Every name that a program using every routine defines in lower case, as a label of the user's own.
TEST(ReservedLabels, EveryLowerCaseNameOfTheGeneratedTextIsRefused)
{
    const Lines everything = {"b1 = b2 * b3 / b4",
                              "write 1, b1",
                              "sound portb 1, (10, 20)",
                              "setupserial portb 3, portb 2, N300",
                              "serin b1",
                              "serout (#b1)",
                              "random w2",
                              "end"};
    const kivolingo::Translation t = kivolingo::translate(everything, {}, 0);
    ASSERT_EQ(t.outcome, kivolingo::Translation::Outcome::Done) << t.error;
    int tried = 0;
    for (const std::string& line : t.OutputList) {
        const std::string name = line.substr(0, line.find('\t'));
        if (name.empty() || name[0] == ';' || kivolingo::lowerCase(name) != name) {
            continue;
        }
        SCOPED_TRACE(name);
        ++tried;
        const kivolingo::Translation refused = kivolingo::translate({name + ": end"}, {}, 0);
        EXPECT_EQ(refused.outcome, kivolingo::Translation::Outcome::ParseError);
        EXPECT_EQ(refused.errorLine, 0);
    }
    EXPECT_GT(tried, 30);
}

TEST(ProgramSize, TheRefusalNamesTheStatementThatPassesTheLimit)
{
    Lines source(700, "b1 = b2");
    const kivolingo::Translation whole = kivolingo::translate(source, {}, 0);
    ASSERT_EQ(whole.outcome, kivolingo::Translation::Outcome::TooBig);
    const int line = whole.errorLine;
    ASSERT_GT(line, 0);
    const Lines fits(source.begin(), source.begin() + line);
    const Lines passes(source.begin(), source.begin() + line + 1);
    EXPECT_EQ(kivolingo::translate(fits, {}, 0).outcome, kivolingo::Translation::Outcome::Done);
    EXPECT_EQ(kivolingo::translate(passes, {}, 0).outcome, kivolingo::Translation::Outcome::TooBig);
}

} // namespace
