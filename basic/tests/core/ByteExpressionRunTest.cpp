// Byte and word expressions compiled, assembled by gpasm and run on our simulator's core (simrun) and on gpsim: every
// operator over a grid of values, against C++ arithmetic modulo 256.
#include "LingoTools.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// The function may return a negative or oversized result; the test cuts it to a byte before
// comparing.
struct OperatorCase {
    const char* text;
    std::function<int(int, int)> expected;
};

// The less usual results are part of the language as tested: "**" gives the high byte of the
// product (255 ** 255 is 65025, high byte 254), division by zero gives 255, and the remainder by
// zero is the dividend. The operators ending in "/" complement the result, so 1 &/ 1 is -2 in C++
// and 254 after masking.
const OperatorCase kOperators[] = {
    {"+", [](int x, int y) { return x + y; }},
    {"-", [](int x, int y) { return x - y; }},
    {"*", [](int x, int y) { return x * y; }},
    {"**", [](int x, int y) { return (x * y) >> 8; }},
    {"/", [](int x, int y) { return y == 0 ? 0xFF : x / y; }},
    {"//", [](int x, int y) { return y == 0 ? x : x % y; }},
    {"&", [](int x, int y) { return x & y; }},
    {"&/", [](int x, int y) { return ~(x & y); }},
    {"|", [](int x, int y) { return x | y; }},
    {"|/", [](int x, int y) { return ~(x | y); }},
    {"^", [](int x, int y) { return x ^ y; }},
    {"^/", [](int x, int y) { return ~(x ^ y); }},
};

// Values at the ends of the byte range and on both sides of the sign bit, where carries and
// borrows go wrong first.
constexpr int kGrid[] = {0, 1, 127, 128, 254, 255};

using ByteExpressionRun = lingotest::RunTest;

// Builds one program for an operator and operand kind, with a result register for each pair of
// values. The 36 pairs fill b2 to b37, leaving b0 and b1 for the operands; a larger grid would
// need more registers.
TEST_F(ByteExpressionRun, EveryOperatorOverTheGridMatchesCpp)
{
    int programNumber = 0;
    for (const OperatorCase& op : kOperators) {
        for (const bool constantOperand : {false, true}) {
            SCOPED_TRACE(std::string(op.text) + (constantOperand ? " constant" : " variable"));
            const bool divides = std::string(op.text) == "/" || std::string(op.text) == "//";
            std::vector<std::string> lines;
            std::vector<int> expected;
            for (int x : kGrid) {
                for (int y : kGrid) {
                    // A constant zero divisor is refused at compile time.
                    if (constantOperand && divides && y == 0) {
                        continue;
                    }
                    // Numbered by the results so far and not by grid position, so a skipped zero
                    // divisor leaves no gap between registers.
                    const int result = 2 + static_cast<int>(expected.size());
                    const std::string target = "b" + std::to_string(result);
                    // A pair adds exactly two lines, set-up then operation; the failure messages
                    // rely on this to find the operation at 2 * i + 1.
                    lines.push_back("b0 = " + std::to_string(x) + " : b1 = " + std::to_string(y));
                    lines.push_back(target + " = b0 " + op.text + " " + (constantOperand ? std::to_string(y) : "b1"));
                    // Masking gives the wrapped value the chip stores: 0 - 1 becomes 255.
                    expected.push_back(op.expected(x, y) & 0xFF);
                }
            }
            lines.emplace_back("end");
            // A fresh name keeps one program's files from being mistaken for another's.
            const std::string name = "ops" + std::to_string(programNumber++);
            const auto [ours, gpsim] = lingotest::compileAndRun(folder, name, lines);
            // Both results are optional; the test must stop here before they are dereferenced.
            ASSERT_TRUE(ours && gpsim);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const std::size_t ram = 2 + i;
                EXPECT_EQ(ours->ram[ram], expected[i]) << "simrun b" << ram << ": " << lines[2 * i + 1];
                EXPECT_EQ(gpsim->ram[ram], expected[i]) << "gpsim b" << ram << ": " << lines[2 * i + 1];
            }
        }
    }
}

