#include "platform/testing/FakeDesktop.h"
#include "sim/core/Chip.h"
#include "sim/core/ListFileLoad.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace kivosim;
using Kind = ListLine::Kind;

namespace {

// A code line in the List File layout: address, word, eleven blanks, line number, blank, source.
std::string codeLine(const std::string& address, const std::string& word, const std::string& source)
{
    return address + " " + word + std::string(11, ' ') + "00001 " + source;
}

} // namespace

TEST(ListLine, CodeLines)
{
    struct Case {
        std::string line;
        Kind kind;
        int address;
        std::string opcode, text;
        bool breakpoint;
    };
    const Case cases[] = {
        {codeLine("0000", "3005", "start   movlw 5   ; load"), Kind::ProgramWord, 0, "3005", "    start   movlw 5   ",
         false},
        {codeLine("03ff", "2c05", "  goto 405h"), Kind::ProgramWord, 0x3FF, "2C05", "    goto 405h", false},
        {codeLine("0001", "0000", "nop ; other words /N here"), Kind::ProgramWord, 1, "0000", "Substitute NOP", false},
        {codeLine("0001", "3005", "x ; /R"), Kind::ProgramWord, 1, "0008", "Substitute RETURN", false},
        {codeLine("0001", "3005", "x ; /n is no directive"), Kind::ProgramWord, 1, "3005", "    x ", false},
        {codeLine("0001", "3005", "x ; /B then /N"), Kind::ProgramWord, 1, "3005", "    x ", true},
        {codeLine("0001", "3005", "x ; mentions /W in passing"), Kind::ProgramWord, 1, "3005", "    x ", false},
        {codeLine("0002", "3005", std::string(60, 'a')), Kind::ProgramWord, 2, "3005", "    " + std::string(44, 'a'),
         false}, // the 70-column cut leaves 44 characters of source
        {codeLine("0002", "3005", "     " + std::string(50, 'b')), Kind::ProgramWord, 2, "3005",
         "    " + std::string(39, 'b'), false},
        {"0002 3005      \t    00001 movlw 5", Kind::Ignored, 0, "", "", false}, // a tab in columns 9-19
        {"0002 3005           0000x movlw 5", Kind::Ignored, 0, "", "", false},  // line number not decimal
        {"0002 3005           00001", Kind::Ignored, 0, "", "", false},          // nothing past the number
        {"0002 30G5           00001 movlw 5", Kind::Ignored, 0, "", "", false},  // not a hex word
        {codeLine("2007", "3FF9", "__config 0x3FF9"), Kind::Ignored, 0, "", "", false},
        {codeLine("0400", "3005", "too far"), Kind::Ignored, 0, "", "", false},
        {"", Kind::Ignored, 0, "", "", false},
        {"gpasm-1.4.0 listing title", Kind::Ignored, 0, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ListLine parsed = parseListLine(c.line);
        ASSERT_EQ(parsed.kind, c.kind);
        if (c.kind == Kind::ProgramWord) {
            EXPECT_EQ(parsed.address, c.address);
            EXPECT_EQ(parsed.opcode, c.opcode);
            EXPECT_EQ(parsed.text, c.text);
            EXPECT_EQ(parsed.breakpoint, c.breakpoint);
            EXPECT_LE(parsed.text.size(), kRecordTextWidth);
        }
    }
}

TEST(ListLine, EepromLines)
{
    const ListLine byte5 = parseListLine(codeLine("2105", "0042", "de 42h"));
    EXPECT_EQ(byte5.kind, Kind::EepromByte);
    EXPECT_EQ(byte5.address, 5);
    EXPECT_EQ(byte5.value, 0x42);
    EXPECT_EQ(parseListLine(codeLine("213F", "FF9A", "de 9Ah")).value, 0x9A); // columns 5-6 are not read
    EXPECT_EQ(parseListLine(codeLine("2140", "0042", "de 42h")).kind, Kind::Ignored);
    EXPECT_EQ(parseListLine(codeLine("20FF", "0042", "de 42h")).kind, Kind::Ignored);
}

TEST(ListLine, RamLabelLines)
{
    struct Case {
        std::string line;
        Kind kind;
        int address, radix;
        std::string label;
    };
    const std::string gap(10, ' ');
    const Case cases[] = {
        {"  0000000C" + gap + "00004 count equ 0Ch   ; /WH", Kind::RamLabel, 0x0C, 2, "count"},
        {"  0000008C" + gap + "00004 counter equ 8Ch   ; /Wb", Kind::RamLabel, 0x8C, 3, "counter"},
        {"  00000020" + gap + "00004 abcdefghijklm equ 20h ; /WD", Kind::RamLabel, 0x20, 1, "abcdefghij"},
        {"  00000020" + gap + "00004 x equ 20h ; /W", Kind::RamLabel, 0x20, 1, "x"},
        {"  00000000" + gap + "00004 x equ 0 ; /WH", Kind::InvalidRamLabel, 0, 1, ""},
        {"  00000100" + gap + "00004 x equ 100h ; /WH", Kind::InvalidRamLabel, 0, 1, ""},
        {"  0000000c" + gap + "00004 x equ 0Ch ; /WH", Kind::RamLabel, 0, 2, "x"}, // lower-case digits count as 0
        {" x0000000C" + gap + "00004 x equ 0Ch ; /WH", Kind::Ignored, 0, 1, ""},
        {"  0000000C" + gap + "00004 x equ 0Ch ; /wH", Kind::Ignored, 0, 1, ""}, // the search is case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const ListLine parsed = parseListLine(c.line);
        ASSERT_EQ(parsed.kind, c.kind);
        if (c.kind == Kind::RamLabel) {
            EXPECT_EQ(parsed.address, c.address);
            EXPECT_EQ(parsed.radix, c.radix);
            EXPECT_EQ(parsed.label, c.label);
        }
    }
}

class LoadListFile : public ::testing::Test {
protected:
    kivosim::ListFileLoad load(const std::string& text)
    {
        std::istringstream in(text);
        return loadListFile(chip, in);
    }

    platform::testing::FakeDesktop desktop;
    Chip chip;
};

TEST_F(LoadListFile, AStreamThatFailsChangesNothingAndSaysWhichFile)
{
    ASSERT_TRUE(load(codeLine("0000", "3005", "movlw 5")).loaded);
    desktop.clear();
    std::istringstream in(codeLine("0000", "3007", "movlw 7"));
    in.setstate(std::ios::badbit);
    const auto result = loadListFile(chip, in, "prog.lst");
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.changed);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].text, "Cannot read the file prog.lst.");
    EXPECT_EQ(chip.program()[0].text, "    movlw 5");
}

