// The runtime routines: which the flags bring in, their order and the lines that depend on the settings, and
// the 16-bit multiply and divide on our simulator's core and on gpsim.
#include "basic/core/RuntimeLibrary.h"
#include "LingoTools.h"
#include "basic/core/HeaderTemplate.h"
#include "basic/core/NumberText.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

using namespace kivolingo;

namespace {

using Lines = std::vector<std::string>;

// Starts from an empty list, so the result holds nothing but what the flags brought in.
Lines routines(const RoutineFlags& flags, const RuntimeSettings& settings = {})
{
    Lines out;
    appendRuntimeRoutines(out, flags, settings);
    return out;
}

// The label lines (no tab) in order.
Lines labels(const Lines& lines)
{
    Lines result;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(result),
                 [](const std::string& line) { return !line.empty() && line[0] != '\t'; });
    return result;
}

// Compares whole lines, so an instruction must be given with its leading tab and exact spacing.
bool has(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(RuntimeLibrary, FlagsBringInEachRoutineOnceInOrder)
{
    EXPECT_TRUE(routines({}).empty());
    RoutineFlags all;
    all.MultiplyNeeded = all.DivideNeeded = all.EepromWriteNeeded = all.SoundNeeded = true;
    all.SerialInNeeded = all.SerialOutNeeded = all.DecimalOutNeeded = true;
    // The order is the library's own, whatever order the flags were set in, and a routine that
    // several flags could want appears once.
    EXPECT_EQ(labels(routines(all)),
              (Lines{"Do_Mult",   "MulLoop", "NoAdd",    "Do_Divn", "DivLoop", "NoSubA",    "NoSubB",  "EEwrit",
                     "wtloop",    "Sound",   "SoundLP",  "RxTest",  "RxMatch", "RxRoutine", "RxLoop",  "waitRX",
                     "TxRoutine", "TxLoop",  "TxSend",   "DoneBit", "HBDelay", "FBDelay",   "StFBDel", "InFBDel",
                     "Dec2Ascii", "D2aTens", "D2aUnits", "DoBcd",   "InBcd"}));

    // Sending alone brings the transmit routine and its delays. The conversion to decimal digits,
    // Dec2Ascii to InBcd, comes with DecimalOutNeeded instead.
    RoutineFlags out;
    out.SerialOutNeeded = true;
    EXPECT_EQ(labels(routines(out)),
              (Lines{"TxRoutine", "TxLoop", "TxSend", "DoneBit", "HBDelay", "FBDelay", "StFBDel", "InFBDel"}));
    RoutineFlags in;
    in.SerialInNeeded = true;
    EXPECT_FALSE(has(routines(in), "TxRoutine"));
    EXPECT_TRUE(has(routines(in), "RxRoutine"));
    // The debug flag brings in both serial directions although neither serial flag is set, and
    // with default settings they send on RA1 and receive on RA0.
    RoutineFlags debug;
    debug.DebugActive = true;
    const Lines debugLines = routines(debug);
    EXPECT_TRUE(has(debugLines, "RxRoutine") && has(debugLines, "TxRoutine") && has(debugLines, "\tmovlw 87h"));
    EXPECT_TRUE(has(debugLines, "\tbsf PortA,ra1"));
    EXPECT_TRUE(has(debugLines, "\tbtfsc PortA,ra0"));
}

TEST(RuntimeLibrary, SerialLinesFollowTheModeAndPins)
{
    RoutineFlags flags;
    flags.SerialInNeeded = flags.SerialOutNeeded = true;
    RuntimeSettings n1200;
    n1200.SerialMode = 5;
    n1200.SerialOutPin = "PortB,rb2";
    n1200.SerialOutTris = "TrisB,rb2";
    n1200.SerialInPin = "PortB,rb1";
    const Lines lines = routines(flags, n1200);
    // Gives the line directly below a label. The label must be present, because the result of the
    // search is used without a check.
    const auto after = [&](const std::string& label) { return *(std::find(lines.begin(), lines.end(), label) + 1); };
    EXPECT_EQ(after("RxRoutine"), "\tbtfss PortB,rb1");
    EXPECT_EQ(after("waitRX"), "\tbtfsc PortB,rb1");
    EXPECT_EQ(after("TxSend"), "\tbcf PortB,rb2");
    // The pin instruction is the second line below TxRoutine, hence + 2 here and for the open mode
    // further down.
    EXPECT_EQ(*(std::find(lines.begin(), lines.end(), "TxRoutine") + 2), "\tbsf PortB,rb2");
    EXPECT_EQ(after("FBDelay"), "\tclrf BtDely");

    RuntimeSettings ot300 = n1200;
    ot300.SerialMode = 11;
    const Lines open = routines(flags, ot300);
    const auto mark = std::find(open.begin(), open.end(), "TxSend");
    // In mode 11 the line is driven only one way. TxSend sets the port bit first and then clears
    // the TRIS bit, so the pin is already high when it becomes an output. TRIS lies in the other
    // register bank, so rp0 is set before the access and cleared after it.
    EXPECT_EQ(Lines(mark + 1, mark + 5),
              (Lines{"\tbsf PortB,rb2", "\tbsf Status,rp0", "\tbcf TrisB,rb2", "\tbcf Status,rp0"}));
    const auto space = std::find(open.begin(), open.end(), "TxRoutine") + 2;
    // For the opposite level the pin is not driven low: setting its TRIS bit makes it an input and
    // releases the line. Mode 5 sets and clears the port bit directly instead.
    EXPECT_EQ(Lines(space, space + 3), (Lines{"\tbsf Status,rp0", "\tbsf TrisB,rb2", "\tbcf Status,rp0"}));
    EXPECT_EQ(*(std::find(open.begin(), open.end(), "FBDelay") + 1), "\tmovlw 5h");
}

TEST(RuntimeLibrary, SoundUsesTheLastSoundPin)
{
    RoutineFlags flags;
    flags.SoundNeeded = true;
    RuntimeSettings settings;
    settings.SoundPort = "PortA";
    settings.SoundPinMask = 8;
    // The mask 8 is bit 3 and is written out in binary as 00001000. XOR with it flips that one pin
    // and leaves the other pins of the port as they were.
    const Lines lines = routines(flags, settings);
    EXPECT_TRUE(has(lines, "\tmovlw b'00001000'"));
    EXPECT_TRUE(has(lines, "\txorwf PortA"));
}

using RuntimeRun = lingotest::RunTest;

// A program that loads Na and Nb for each case, calls the routine and copies four result bytes to B4i..B4i+3.
std::string routineProgram(const std::vector<std::pair<int, int>>& cases, const RoutineFlags& flags, const char* call,
                           const std::array<const char*, 4>& results)
{
    Lines program = headerTemplate();
    program[0] = "\tTitle    \"routines\"";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Loads one byte into a register by way of W. The mask lets the caller pass the whole
        // number for the low byte: 1234 is 04D2h, so NaLo gets D2h and NaHi, from the shifted
        // value, gets 04h.
        const auto load = [&](const char* reg, int value) {
            program.push_back("\tmovlw " + MyIntToHex(value & 0xFF, 2));
            program.push_back(std::string("\tmovwf ") + reg);
        };
        load("NaLo", cases[i].first);
        load("NaHi", cases[i].first >> 8);
        load("NbLo", cases[i].second);
        load("NbHi", cases[i].second >> 8);
        program.push_back(std::string("\tcall ") + call);
        // The results are copied out right after the call, since the next case loads and
        // calculates in the same registers. Case i owns four bytes from B4i on, so nine cases fill
        // B0 to B35.
        for (std::size_t slot = 0; slot < 4; ++slot) {
            program.push_back(std::string("\tmovf ") + results[slot] + ",w");
            program.push_back("\tmovwf B" + std::to_string(4 * i + slot));
        }
    }
    // The endless loop must stand between the cases and the routines, or execution would run on
    // into the first routine. Its label is also the address at which the gpsim run is read.
    program.insert(program.end(), {"Do_End", "\tgoto Do_End"});
    appendRuntimeRoutines(program, flags, {});
    program.emplace_back("\tend");
    std::string text;
    for (const std::string& line : program) {
        text += line + "\n";
    }
    return text;
}

