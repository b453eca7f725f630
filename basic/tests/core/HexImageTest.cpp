/*
 * Checks HexImage, which turns the text lines of an INHX8M file into rows of program words and
 * EEPROM bytes for a 16F84. Most tests put lines made by record() straight into HexLines, call
 * ScanHexFile to judge them and then CreateHexFile to fill the rows, which are read back as text.
 * ScanHexFile returns true for bad lines, and CreateHexFile returns an error text that is empty on
 * success. The last two tests go through LoadHexFile instead, with files written to a temporary
 * folder, one of them assembled by gpasm.
 */
#include "basic/core/HexImage.h"
#include "platform/testing/ExternalTool.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace kivolingo;
using platform::testing::TempFolder;

namespace {

// One INHX8M data record at a byte address, with its checksum.
std::string record(unsigned byteAddress, const std::vector<unsigned>& bytes, unsigned type = 0)
{
    // The checksum is the two's complement of the byte sum, with the address counted as two bytes.
    // For record(0, {0x8B, 0x28}) the sum is 02 + 8B + 28 = B5, so the line ends in 4B.
    unsigned sum = static_cast<unsigned>(bytes.size()) + (byteAddress >> 8) + (byteAddress & 0xFF) + type;
    char text[16];
    std::snprintf(text, sizeof text, ":%02X%04X%02X", static_cast<unsigned>(bytes.size()), byteAddress, type);
    std::string line = text;
    for (unsigned b : bytes) {
        std::snprintf(text, sizeof text, "%02X", b);
        line += text;
        sum += b;
    }
    // The outer mask matters when the low byte of the sum is 0: 0x100 would otherwise print as
    // three digits instead of 00.
    std::snprintf(text, sizeof text, "%02X", (0x100 - (sum & 0xFF)) & 0xFF);
    return line + text;
}

const std::string kEnd = ":00000001FF";

TEST(HexImage, TheLineTestDecidesWhetherAFileIsUsed)
{
    std::string lowerCase = record(0, {0xAB, 0x28});
    // Index 9 is the first data digit, after the colon, two count digits, four address digits and
    // two type digits. The checksum still holds, as only the case of the digit changes.
    lowerCase[9] = 'a';
    std::string blankInside = record(0, {0x8B, 0x28});
    blankInside[9] = ' ';
    std::string checksumOff = record(0, {0x8B, 0x28});
    // Here the checksum 4B becomes 4A, which is still valid hex, so the sum is the only thing
    // wrong with the line.
    checksumOff.back() = checksumOff.back() == '0' ? '1' : static_cast<char>(checksumOff.back() - 1);
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        bool valid;
    };
    // Each bad case breaks one rule. In the ordering case the first record fills words 8 and 9,
    // and the second starts at word 8 again.
    const Case cases[] = {
        {"end record alone", {kEnd}, true},
        {"no lines", {}, false},
        {"no end record", {record(0, {0x8B, 0x28})}, false},
        {"lower-case digit", {lowerCase, kEnd}, true},
        {"blank after the colon", {blankInside, kEnd}, false},
        {"checksum off by one", {checksumOff, kEnd}, false},
        {"sixteen data bytes", {record(0, std::vector<unsigned>(16, 0x11)), kEnd}, true},
        {"seventeen data bytes", {record(0, std::vector<unsigned>(17, 0x11)), kEnd}, false},
        {"no colon", {"-" + record(0, {1, 2}).substr(1), kEnd}, false},
        {"record below the words before it", {record(0x10, {1, 2, 3, 4}), record(0x10, {5, 6}), kEnd}, false},
        {"length not matching the count", {record(0, {1, 2}) + "00", kEnd}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HexImage image;
        image.HexLines = c.lines;
        EXPECT_EQ(image.ScanHexFile(), !c.valid);
    }
}

TEST(HexImage, RecordsLandInTheirRows)
{
    HexImage image;
    // Record addresses count bytes, two to a word with the low byte first, so 8B 28 at address 0
    // reads back as word 288B. Address 0x0E is word 7, the last of the first row of eight, and its
    // second word opens the next row.
    image.HexLines = {record(0, {0x8B, 0x28, 0x12, 0x30}),
                      record(0x0E, {0xFF, 0x00, 0x34, 0x12}),   // words 7 and 8 straddle two rows
                      record(0x4000, {1, 0, 2, 0, 3, 0, 4, 0}), // ID locations
                      record(0x400E, {0xF1, 0x3F}),             // configuration word
                      record(0x4200, {0x11, 0, 0x22, 0, 0x33, 0}),
                      record(0x4206, {0x44, 0, 0x55, 0, 0x66, 0, 0x77, 0, 0x88, 0}),
                      ":00000001FF",
                      record(0x20, {0x99, 0x19})}; // past the end record
    ASSERT_FALSE(image.ScanHexFile());
    EXPECT_EQ(image.CreateHexFile(), "");
    EXPECT_EQ(image.ExtractROMWord(0), "288B");
    EXPECT_EQ(image.ExtractROMWord(1), "3012");
    EXPECT_EQ(image.ExtractROMWord(7), "00FF");
    EXPECT_EQ(image.ExtractROMWord(8), "1234");
    // Word 16 is byte address 0x20, where the record behind the end record points; it keeps the
    // blank value 3FFF because that record is not used.
    EXPECT_EQ(image.ExtractROMWord(16), "3FFF");
    // EEPROM data starts at byte address 0x4200 and takes one word per byte, keeping the low half.
    // The record at 0x4206 therefore continues at byte 3, and the two records fill the row without
    // a gap.
    EXPECT_EQ(image.EepromRows[0], "-000:   11   22   33   44   55   66   77   88 ");
    EXPECT_EQ(image.RomRows[1], "0008: 1234 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
    EXPECT_EQ(image.configWord(), 0x3FF1);
    EXPECT_FALSE(image.empty());
}

TEST(HexImage, NothingIsWrittenOutsideTheRows)
{
    HexImage image;
    // The first and third records straddle a limit: 0x7FE is word 1023, the last program word, and
    // 0x427E is EEPROM byte 63. Their first value must be stored and the second dropped. Address
    // 0x900 is word 1152, wholly outside.
    image.HexLines = {record(0x7FE, {0x01, 0x00, 0x02, 0x00}), record(0x900, {3, 0}),
                      record(0x427E, {0x5A, 0, 0x6B, 0}), kEnd};
    ASSERT_FALSE(image.ScanHexFile());
    EXPECT_EQ(image.CreateHexFile(), "Program data exceeded ROM space for 16F84.");
    EXPECT_EQ(image.ExtractROMWord(1023), "0001");
    EXPECT_EQ(image.ExtractEEPData(63), "5A");
    // Row lengths show that nothing was appended: five characters of label plus eight cells of
    // five make 45, and EEPROM rows carry one trailing blank.
    EXPECT_EQ(image.RomRows.back().size(), 45u);
    EXPECT_EQ(image.EepromRows.back().size(), 46u);
    image.blank();
    // Any 11-character line ends the check, so the lines behind it were never checked and are not used.
    image.HexLines = {record(0, {1, 0}), ":0B28123007", ":000110000000000FF"};
    ASSERT_FALSE(image.ScanHexFile());
    image.CreateHexFile();
    // The second line has eleven characters, the same length as the end record, so only the word
    // 0001 from the first line arrives.
    EXPECT_EQ(image.RomRows[0], "0000: 0001 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
}

TEST(HexImage, LoadingReportsAMissingOrDamagedFile)
{
    TempFolder folder;
    HexImage image;
    const HexImage::Load missing = image.LoadHexFile(folder.file("none.hex"));
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errors,
              std::vector<std::string>{"Could not load file [" + folder.file("none.hex").string() + "]"});
    // The record itself is well formed; the file is refused because no end record follows it.
    const HexImage::Load damaged = image.LoadHexFile(folder.write("bad.hex", record(0, {1, 2}) + "\r\n"));
    EXPECT_EQ(damaged.errors, std::vector<std::string>{"ERROR: File data is not valid."});
    // An end record alone is a valid file that leaves the image empty. The CR LF ending shows that
    // the carriage return must not spoil the line.
    const HexImage::Load blank = image.LoadHexFile(folder.write("blank.hex", kEnd + "\r\n"));
    EXPECT_TRUE(blank.ok);
    EXPECT_TRUE(image.empty());
}

TEST(HexImage, ReadsWhatGpasmWrites)
{
    TempFolder folder;
    // The expected words follow from the source: goto 5 encodes as 2805 and movlw 0x12 as 3012.
    // Word address 0x2100 is byte address 0x4200 in the hex file, where the EEPROM data begins.
    folder.write("p.asm", "\tlist p=16f84\n\torg 0\n\tgoto 5\n\tmovlw 0x12\n\torg 0x2100\n\tde 0x42,7\n\tend\n");
    // The tool runs inside the temporary folder, so the bare name p.asm resolves there and p.hex
    // is found there afterwards.
    ASSERT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "p.asm"}, {}, folder.path()), 0);
    HexImage image;
    const HexImage::Load load = image.LoadHexFile(folder.file("p.hex"));
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.errors.empty());
    EXPECT_EQ(image.ExtractROMWord(0), "2805");
    EXPECT_EQ(image.ExtractROMWord(1), "3012");
    EXPECT_EQ(image.ExtractEEPData(0), "42");
    EXPECT_EQ(image.ExtractEEPData(1), "07");
}

} // namespace