TEST_F(LoadListFile, LoadsWordsEepromAndLabels)
{
    std::string text = "KivoAsm listing\r\n";
    for (int i = 0; i < 11; ++i) {
        text += codeLine("000" + std::string(1, "0123456789A"[i]), "3005", "movlw 5") + "\r\n";
    }
    text += codeLine("2105", "0042", "de 42h") + "\n";
    text += "  0000000C" + std::string(10, ' ') + "00004 count equ 0Ch   ; /WH\n";
    const auto result = load(text);
    EXPECT_TRUE(result.loaded);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(result.PromPan, "1%");
    EXPECT_EQ(result.CodePan, "0000      movlw 5");
    EXPECT_EQ(chip.program().eepromImage()[5], 0x42);
    EXPECT_EQ(chip.program().eepromImage()[4], -1);
    EXPECT_EQ(chip.labels().name(13), "count");
    EXPECT_EQ(chip.labels().name(141), "count");
    EXPECT_EQ(chip.labels().radix(13), Radix::Hex);
    EXPECT_EQ(chip.labels().radix(141), Radix::Hex);
    EXPECT_EQ(chip.program()[10].kind, InstructionKind::MOVLW);
    EXPECT_TRUE(chip.program()[11].vacant());

    text.erase(text.find(codeLine("000A", "3005", "movlw 5")), codeLine("000A", "3005", "movlw 5").size() + 2);
    EXPECT_EQ(load(text).PromPan, "0%"); // ten words
}