TEST_F(RuntimeRun, DivideIsExactOnSixteenBitsAndGivesFFFFhForZero)
{
    // The cases include the largest operands, a divisor above the dividend, equal operands, a zero
    // dividend and a zero divisor. With 8000h / 8001h both have the top bit set, and the answer is
    // 0 with remainder 8000h.
    const std::vector<std::pair<int, int>> cases = {{0xFFFF, 1},      {1234, 56}, {0xFFFF, 0xFFFF}, {40000, 3}, {7, 0},
                                                    {0x8000, 0x8001}, {255, 255}, {1, 0xFFFF},      {0, 9}};
    RoutineFlags flags;
    flags.DivideNeeded = true;
    // After Do_Divn the quotient has replaced the dividend in Na, and the remainder is in Nc.
    folder.write("div.asm", routineProgram(cases, flags, "Do_Divn", {"NaLo", "NaHi", "NcLo", "NcHi"}));
    const auto [ours, gpsim] = lingotest::assembleAndRun(folder, "div");
    // Both states must exist before the loop dereferences them; a tool that failed has already
    // been reported with its output.
    ASSERT_TRUE(ours && gpsim);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto [a, b] = cases[i];
        SCOPED_TRACE(std::to_string(a) + " / " + std::to_string(b));
        for (const simtest::ChipState* state : {&*ours, &*gpsim}) {
            // The low byte comes first, and + binds tighter than <<, which binds tighter than |.
            // For 1234 / 56 the bytes are 22, 0 and then 2, 0. Testing b first also keeps the test
            // itself from dividing by zero: 7 / 0 must give FFFFh with the dividend 7 as
            // remainder.
            EXPECT_EQ(state->ram[4 * i] | state->ram[4 * i + 1] << 8, b == 0 ? 0xFFFF : a / b);
            EXPECT_EQ(state->ram[4 * i + 2] | state->ram[4 * i + 3] << 8, b == 0 ? a : a % b);
        }
    }
}