TEST_F(ByteExpressionRun, ChainsApplyLeftToRightWithEveryOperandKind)
{
    // w1 occupies b2 and b3, so setting it leaves b0 and b1 alone, and bit8 is bit 0 of b1,
    // already set in 7. In the last expression 5 * 5 is 25 and 25 ** 1 is the high byte of 25,
    // which is 0.
    const std::vector<std::string> lines = {
        "b0 = 200 : b1 = 7 : w1 = 300 : bit8 = 1",
        "b10 = 200 + 100",       // 300 modulo 256
        "b11 = b0 + b1 * 2 - 3", // (200 + 7) * 2 - 3 = 411 -> 155
        "b12 = b1 + w1",         // the word's low byte: 7 + 2Ch
        "b13 = b1 - bit8 + 300", // 7 - 1 + 2Ch
        "b14 = b1 ^/ bit8",      // 7 xor 1, complemented in bit 0 only: 7
        "b15 = b0 // b1 | 16",   // 200 mod 7 = 4, or 16
        "b16 = 5 : b16 = b16 * b16 ** 1",
        "end",
    };
    const auto [ours, gpsim] = lingotest::compileAndRun(folder, "chain", lines);
    ASSERT_TRUE(ours && gpsim);
    const std::pair<int, int> expected[] = {{10, 44}, {11, 155}, {12, 7 + 0x2C}, {13, 6 + 0x2C},
                                            {14, 7},  {15, 20},  {16, 0}};
    for (const auto& [reg, value] : expected) {
        EXPECT_EQ(ours->ram[reg], value) << "simrun b" << reg;
        EXPECT_EQ(gpsim->ram[reg], value) << "gpsim b" << reg;
    }
}

// A bit of B0 or B1 assigned to the byte (or the word) that holds it, and to itself.
TEST_F(ByteExpressionRun, BitsAssignedToTheByteThatHoldsThem)
{
    // The source bit must be read before its own byte is overwritten. With b0 = 4, bit2 is 1 and
    // b0 must become 1; clearing b0 first would give 0. The word case also clears b1, which held
    // 9. The results are copied to b4 to b10 because b0 and b1 are reused by the next round.
    const std::vector<std::string> lines = {
        "b0 = 4 : b1 = 2",
        "b0 = bit2 : b1 = bit9 : b4 = b0 : b5 = b1", // 1, 1
        "b0 = 8 : b1 = 9",
        "w0 = bit3 : b6 = b0 : b7 = b1", // 1, 0
        "b0 = 8 : b1 = 2",
        "bit3 = bit3 : bit9 = bit9 : b8 = b0 : b9 = b1", // 8, 2
        "b0 = 0 : b1 = 2",
        "b0 = bit9 : b10 = b0", // from the other byte: 1
        "end",
    };
    const auto [ours, gpsim] = lingotest::compileAndRun(folder, "ownbit", lines);
    ASSERT_TRUE(ours && gpsim);
    const std::pair<int, int> expected[] = {{4, 1}, {5, 1}, {6, 1}, {7, 0}, {8, 8}, {9, 2}, {10, 1}};
    for (const auto& [reg, value] : expected) {
        EXPECT_EQ(ours->ram[reg], value) << "simrun b" << reg;
        EXPECT_EQ(gpsim->ram[reg], value) << "gpsim b" << reg;
    }
}

