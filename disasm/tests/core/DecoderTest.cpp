/*
 * Checks the decoder word by word and then the state it keeps between calls. The second argument
 * of both decoding methods is the pass: 0 checks the file and enters jump targets into the label
 * table, 1 builds the output and only reads that table. Flags and comments such as blankWord and
 * bankComment stay set until the caller clears them, so the tests clear them or take a new
 * Decoder. The last tests cover targets mirrored into other program pages and the table's limit.
 */
#include "disasm/core/Decoder.h"
#include "Fixtures.h"
#include "disasm/core/FieldReaders.h"

#include <gtest/gtest.h>

using namespace kivodisasm;

namespace {

// Ten characters of instruction and 15 blanks put the comment in the 26th column; it shows the
// value in binary and, for some values, as a character. Both cores share this text.
const std::string kRetlwA = "RETLW 0x41" + std::string(15, ' ') + "; b'01000001'  'A'";

// The 14-bit rows leave twelveBit out; it selects both the device and the decoding method.
struct Case {
    const char* word;
    std::string text;
    bool twelveBit = false;
};

} // namespace

// A word with don't-care bits set must not be written as its plain instruction, since assembling
// that would give another word: 3141 would come back as 3041 from MOVLW 0x41. Such words become a
// dw line with the instruction as its comment, and words that are no instruction become a bare dw
// line.
TEST(Decoder, DecodesTheWordsOfBothCores)
{
    // Worked rows: 2805 is GOTO with its target in the low eleven bits, 005; 0A8C has bit 7 set
    // and so ends in ",f", while 0A0C ends in ",w". In 1A05 bits 7 to 9 hold 4, and as the section
    // has no bit names for PORTA the number stays. The 12-bit GOTO has nine target bits, so 0B05
    // goes to 0105, and its byte instructions name the destination only when it is w. Hex digits
    // are copied in the case they came in, as 3eff shows.
    const Case cases[] = {
        // 14-bit
        {"0000", "NOP"},
        {"0020", "dw 0x0020                ; NOP"},
        {"0040", "dw 0x0040                ; NOP"},
        {"0060", "dw 0x0060                ; NOP"},
        {"0001", "dw 0x0001"},
        {"000F", "dw 0x000F"},
        {"0008", "RETURN"},
        {"0009", "RETFIE"},
        {"0062", "OPTION"},
        {"0063", "SLEEP"},
        {"0064", "CLRWDT"},
        {"0010", "dw 0x0010"},
        {"0061", "dw 0x0061"},
        {"0065", "TRIS 05h"},
        {"0067", "TRIS 07h"},
        {"0068", "dw 0x0068"},
        {"007F", "dw 0x007F"},
        {"0080", "MOVWF INDF"},
        {"0085", "MOVWF PORTA"},
        {"008C", "MOVWF 0x0C"},
        {"0103", "CLRW"},
        {"0100", "dw 0x0100                ; CLRW"},
        {"0186", "CLRF PORTB"},
        {"0A0C", "INCF 0x0C,w"},
        {"0A8C", "INCF 0x0C,f"},
        {"0A9C", "INCF 0x1C,f"},
        {"0E9C", "SWAPF 0x1C,f"},
        {"0FFF", "INCFSZ 0x7F,f"},
        {"1683", "BSF STATUS,RP0"},
        {"1003", "BCF STATUS,C"},
        {"1D8C", "BTFSS 0x0C,3"},
        {"1B8B", "BTFSC INTCON,GIE"},
        {"1A05", "BTFSC PORTA,4"},
        {"2805", "GOTO ad0005"},
        {"27FF", "CALL ad07FF"},
        {"3041", "MOVLW 0x41"},
        {"3141", "dw 0x3141                ; MOVLW 0x41"},
        {"3441", kRetlwA},
        {"3741", "dw 0x3741                ; RETLW 0x41"},
        {"3400", "RETLW 0x00" + std::string(15, ' ') + "; b'00000000'"},
        {"347F", "RETLW 0x7F" + std::string(15, ' ') + "; b'01111111'  '" + "\x7F" + "'"},
        {"3480", "RETLW 0x80" + std::string(15, ' ') + "; b'10000000'"},
        {"38F0", "IORLW 0xF0"},
        {"390F", "ANDLW 0x0F"},
        {"3A55", "XORLW 0x55"},
        {"3B00", "dw 0x3B00"},
        {"3C10", "SUBLW 0x10"},
        {"3D10", "dw 0x3D10                ; SUBLW 0x10"},
        {"3E01", "ADDLW 0x01"},
        {"3EFE", "ADDLW 0xFE"},
        {"3eff", "ADDLW 0xff"},
        {"3FFE", "dw 0x3FFE                ; ADDLW 0xFE"},
        // 12-bit
        {"0A05", "GOTO ad0005", true},
        {"0B05", "GOTO ad0105", true},
        {"0925", "CALL ad0025", true},
        {"1000", "", true},
        {"3FFF", "", true},
        {"0000", "NOP", true},
        {"0002", "OPTION", true},
        {"0003", "SLEEP", true},
        {"0004", "CLRWDT", true},
        {"0005", "TRIS PORTA", true},
        {"0006", "TRIS PORTB", true},
        {"0007", "TRIS PORTC", true},
        {"0001", "TRIS 01h", true},
        {"0040", "CLRW", true},
        {"0026", "MOVWF PORTB", true},
        {"0066", "CLRF PORTB", true},
        {"00A6", "SUBWF PORTB", true},
        {"0086", "SUBWF PORTB,w", true},
        {"00E6", "DECF PORTB", true},
        {"01E6", "ADDWF PORTB", true},
        {"01C6", "ADDWF PORTB,w", true},
        {"0166", "ANDWF PORTB", true},
        {"0226", "MOVF PORTB", true},
        {"0286", "INCF PORTB,w", true},
        {"03A6", "SWAPF PORTB", true},
        {"04E3", "BCF STATUS,PA2", true},
        {"05A6", "BSF PORTB,RB5", true},
        {"06C6", "BTFSC PORTB,RB6", true},
        {"0703", "BTFSS STATUS,C", true},
        {"0841", kRetlwA, true},
        {"0C41", "MOVLW 0x41", true},
        {"0D41", "IORLW 0x41", true},
        {"0E41", "ANDLW 0x41", true},
        {"0F41", "XORLW 0x41", true},
        {"0a05", "GOTO ad0005", true},
    };
    const Device f84 = fixtures::f84Device();
    const Device c54 = fixtures::c54Device();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.twelveBit ? " (12-bit)" : " (14-bit)"));
        // A new decoder for each row, so that no flag or label of an earlier word can influence
        // the next.
        Decoder decoder(c.twelveBit ? c54.section : f84.section, 1);
        const std::string text =
            c.twelveBit ? decoder.Decode5xInstruction(c.word, 0) : decoder.ExtractInstructionData(c.word, 0);
        EXPECT_EQ(text, c.text);
        // Empty text alone does not mean an erased word: 1000 and 3FFF do not fit twelve bits and
        // give no text, yet they are not marked blank.
        EXPECT_FALSE(decoder.blankWord);
    }
}