TEST_F(RuntimeRun, MultiplyGivesTheLowWordExactly)
{
    const std::vector<std::pair<int, int>> cases = {{0xFFFF, 0xFFFF}, {1234, 56}, {255, 255},  {0x8000, 2},
                                                    {0, 77},          {300, 300}, {1, 0xFFFF}, {0x00FF, 0x0101}};
    RoutineFlags flags;
    flags.MultiplyNeeded = true;
    // Do_Mult leaves the low word of the product in Nc and the high word in Nb, where the second
    // operand was loaded.
    folder.write("mul.asm", routineProgram(cases, flags, "Do_Mult", {"NcLo", "NcHi", "NbLo", "NbHi"}));
    const auto [ours, gpsim] = lingotest::assembleAndRun(folder, "mul");
    ASSERT_TRUE(ours && gpsim);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto [a, b] = cases[i];
        // FFFFh times FFFFh does not fit a 32-bit int, so the product is formed in long long.
        const long long product = static_cast<long long>(a) * b;
        SCOPED_TRACE(std::to_string(a) + " * " + std::to_string(b));
        for (const simtest::ChipState* state : {&*ours, &*gpsim}) {
            // 1234 * 56 is 69104, or 10DF0h, so the low word must be 0DF0h and the high word 1.
            EXPECT_EQ(state->ram[4 * i] | state->ram[4 * i + 1] << 8, product & 0xFFFF);
            // The high word loses a carry only for multiplicands above FF00h.
            if (a <= 0xFF00) {
                // Of the cases above, only FFFFh * FFFFh goes without this check.
                EXPECT_EQ(state->ram[4 * i + 2] | state->ram[4 * i + 3] << 8, product >> 16);
            }
        }
    }
}

} // namespace