// Word expressions: every operator over a grid of 16-bit values, the right operand a word variable or a constant.
TEST_F(ByteExpressionRun, WordOperatorsOverTheGridMatchCpp)
{
    struct WordOperator {
        const char* text;
        std::function<long(long, long)> expected;
    };
    // The same rules as for bytes at twice the width: "**" keeps the high word, and division by
    // zero gives FFFFh.
    const WordOperator operators[] = {
        {"+", [](long x, long y) { return x + y; }},
        {"-", [](long x, long y) { return x - y; }},
        {"*", [](long x, long y) { return x * y; }},
        {"**", [](long x, long y) { return (x * y) >> 16; }},
        {"/", [](long x, long y) { return y == 0 ? 0xFFFF : x / y; }},
        {"//", [](long x, long y) { return y == 0 ? x : x % y; }},
        {"&", [](long x, long y) { return x & y; }},
        {"&/", [](long x, long y) { return ~(x & y); }},
        {"|", [](long x, long y) { return x | y; }},
        {"|/", [](long x, long y) { return ~(x | y); }},
        {"^", [](long x, long y) { return x ^ y; }},
        {"^/", [](long x, long y) { return ~(x ^ y); }},
    };
    // Multiplicands above FF00h may lose a carry of the high word; the grid stays below for **.
    constexpr long kValues[] = {0, 1, 255, 256, 0x7FFF, 0xFEFF};
    constexpr long kRight[] = {0, 1, 3, 255, 256, 0xFFFF};
    int programNumber = 0;
    for (const WordOperator& op : operators) {
        for (const bool constant : {false, true}) {
            SCOPED_TRACE(std::string(op.text) + (constant ? " constant" : " variable"));
            const bool divides = std::string(op.text) == "/" || std::string(op.text) == "//";
            std::vector<std::string> lines;
            std::vector<long> expected;
            for (long x : kValues) {
                for (long y : kRight) {
                    // Besides constant zero divisors, this passes over pairs once 18 results
                    // exist. They fill w2 to w19, which are b4 to b39.
                    if ((constant && divides && y == 0) || expected.size() == 18) {
                        continue;
                    }
                    const std::string target = "w" + std::to_string(2 + expected.size());
                    lines.push_back("w0 = " + std::to_string(x) + " : w1 = " + std::to_string(y));
                    lines.push_back(target + " = w0 " + op.text + " " + (constant ? std::to_string(y) : "w1"));
                    // Wraps to 16 bits: 1 - 3 is -2, stored as FFFEh.
                    expected.push_back(op.expected(x, y) & 0xFFFF);
                }
            }
            lines.emplace_back("end");
            const std::string name = "words" + std::to_string(programNumber++);
            const auto [ours, gpsim] = lingotest::compileAndRun(folder, name, lines);
            ASSERT_TRUE(ours && gpsim);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // Word n lies in bytes 2n and 2n + 1, low byte first, so the first result, w2,
                // starts at byte 4.
                const std::size_t low = 4 + 2 * i;
                for (const simtest::ChipState* state : {&*ours, &*gpsim}) {
                    // The shift binds tighter than the "|", so the high byte is moved up before
                    // the two are joined.
                    EXPECT_EQ(state->ram[low] | state->ram[low + 1] << 8, expected[i])
                        << (state == &*ours ? "simrun: " : "gpsim: ") << lines[2 * i + 1] << " after " << lines[2 * i];
                }
            }
        }
    }
}

TEST_F(ByteExpressionRun, EepromWriteThenReadThroughGosubAndGoto)
{
    // The subroutine runs twice, storing 5 * 3 = 15 at address 5 and 9 * 3 = 27 at address 9. The
    // goto then jumps over a line that would clear b0 and end the program, and the main part
    // resumes behind the subroutine.
    const std::vector<std::string> lines = {
        "b0 = 5",
        "gosub store",
        "b0 = 9",
        "gosub store",
        "goto done",
        "b0 = 0 : end",
        "store: b1 = b0 * 3 : write b0, b1 : return",
        "done: write 63, 77",
        "read 63, b20 : read 5, b21 : read 9, w11",
        "high portb 3 : b23 = portb",
        "end",
    };
    const auto [ours, gpsim] = lingotest::compileAndRun(folder, "eeprom", lines, 40000000);
    ASSERT_TRUE(ours && gpsim);
    for (const simtest::ChipState* state : {&*ours, &*gpsim}) {
        SCOPED_TRACE(state == &*ours ? "simrun" : "gpsim");
        EXPECT_EQ(state->eeprom[5], 15);
        EXPECT_EQ(state->eeprom[9], 27);
        EXPECT_EQ(state->eeprom[63], 77);
        // Still 9, so the line after the goto was not run.
        EXPECT_EQ(state->ram[0], 9);
        EXPECT_EQ(state->ram[20], 77);
        EXPECT_EQ(state->ram[21], 15);
        EXPECT_EQ(state->ram[22], 27); // the low byte of w11
        // The program drives pin 3 and no other, so the remaining bits of the port are masked out.
        EXPECT_EQ(state->ram[23] & 0x08, 0x08);
    }
}

} // namespace
