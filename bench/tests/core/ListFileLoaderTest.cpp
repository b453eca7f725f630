/*
 * Tests of the List File reader, which turns listing text into program memory, EEPROM bytes and
 * watch entries. Each test builds its text from codeLine() and watchLine(), whose columns match
 * what the reader expects, and passes it through load(). The result is empty when the file is
 * refused. What the reader tells the user goes to the FakeDesktop, which is not passed in, so one
 * must exist before load() is called; a fresh one per case keeps messages from mixing.
 */
#include "bench/core/ListFileLoader.h"
#include "bench/tests/core/ListFileLines.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace kivobench;
using kivobench::testing::codeLine;
using kivobench::testing::watchLine;
using kivosim::InstructionKind;

namespace {

// Reads from memory through the stream overload, so no file is needed. The path overload is used
// only by the last test.
std::optional<LoadedProgram> load(const std::string& text)
{
    std::istringstream in(text);
    return readListFile(in);
}

std::vector<std::string> texts(const platform::testing::FakeDesktop& desktop)
{
    std::vector<std::string> out;
    for (const auto& message : desktop.messages()) {
        out.push_back(message.text);
    }
    return out;
}

TEST(ListFileLoader, DecodesEachWordIntoItsRecord)
{
    struct Case {
        const char* word;
        InstructionKind kind;
        int operand, destination;
    };
    // The fields are cut from the word's bits. 00A5 has bit 7 set, so destination is 1, and its
    // low seven bits give register 25 hex. For bit instructions destination is a mask, not a bit
    // number: 1786 names bit 7 and gives 1 << 7, while 1C03 names bit 0 and gives 1. CALL and GOTO
    // keep eleven bits, so 2345 leaves 345. 3B12 matches no instruction and becomes a NOP with its
    // operand cleared.
    const Case cases[] = {
        {"0020", InstructionKind::NOP, 0, 0},      {"0008", InstructionKind::RETURN, 0, 0},
        {"0063", InstructionKind::SLEEP, 0, 0},    {"00A5", InstructionKind::MOVWF, 0x25, 1},
        {"0103", InstructionKind::CLRW, 0, 0},     {"07A0", InstructionKind::ADDWF, 0x20, 1},
        {"0820", InstructionKind::MOVF, 0x20, 0},  {"1786", InstructionKind::BSF, 0x06, 1 << 7},
        {"1C03", InstructionKind::BTFSS, 0x03, 1}, {"2345", InstructionKind::CALL, 0x345, 0},
        {"2FFF", InstructionKind::GOTO, 0x7FF, 0}, {"3B12", InstructionKind::NOP, 0, 0},
        {"3E7F", InstructionKind::ADDLW, 0x7F, 0}, {"3412", InstructionKind::RETLW, 0x12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        platform::testing::FakeDesktop desktop;
        const auto program = load(codeLine("0000", c.word, "x"));
        ASSERT_TRUE(program);
        const kivosim::ProgramRecord& record = program->memory[0];
        EXPECT_EQ(record.kind, c.kind);
        EXPECT_EQ(record.operand, c.operand);
        EXPECT_EQ(record.destination, c.destination);
        EXPECT_EQ(record.opcode, c.word);
        EXPECT_TRUE(desktop.messages().empty());
    }
}

TEST(ListFileLoader, CommentDirectivesSubstituteAndBreak)
{
    platform::testing::FakeDesktop desktop;
    // A directive counts when it directly follows the semicolon, in capitals. /N and /R replace
    // the instruction whatever its word says, and /B sets a breakpoint. Neither the small /b nor
    // the /B that comes after another slash in the comment has an effect.
    const auto program = load(codeLine("0000", "3005", "    movlw 5 ;/N") + codeLine("0001", "3005", "movlw 5 ;/R") +
                              codeLine("0002", "3005", "movlw 5 ;/B") + codeLine("0003", "3005", "movlw 5 ;/b") +
                              codeLine("0004", "3005", "movlw 5 ; a/x /B"));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->memory[0].text, "Substitute NOP");
    EXPECT_EQ(program->memory[0].kind, InstructionKind::NOP);
    EXPECT_EQ(program->memory[1].text, "Substitute RETURN");
    EXPECT_EQ(program->memory[1].kind, InstructionKind::RETURN);
    EXPECT_EQ(program->memory[2].breakpoint, 1);
    // The stored text ends before the semicolon and has four blanks in front that the source
    // passed in here does not have.
    EXPECT_EQ(program->memory[2].text, "    movlw 5 ");
    EXPECT_EQ(program->memory[3].breakpoint, 0);
    EXPECT_EQ(program->memory[4].breakpoint, 0);
}

TEST(ListFileLoader, EepromBytesAndOtherAddresses)
{
    platform::testing::FakeDesktop desktop;
    // 2100 to 213F hex are the 64 EEPROM bytes, so 213F lands at index 63, and a byte the file
    // does not give stays -1. The words at 0400 and 2140 lie just past the two ranges and are
    // dropped without a message, as is the title line.
    const auto program =
        load(codeLine("0000", "0000", "nop") + codeLine("2100", "0041", "de 41") + codeLine("213F", "00FF", "de ff") +
             codeLine("0400", "3005", "x") + codeLine("2140", "0001", "x") + "title line\n");
    ASSERT_TRUE(program);
    EXPECT_EQ(program->memory.eepromImage()[0], 0x41);
    EXPECT_EQ(program->memory.eepromImage()[63], 0xFF);
    EXPECT_EQ(program->memory.eepromImage()[1], -1);
    EXPECT_EQ(program->memory.usedWords(), 1);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST(ListFileLoader, RefusalsEndTheLoadWithTheirMessages)
{
    struct Case {
        std::string file;
        std::vector<std::string> messages;
    };
    std::string fullWatch = codeLine("0000", "0000", "nop");
    // 23 entries fill the watch window exactly; the file is refused only for the 24th, added in
    // the table below.
    for (int i = 0; i < 23; ++i) {
        fullWatch += watchLine("0000000C", "R" + std::to_string(i), "H");
    }
    // A specific message, where there is one, comes before the general "List File error.", and
    // each message beeps once. A file with no code at all is refused, and so is one whose only
    // word is at 0005.
    const Case cases[] = {
        {codeLine("0005", "0000", "nop"), {"List File error."}},
        {codeLine("0000", "0065", "tris"), {"Tris Instruction is not supported.", "List File error."}},
        {codeLine("0000", "0062", "option"), {"Option Instruction is not supported.", "List File error."}},
        {fullWatch + watchLine("0000000D", "ONE", "H"), {"Watch Window is full.", "List File error."}},
        {"", {"List File error."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        platform::testing::FakeDesktop desktop;
        EXPECT_FALSE(load(c.file));
        EXPECT_EQ(texts(desktop), c.messages);
        EXPECT_EQ(desktop.beeps().size(), c.messages.size());
    }
}

TEST(ListFileLoader, InvalidWatchLineIsShownAndTheLoadGoesOn)
{
    const struct {
        const char* value;
    } cases[] = {{"00000000"}, {"00000102"}, {"00000100"}};
    // A bad register number costs only its own line: no entry is added, and the code after it
    // still loads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        platform::testing::FakeDesktop desktop;
        const std::string bad = watchLine(c.value, "BAD", "H");
        const auto program = load(bad + codeLine("0000", "0000", "nop"));
        ASSERT_TRUE(program);
        EXPECT_EQ(program->watches.count(), 0);
        ASSERT_EQ(desktop.messages().size(), 1u);
        // The message quotes the line without its newline, hence the size less one.
        EXPECT_EQ(desktop.lastMessage(), "Invalid RAM Data line: " + bad.substr(0, bad.size() - 1));
    }
}

TEST(ListFileLoader, WatchLinesAndThePortsTwoLines)
{
    std::string lines = codeLine("0000", "0000", "nop");
    // The same register 21 times gives 21 entries, so repeats are not merged.
    for (int i = 0; i < 21; ++i) {
        lines += watchLine("00000020", "R" + std::to_string(i), "D");
    }
    {
        platform::testing::FakeDesktop desktop;
        // A port takes two entries, one for its output and one for its pins: 21 and 2 just fit in
        // the 23. The small h is accepted as a radix letter.
        const auto program = load(lines + watchLine("00000006", "PORTB", "h"));
        ASSERT_TRUE(program);
        ASSERT_EQ(program->watches.count(), 23);
        EXPECT_EQ(program->watches.entry(21).name, "PB Out");
        EXPECT_EQ(program->watches.entry(22).name, "PB In");
        EXPECT_EQ(program->watches.entry(22).cell, kPortBPinsCell);
        EXPECT_EQ(program->watches.entry(22).radix, WatchRadix::Hex);
    }
    platform::testing::FakeDesktop desktop;
    // Here 22 entries are taken before PORTA, which leaves room for one of its two, so the whole
    // file is refused.
    EXPECT_FALSE(load(lines + watchLine("00000020", "ONE", "b") + watchLine("00000005", "PORTA", "b")));
    EXPECT_EQ(desktop.messages().front().text, "Watch Window is full.");
}

TEST(ListFileLoader, ACodeLineMentioningAWatchIsStillCode)
{
    platform::testing::FakeDesktop desktop;
    // The address and word at the start of the line decide that it is code; the /W further on does
    // not turn it into a watch.
    const auto program = load(codeLine("0000", "3005", "movlw 5 ; not a /W line"));
    ASSERT_TRUE(program);
    EXPECT_EQ(program->memory[0].kind, InstructionKind::MOVLW);
}

TEST(ListFileLoader, AFileThatCannotBeOpenedIsReported)
{
    platform::testing::FakeDesktop desktop;
    EXPECT_FALSE(readListFile(std::string("/nonexistent/x.lst")));
    EXPECT_EQ(desktop.messages().size(), 1u);
}

} // namespace
