/*
 * Runs typed debug text through the code that turns it into register requests, and register values
 * through the code that turns them into text. Three tests walk tables of cases: one resolves bare
 * names, one parses read requests and one parses writes, and they look names up in the same small
 * symbol list. The last test checks the output formats for one and two byte values. No board or
 * serial line takes part.
 */
#include "basic/core/DebugDataText.h"

#include <gtest/gtest.h>

using namespace kivolingo;

namespace {

// Names and their tokens alternate, so a name has to be added directly before its value. In the
// cases below count resolves to address 0x0F, which is b3, and total to the pair 0x0E and 0x0F,
// which is w1.
SymbolList programSymbols()
{
    SymbolList symbols;
    for (const char* line : {"count", "v043", "total", "v052", "limit", "n7", "led", "v060"}) {
        symbols.add(line);
    }
    return symbols;
}

TEST(DebugRegisters, PortsVariablesAndTheirSymbols)
{
    struct Case {
        const char* name;
        bool found;
        // highAddress is -1 for a register of one byte. Neither address is compared when found is
        // false.
        int address, highAddress;
    };
    // Byte variable n lies at 0x0C + n, and word variable n at 0x0C + 2n with its high byte next:
    // b39 gives 0x0C + 39 = 0x33, and w19 gives 0x32 and 0x33.
    const Case cases[] = {
        {"porta", true, 0x05, -1}, {"PortB", true, 0x06, -1},   {"trisa", true, 0x85, -1}, {"TRISB", true, 0x86, -1},
        {"b0", true, 0x0C, -1},    {"b39", true, 0x33, -1},     {"w0", true, 0x0C, 0x0D},  {"w19", true, 0x32, 0x33},
        {"count", true, 0x0F, -1}, {"Total", true, 0x0E, 0x0F}, {"b40", false, 0, 0}, // no such variable
        {"limit", false, 0, 0},                                                       // a Symbol constant
        {"led", false, 0, 0},                                                         // a Symbol bit
        {"bit0", false, 0, 0},     {"pin0", false, 0, 0},       {"x9", false, 0, 0},       {"5", false, 0, 0},
        {"", false, 0, 0},
    };
    const SymbolList symbols = programSymbols();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugRegister found;
        ASSERT_EQ(findDebugRegister(c.name, symbols, found), c.found);
        if (c.found) {
            EXPECT_EQ(found.address, c.address);
            EXPECT_EQ(found.highAddress, c.highAddress);
        }
    }
}

TEST(ReadText, ChoosesTheRegisterAndHowToShowIt)
{
    using Outcome = DataRequest::Outcome;
    struct Case {
        const char* text;
        Outcome outcome;
        const char* name;
        bool hex, binary;
    };
    // A leading $ or % picks hex or binary, and the name comes back in capitals without it. A
    // symbol keeps its own name, so $count gives COUNT and not B3. A second prefix, a trailing
    // space or a lone $ is refused.
    const Case cases[] = {
        {"", Outcome::Nothing, "", false, false},         {"$porta", Outcome::Ready, "PORTA", true, false},
        {"%b3", Outcome::Ready, "B3", false, true},       {"W2", Outcome::Ready, "W2", false, false},
        {"$count", Outcome::Ready, "COUNT", true, false}, {"$", Outcome::Refused, "", true, false},
        {"$$porta", Outcome::Refused, "", true, false},   {"porta ", Outcome::Refused, "", false, false},
        {"x9", Outcome::Refused, "", false, false},
    };
    const SymbolList symbols = programSymbols();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataRequest request = parseReadText(c.text, symbols);
        ASSERT_EQ(request.outcome, c.outcome);
        if (c.outcome == Outcome::Refused) {
            EXPECT_EQ(request.error, "Incorrect read parameter.");
        }
        if (c.outcome == Outcome::Ready) {
            EXPECT_EQ(request.name, c.name);
            EXPECT_EQ(request.showHex, c.hex);
            EXPECT_EQ(request.showBinary, c.binary);
        }
    }
}

TEST(WriteText, AcceptsNameAndValueAndRefusesTheRest)
{
    struct Case {
        const char* text;
        const char* error; // "" when accepted
        int address, value;
    };
    // The error shows which check failed. A number that does not fit 16 bits, such as 65536 or
    // $10000, is a syntax error, while 256 for b0 parses and then fails the range of a byte. A
    // lone % counts as 0 but a lone $ is refused, and a plus sign is accepted where a minus is
    // not.
    const Case cases[] = {
        {"w1,5", "", 0x0E, 5},
        {"b0,255", "", 0x0C, 255},
        {"B0,$ff", "", 0x0C, 255},
        {"w0,$FFFF", "", 0x0C, 0xFFFF},
        {"w0,65535", "", 0x0C, 65535},
        {"b1,%1010", "", 0x0D, 10},
        {"b1,%", "", 0x0D, 0},
        {"count,+7", "", 0x0F, 7},
        {"trisb,0", "", 0x86, 0},
        {"b0,256", "Variable out of range.", 0, 0},
        {"porta,300", "Variable out of range.", 0, 0},
        {"b0,$1G", "Write Data syntax error.", 0, 0},
        {"b0,$", "Write Data syntax error.", 0, 0},
        {"b0,$10000", "Write Data syntax error.", 0, 0},
        {"w0,65536", "Write Data syntax error.", 0, 0},
        {"w0,%10000000000000000", "Write Data syntax error.", 0, 0},
        {"b0,%102", "Write Data syntax error.", 0, 0},
        {"b0,-1", "Write Data syntax error.", 0, 0},
        {"b0,1,2", "Write Data syntax error.", 0, 0},
        {"b0,", "Write Data syntax error.", 0, 0},
        {",5", "Write Data syntax error.", 0, 0},
        {"b0 5", "Write Data syntax error.", 0, 0},
        {"x9,1", "Incorrect write parameter.", 0, 0},
        {"limit,1", "Incorrect write parameter.", 0, 0},
    };
    const SymbolList symbols = programSymbols();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const DataRequest request = parseWriteText(c.text, symbols);
        if (*c.error) {
            ASSERT_EQ(request.outcome, DataRequest::Outcome::Refused);
            EXPECT_EQ(request.error, c.error);
        } else {
            ASSERT_EQ(request.outcome, DataRequest::Outcome::Ready);
            EXPECT_EQ(request.target.address, c.address);
            EXPECT_EQ(request.value, c.value);
        }
    }
    EXPECT_EQ(parseWriteText("", symbols).outcome, DataRequest::Outcome::Nothing);
}

TEST(ReadValue, ShowsDecimalHexOrBinary)
{
    // The second argument doubles the digits for a word: 0x51 gives two hex digits and 0x01F4
    // four, 5 gives eight binary digits and 0x8001 sixteen.
    EXPECT_EQ(formatReadValue(88, false, false, false), "88");
    EXPECT_EQ(formatReadValue(0x51, false, true, false), "$51");
    EXPECT_EQ(formatReadValue(0x01F4, true, true, false), "$01F4");
    EXPECT_EQ(formatReadValue(5, false, false, true), "%00000101");
    EXPECT_EQ(formatReadValue(0x8001, true, false, true), "%1000000000000001");
    // ConvertToHex goes from hex text to a number, 1f being 1 * 16 + 15 = 31; five digits or none
    // give -1.
    EXPECT_EQ(console::ConvertToHex("1f"), 31);
    EXPECT_EQ(console::ConvertToHex("12345"), -1);
    EXPECT_EQ(console::ConvertToHex(""), -1);
}

} // namespace