TEST(Decoder, ErasedWordsMakeNoLine)
{
    const Device f84 = fixtures::f84Device();
    Decoder decoder(f84.section, 1);
    EXPECT_EQ(decoder.ExtractInstructionData("3FFF", 1), "");
    EXPECT_TRUE(decoder.blankWord);
    // The decoder sets the flag but leaves clearing it to the caller, so it is reset before the
    // next word.
    decoder.blankWord = false;
    EXPECT_EQ(decoder.Decode5xInstruction("0FFF", 1), "");
    EXPECT_TRUE(decoder.blankWord);
    decoder.blankWord = false;
    // The erased 12-bit word is recognised by its digits as written: in lower case it is decoded
    // like any other XORLW.
    EXPECT_EQ(decoder.Decode5xInstruction("0fff", 1), "XORLW 0xff");
    EXPECT_FALSE(decoder.blankWord);
}

TEST(Decoder, ReturnAndJumpsMarkTheirLines)
{
    const Device f84 = fixtures::f84Device();
    Decoder decoder(f84.section, 1);
    decoder.ExtractInstructionData("0008", 1);
    EXPECT_TRUE(decoder.afterReturn);
    // 2123 is a CALL; its low eleven bits give the target 123h.
    decoder.ExtractInstructionData("2123", 1);
    EXPECT_TRUE(decoder.targetPending);
    EXPECT_EQ(decoder.lastTarget, 0x123);
    // Only the checking pass enters targets.
    EXPECT_EQ(decoder.labelCount(), 0);
    decoder.ExtractInstructionData("2123", 0);
    // 2923 is a GOTO to the same 123h, so the table still holds one entry after both words.
    decoder.ExtractInstructionData("2923", 0);
    EXPECT_EQ(decoder.labelCount(), 1);
    EXPECT_EQ(decoder.ScanGotoCalls("ad0123"), "ad0123      ");
    // Twelve blanks keep the column of the instructions the same on lines without a label.
    EXPECT_EQ(decoder.ScanGotoCalls("ad0124"), std::string(12, ' '));
}

