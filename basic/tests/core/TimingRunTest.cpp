// Timed statements on our simulator's core: Pause and Pulsout take the cycles they promise at 4 MHz, Pwm with a
// duty of 0 ends with the pin low, and the generated lines that the timing rests on.
#include "LingoTools.h"
#include "basic/core/CodeGenerator.h"
#include "basic/core/FrontEnd.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

Lines generated(const Lines& source)
{
    // Parsing has to succeed before the generator gets the program, since the generator works from
    // the parsed form and not from the source lines.
    kivolingo::ParsedProgram program;
    EXPECT_TRUE(kivolingo::ParseProgram(source, {}, program).ok);
    kivolingo::CodeGenerator generator(program, 0);
    EXPECT_TRUE(generator.BuildCodePIC()) << generator.CompileError();
    return generator.OutputList();
}

// The run has to appear as adjacent lines in this order, so a test can pin one load sequence
// without fixing the code around it.
bool contains(const Lines& lines, const Lines& run)
{
    return std::search(lines.begin(), lines.end(), run.begin(), run.end()) != lines.end();
}

TEST(TimingCode, PauseAndPulsoutLoadTheirCounters)
{
    EXPECT_TRUE(
        contains(generated({"pause 1"}), {"\tmovlw 02h", "\tmovwf NaHi", "\tmovlw 4Dh", "\tmovwf NaLo", "DeLoop0"}));
    EXPECT_TRUE(contains(generated({"pause 1000"}), {"\tmovlw 06h", "\tmovwf NbLo", "\tmovlw 13h", "\tmovwf NaHi",
                                                     "\tmovlw 0xB5", "\tmovwf NaLo", "DeLoop0"}));
    EXPECT_TRUE(contains(generated({"pause 50500"}), {"\tmovlw 02h", "\tmovwf NbHi", "\tmovlw 01h", "\tmovwf NbLo",
                                                      "\tmovlw 31h", "\tmovwf NaHi", "\tmovlw 6Bh", "\tmovwf NaLo"}));
    // Pause 0 must generate no delay loop: with both statements in one program the loop label
    // appears once, from pause 1.
    const Lines nothing = generated({"pause 0", "pause 1"});
    EXPECT_EQ(std::count(nothing.begin(), nothing.end(), "DeLoop0"), 1);
    // The counter is loaded with the length's two's complement: 65536 - 300 = 65236, which is
    // 0xFED4, high byte first.
    EXPECT_TRUE(contains(generated({"pulsout portb 1, 300"}),
                         {"\tmovlw 0xFE", "\tmovwf NaHi", "\tmovlw 0xD4", "\tmovwf NaLo"}));
    EXPECT_TRUE(contains(generated({"sound portb 0, (1, 2)", "sound porta 3, (100, 255)"}),
                         {"\tmovlw 64h", "\tmovwf NaLo", "\tmovlw 00h", "\tcall Sound"}));
}

// The parser accepts these pins, and the refusal comes from BuildCodePIC, so both stages are
// checked apart. Port A ends at pin 4.
TEST(TimingCode, PinsOfPortAAboveFourAreRefused)
{
    for (const char* statement :
         {"pulsin porta 5, 1, b0", "pulsout porta 6, 1", "pwm porta 7, 1, 1", "sound porta 5, (1, 1)"}) {
        kivolingo::ParsedProgram program;
        ASSERT_TRUE(kivolingo::ParseProgram({statement}, {}, program).ok) << statement;
        kivolingo::CodeGenerator generator(program, 0);
        EXPECT_FALSE(generator.BuildCodePIC());
        EXPECT_EQ(generator.CompileError(), "PortA value out of range. [0 - 4]") << statement;
    }
}

class TimingRun : public lingotest::RunTest {
protected:
    // The instruction cycles from power-on to the End loop on our simulator's core.
    long cycles(const std::string& name, const Lines& source)
    {
        lingotest::compile(folder, name, source);
        EXPECT_EQ(lingotest::assemble(folder, name), 0);
        EXPECT_TRUE(lingotest::runOnSimrun(folder, name, 200000000));
        const std::string out = simtest::readFile(folder.file(name + ".simrun.txt"));
        // The number starts after the marker's seven characters. A report without the marker gives
        // -1, which no real run can.
        const auto at = out.find("CYCLES ");
        return at == std::string::npos ? -1 : std::stol(out.substr(at + 7));
    }
};

TEST_F(TimingRun, PauseAndPulsoutLastTheirTime)
{
    // A program of End alone measures the start-up and the final loop. Subtracting it leaves the
    // cost of the statement under test.
    const long base = cycles("base", {"end"});
    struct Case {
        const char* statement;
        long expected; // instruction cycles of 1 us
    };
    const Case cases[] = {
        {"pause 1", 1000},       {"pause 250", 250000},          {"pause 1000", 1000000},
        {"pause 2000", 2000000}, {"pulsout portb 1, 300", 3000}, {"pulsout portb 1, 1000", 10000},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A separate name per case keeps one run from reading another's report. Pause 1 may be off
        // by 1000 * 0.01 + 20 = 30 cycles, pause 2000 by 20020.
        const long took = cycles("t" + std::to_string(n++), {c.statement, "end"}) - base;
        // Within 1 %, and a few cycles of set-up.
        EXPECT_NEAR(static_cast<double>(took), static_cast<double>(c.expected), c.expected * 0.01 + 20) << c.statement;
    }
}

TEST_F(TimingRun, PwmWithDutyZeroEndsWithThePinLow)
{
    // The pin is driven high first, so a low pin afterwards must come from Pwm. The port is then
    // copied to b0, where both simulators' memory can be checked; mask 0x04 is pin 2.
    const auto [ours, gpsim] =
        lingotest::compileAndRun(folder, "pwm", {"high portb 2", "pwm portb 2, 0, 3", "b0 = bpins", "end"});
    ASSERT_TRUE(ours && gpsim);
    EXPECT_EQ(ours->ram[0] & 0x04, 0);
    EXPECT_EQ(gpsim->ram[0] & 0x04, 0);
}

} // namespace