TEST_F(LoadListFile, Messages)
{
    const std::string start = codeLine("0000", "3005", "movlw 5") + "\n";
    struct Case {
        std::string text;
        bool loaded;
        std::vector<std::string> messages;
    };
    const std::string noData = "List File contains no data or \nList File start address is not 0000h.";
    const std::string zeroLabel = "  00000000" + std::string(10, ' ') + "00004 x equ 0 ; /WH";
    const std::string farLabel = "  00000100" + std::string(10, ' ') + "00004 y equ 100h ; /WH";
    const Case cases[] = {
        {start + codeLine("0001", "0065", "tris 5"), false, {"Tris Instruction is not supported.", "List File error."}},
        {start + codeLine("0001", "0062", "option"),
         false,
         {"Option Instruction is not supported.", "List File error."}},
        {"", false, {noData}},
        {"title\n  00000020" + std::string(10, ' ') + "00004 x equ 20h ; /WH\n", false, {noData}},
        {codeLine("0001", "3005", "movlw 5"), false, {noData}},
        {zeroLabel + "\n" + farLabel + "\n" + start,
         true,
         {"Invalid RAM Data line: " + zeroLabel, "Invalid RAM Data line: " + farLabel}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        desktop.clear();
        EXPECT_EQ(load(c.text).loaded, c.loaded);
        ASSERT_EQ(desktop.messages().size(), c.messages.size());
        ASSERT_EQ(desktop.beeps().size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(desktop.messages()[i].text, c.messages[i]);
            EXPECT_EQ(desktop.messages()[i].type, platform::MessageType::Error);
            EXPECT_EQ(desktop.messages()[i].buttons, platform::MessageButtons::Ok);
            EXPECT_EQ(desktop.beeps()[i], platform::BeepKind::Warning);
        }
    }
}

TEST_F(LoadListFile, RefusedWordKeepsEarlierLinesButIsNotLoaded)
{
    const auto result = load(codeLine("0000", "3005", "movlw 5") + "\n" + codeLine("0001", "0065", "tris 5") + "\n" +
                             codeLine("0002", "3005", "movlw 5") + "\n");
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(chip.program()[0].vacant());
    EXPECT_TRUE(chip.program()[1].vacant());
    EXPECT_TRUE(chip.program()[2].vacant());
    EXPECT_EQ(result.CodePan, "0000  Code space vacant.");
}

TEST_F(LoadListFile, UnreadableFileChangesNothing)
{
    load(codeLine("0000", "3005", "movlw 5") + "\n");
    const auto result = loadListFile(chip, std::string("/nonexistent/folder/x.lst"));
    EXPECT_FALSE(result.loaded);
    EXPECT_FALSE(result.changed);
    EXPECT_FALSE(chip.program()[0].vacant());
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Error);
}

TEST_F(LoadListFile, ArbitraryBytesNeverBreakTheReader)
{
    // Lines built from the characters that matter to the grammar, and plain noise, of any length.
    const std::string alphabet = "0123456789ABCDEFabcdef ;/WHNBRn\t\r:-x\xff";
    std::uint32_t seed = 99;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    std::string text;
    for (int line = 0; line < 3000; ++line) {
        const std::uint32_t length = next(line % 10 == 0 ? 300 : 40);
        std::string one = line % 3 == 0 ? codeLine("0000", "3005", "") : line % 3 == 1 ? std::string("  ") : "";
        for (std::uint32_t i = 0; i < length; ++i) {
            one += alphabet[next(static_cast<std::uint32_t>(alphabet.size()))];
        }
        text += one + "\n";
    }
    const auto result = load(text);
    if (result.loaded) {
        EXPECT_FALSE(chip.program()[0].vacant());
    }
    for (int address = 0; address < kProgramWords; ++address) {
        EXPECT_LE(chip.program()[address].text.size(), kRecordTextWidth);
    }
}