TEST(Decoder, BankCommentNamesTheOtherBanks)
{
    Device device = fixtures::f84Device();
    device.section.push_back("#2,SHADOW;5,X2;C");
    device.section.push_back("#3,TRISX;85");
    Decoder decoder(device.section, 1);
    EXPECT_EQ(decoder.ExtractInstructionData("0085", 1), "MOVWF PORTA");
    // Address 5 is looked up in each bank line, where banks 1 and 3 write it as 85. Bank 0
    // supplies the operand and the other names follow in line order.
    EXPECT_EQ(decoder.bankComment, "; ??? RAM Page TRISA / SHADOW / TRISX");
    decoder.bankComment.clear();
    EXPECT_EQ(decoder.ExtractInstructionData("1683", 1), "BSF STATUS,RP0");
    // STATUS stands only in the bank 0 line, so there is no other register to mention.
    EXPECT_EQ(decoder.bankComment, "");
}

// A page is 800h words. A target keeps its offset and is repeated in the other pages in rising
// order, so 0905h of four pages yields 0105h, 1105h and 1905h. One page and three pages give no
// mirrors.
TEST(Decoder, JumpTargetsAreMirroredIntoTheOtherPages)
{
    const Device f84 = fixtures::f84Device();
    struct Case {
        int pages;
        int target;
        std::vector<int> mirrors;
    };
    const Case cases[] = {
        {1, 5, {}},
        {3, 5, {}},
        {2, 5, {0x805}},
        {2, 0x805, {0x005}},
        {4, 5, {0x805, 0x1005, 0x1805}},
        {4, 0x905, {0x105, 0x1105, 0x1905}},
        {4, 0x1105, {0x105, 0x905, 0x1905}},
        {4, 0x1905, {0x105, 0x905, 0x1105}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pages << " pages, target " << c.target);
        Decoder decoder(f84.section, c.pages);
        EXPECT_EQ(decoder.mirrorTargets(c.target), c.mirrors);
        ASSERT_TRUE(decoder.TestForDup(labelOf(c.target), c.target));
        // Entering a target also enters its mirrors: one label with two pages, for instance,
        // counts as two.
        EXPECT_EQ(decoder.labelCount(), 1 + static_cast<int>(c.mirrors.size()));
        for (const int mirror : c.mirrors) {
            EXPECT_EQ(decoder.ScanGotoCalls(labelOf(mirror)), labelOf(mirror) + "      ");
        }
    }
    // With two pages, GOTO 5 enters ad0005 and ad0805; with four also ad1005 and ad1805.
    Decoder two(f84.section, 2);
    EXPECT_EQ(two.ExtractInstructionData("2805", 0), "GOTO ad0005");
    EXPECT_EQ(two.labelCount(), 2);
    EXPECT_EQ(two.ScanGotoCalls("ad0805"), "ad0805      ");
}

TEST(Decoder, FullLabelTableRefusesNewTargets)
{
    const Device f84 = fixtures::f84Device();
    Decoder decoder(f84.section, 1);
    // With a single page each target takes one entry, so distinct targets fill the table exactly.
    for (int target = 0; target < Decoder::kLabelLimit; ++target) {
        ASSERT_TRUE(decoder.TestForDup(labelOf(target), target));
    }
    EXPECT_EQ(decoder.labelCount(), 2996);
    // Known labels are refused too once the table is full, as the count is checked first.
    EXPECT_FALSE(decoder.TestForDup(labelOf(3), 3));
    EXPECT_EQ(decoder.ExtractInstructionData("2000", 0), Decoder::kTableFull);
    // The building pass enters nothing and is never refused.
    EXPECT_EQ(decoder.ExtractInstructionData("2000", 1), "CALL ad0000");

    // With four pages each new target takes four entries, so 749 targets fill the 2996 places
    // without a remainder.
    Decoder four(f84.section, 4);
    for (int target = 0; four.labelCount() < 2996; ++target) {
        ASSERT_TRUE(four.TestForDup(labelOf(target), target));
    }
    EXPECT_FALSE(four.TestForDup(labelOf(2000), 2000));
}
