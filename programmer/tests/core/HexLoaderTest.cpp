/*
 * Checks the way of an Intel hex file into the image: reading its lines, scanning them for faults,
 * and converting the records into program words, fuses and EEPROM bytes. Scanning returns the
 * reason for a refusal, or nothing when the lines pass, and belongs before the conversion. In word
 * images a record's byte address is twice the word address and each word has its low byte first,
 * whereas a serial EEPROM image counts in bytes. A FakeDesktop catches the messages that loading
 * shows, so tests can count them and compare their text.
 */
#include "TestRecords.h"

#include "programmer/core/HexDigits.h"
#include "programmer/core/HexLoader.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using kivoburner::ChipRecord;
using kivoburner::FuseModel;
using kivoburner::ProgramImage;
using kivoburner::ScanHexFile;
using kivoburner::testing::makeRecord;
using platform::testing::FakeDesktop;
using Lines = std::vector<std::string>;

namespace {

// One record line from its text without colon and checksum.
std::string rec(const std::string& text)
{
    // The checksum brings the sum of all the record's bytes to zero in its low eight bits.
    // 02400E00FA3F adds up to 189h, so 77h is appended.
    return ":" + text + kivoburner::CheckSum(text);
}

} // namespace

TEST(HexDigits, CheckAsciiHexToDecAndCheckSum)
{
    EXPECT_EQ(kivoburner::CheckASCII('a'), 'A');
    EXPECT_EQ(kivoburner::CheckASCII('F'), 'F');
    EXPECT_EQ(kivoburner::CheckASCII('g'), '-');
    // HexToDec knows upper-case digits only, so a character has to pass through CheckASCII first,
    // which also turns anything that is no hex digit into '-'.
    EXPECT_EQ(kivoburner::HexToDec('a'), -1);
    EXPECT_EQ(kivoburner::HexToDec('E'), 14);
    EXPECT_EQ(kivoburner::CheckSum("00000001"), "FF");
    EXPECT_EQ(kivoburner::CheckSum("02400E00FA3F"), "77");
    EXPECT_EQ(kivoburner::CheckSum(""), "00");
}

// Each row breaks one rule, and the whole message is compared, including the line and character
// numbers, which count from 1.
TEST(HexCheck, RefusesEachFaultSayingWhyAndWhereAcceptsWhatPasses)
{
    struct Case {
        const char* what;
        Lines lines;
        bool wordImage;
        const char* why; // nullptr: valid
    };
    // Four data bytes make a line of 19 characters, so a blank added behind it is character 20.
    const std::string good = rec("0400000005280000");
    // A record has 11 characters plus two for each data byte: the permitted 16 bytes give 43, and
    // 17 give 45. Each address must reach at least the end of the record before: 0010h with four
    // bytes ends at 0014h, so 0000h is refused, while a gap is allowed.
    const Case cases[] = {
        {"end record only", {":00000001FF"}, true, nullptr},
        {"lower-case digits", {":020000000528d1", ":00000001ff"}, true, nullptr},
        {"no lines", {}, true, "The file is empty."},
        {"no end record", {good}, true, "The file has no end record :00000001FF."},
        {"wrong checksum", {":020000000528D2", ":00000001FF"}, true, "Line 1: the checksum is D2, its bytes need D1."},
        {"17 data bytes (45 characters)",
         {rec("11000000" + std::string(34, '0')), ":00000001FF"},
         true,
         "Line 1 holds more than 43 characters; a record holds 11 to 43."},
        {"trailing blank", {good, good + " ", ":00000001FF"}, true, "Line 2: character 20 is not a hex digit."},
        {"no colon", {"0" + good.substr(1), ":00000001FF"}, true, "Line 1 does not start with \":\"."},
        {"bad digit", {":02000000052XD1", ":00000001FF"}, true, "Line 1: character 13 is not a hex digit."},
        {"length and count disagree",
         {":0400000005280000", ":00000001FF"},
         true,
         "Line 1: its byte count 04 needs 19 characters, the line holds 17."},
        {"too short", {":0000", ":00000001FF"}, true, "Line 1 holds 5 characters; a record holds 11 to 43."},
        {"address goes back",
         {rec("04001000FFFFFFFF"), rec("020000000528"), ":00000001FF"},
         true,
         "Line 2: address 0000h lies below the end of the record before it (0014h); records must ascend."},
        {"address skips ahead", {rec("020000000528"), rec("0200200000AA"), ":00000001FF"}, true, nullptr},
        {"another 11-character line as the end",
         {good, ":00000101FE"},
         true,
         "Line 2 holds 11 characters but is not the end record :00000001FF."},
        {"odd byte count for words",
         {rec("03000000052800"), ":00000001FF"},
         true,
         "Line 1 holds an odd number of bytes (03h); program words take two each."},
        {"odd byte count for a byte image", {rec("03000000052800"), ":00000001FF"}, false, nullptr},
        {"lines after the end are not read", {":00000001FF", "rubbish"}, true, nullptr},
        // gpasm's default output opens with this record.
        {"INHX32",
         {":020000040000FA", good, ":00000001FF"},
         true,
         "Line 1 is an INHX32 extended-address record (type 04). Write the file as INHX8M (gpasm -a inhx8m)."},
        {"another record type",
         {good, rec("0400000300000000"), ":00000001FF"},
         true,
         "Line 2 has record type 03; an INHX8M file holds data records (00) and the end record."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<std::string> why = ScanHexFile(c.lines, c.wordImage);
        if (c.why) {
            // If a faulty file is accepted, the failure prints "valid" beside the expected reason,
            // where an empty optional would say little.
            EXPECT_EQ(why.value_or("valid"), c.why);
        } else {
            EXPECT_EQ(why, std::nullopt);
        }
    }
}

TEST(HexLoad, ProgramConfigurationAndEepromWords)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    const ChipRecord device = kivoburner::testing::shippedRecord("16F84");
    fuses.selectDevice(device, false);
    // Byte address 0006h is word 3, and the data 05 28 FA 3F are the words 2805 and 3FFA. 400Eh is
    // the configuration word at 2007h. 420Ah is word 2105h, so data EEPROM byte 5 gets 42 and byte
    // 6 gets AB, each taken from the low byte of its word.
    const Lines lines{rec("040006000528FA3F"), rec("02400E00FA3F"), rec("04420A004200AB00"), ":00000001FF"};
    ASSERT_FALSE(ScanHexFile(lines, true));
    kivoburner::CreateHexFile(lines, image, fuses, &device, false);
    EXPECT_EQ(image.word(3), 0x2805);
    EXPECT_EQ(image.word(4), 0x3FFA);
    EXPECT_EQ(image.programRow(0), "0000: 3FFF 3FFF 3FFF 2805 3FFA 3FFF 3FFF 3FFF");
    EXPECT_EQ(fuses.FuseString(), "0011111111111010");
    EXPECT_EQ(image.eepromByte(5), 0x42);
    EXPECT_EQ(image.eepromByte(6), 0xAB);
    // The bytes that no record touched are still blank.
    EXPECT_EQ(image.eepromRow(0), "-000:   FF   FF   FF   FF   FF   42   AB   FF ");
    EXPECT_TRUE(desktop.messages().empty());
}

TEST(HexLoad, PartialRowsKeepTheirOtherWords)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    // These two words land at 5 and 6. The second load brings words 0 to 4 of the same row and is
    // made with inserting on, so all seven must be there afterwards and word 7 must remain blank.
    const Lines first{rec("04000A0011112222"), ":00000001FF"};
    const Lines second{rec("0A000000AAAABBBBCCCCDDDDEEEE"), ":00000001FF"};
    kivoburner::CreateHexFile(first, image, fuses, nullptr, false);
    kivoburner::CreateHexFile(second, image, fuses, nullptr, true);
    EXPECT_EQ(image.programRow(0), "0000: AAAA BBBB CCCC DDDD EEEE 1111 2222 3FFF");
    // Without inserting, the first program record blanks the image.
    kivoburner::CreateHexFile(Lines{rec("020010003412"), ":00000001FF"}, image, fuses, nullptr, false);
    EXPECT_EQ(image.programRow(0), "0000: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF");
    EXPECT_EQ(image.word(8), 0x1234);
}

TEST(HexLoad, EepromRecordsSurviveInOneRowAndBeforeTheFirstProgramRecord)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    // Three words from 4200h fill bytes 0 to 2, and three from 4206h fill bytes 3 to 5. Both
    // records fall into one row of eight, and the second must not blank what the first wrote.
    const Lines lines{rec("06420000110022003300"), rec("06420600440055006600"), ":00000001FF"};
    kivoburner::CreateHexFile(lines, image, fuses, nullptr, false);
    EXPECT_EQ(image.eepromRow(0), "-000:   11   22   33   44   55   66   FF   FF ");

    // gpasm places EEPROM data after the code, but a file may hold it first: it is kept.
    kivoburner::CreateHexFile(Lines{rec("024200007700"), rec("020000000528"), ":00000001FF"}, image, fuses, nullptr,
                              false);
    // The first program record blanks the program words, and that must not reach EEPROM data
    // loaded earlier from the same file.
    EXPECT_EQ(image.eepromByte(0), 0x77);
    EXPECT_EQ(image.word(0), 0x2805);
}

TEST(HexLoad, LowerCaseDigitsConvert)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    // The checksum c5 is lower case as well: 02, FA and 3F add up to 13Bh, which needs C5.
    kivoburner::CreateHexFile(Lines{":02000000fa3fc5", ":00000001ff"}, image, fuses, nullptr, false);
    EXPECT_EQ(image.word(0), 0x3FFA);
}

TEST(HexLoad, RomSpaceMessageOncePerLoadAndTheDataIsKept)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    ChipRecord small = makeRecord("16F83");
    // With 512 words the last one is 1FFh.
    small.lines[ChipRecord::kRomWords] = "512";
    fuses.selectDevice(small, false);
    // A record starting at the device's last word but running past it is beyond ROM as well.
    const Lines lines{rec("0403FE0001000200"), rec("020500000300"), ":00000001FF"};
    kivoburner::CreateHexFile(lines, image, fuses, &small, false);
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessage(), "Program data exceeded ROM space for selected chip.\r"
                                     "Line 1: word 0200h is past the 16F83's last word, 01FFh.");
    // The warning does not stop the load: words past the device's end are stored all the same.
    EXPECT_EQ(image.word(0x200), 0x0002);
    EXPECT_EQ(image.word(0x280), 0x0003);
}

TEST(HexLoad, TwelveBitPartsBlankWith0FFFAndShowALeadingZero)
{
    FakeDesktop desktop;
    ProgramImage image;
    FuseModel fuses;
    ChipRecord c54 = makeRecord("16C54");
    c54.lines[ChipRecord::kMode] = "4";
    kivoburner::CreateHexFile(Lines{rec("020000000A3C"), ":00000001FF"}, image, fuses, &c54, false);
    // Shown as a twelve-bit word, 3C0A loses its top bits and reads 0C0A, while the image itself
    // keeps the full value.
    EXPECT_EQ(image.programRow(0, true), "0000: 0C0A 0FFF 0FFF 0FFF 0FFF 0FFF 0FFF 0FFF");
    EXPECT_EQ(image.word(0), 0x3C0A);
}

TEST(HexLoad, SerialEepromImage)
{
    FakeDesktop desktop;
    ProgramImage image;
    // Byte images take addresses as they stand, without halving, and an odd number of data bytes
    // is fine: address 5 with three bytes fills bytes 5 to 7.
    const ChipRecord& c01 = kivoburner::builtInSerialEeproms()[0];
    kivoburner::CreateEEPHexFile(Lines{rec("03000500414243"), ":00000001FF"}, image, &c01);
    EXPECT_EQ(image.eepromByte(5), 0x41);
    EXPECT_EQ(image.eepromByte(7), 0x43);
    EXPECT_EQ(image.eepromListLine(0), "-000:   FF   FF   FF   FF   FF   41   42   43  .....ABC");

    // The middle record lies past the end and the third would fit again. Only the first is stored,
    // because here the conversion stops at the fault, whereas program words past ROM are still
    // loaded.
    kivoburner::CreateEEPHexFile(Lines{rec("0100000011"), rec("0102000022"), rec("0100100033"), ":00000001FF"}, image,
                                 &c01);
    EXPECT_EQ(desktop.lastMessage(), "EEPROM data exceeded memory space for selected chip.\r"
                                     "Line 2: byte 0200h is past the 24C01's 64 bytes.");
    EXPECT_EQ(image.eepromByte(0), 0x11);
    EXPECT_EQ(image.eepromByte(16), 0xFF); // the conversion stopped
}

TEST(HexLoad, ReadsBoundedLines)
{
    platform::testing::TempFolder folder;
    folder.write("big.hex", std::string(100000, 'A') + "\n:00000001FF\n");
    const auto lines = kivoburner::readHexLines(folder.file("big.hex"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);
    // A record has at most 43 characters. Keeping up to one more is enough for the scan to refuse
    // the line as too long without holding all of it.
    EXPECT_LE((*lines)[0].size(), 44u);
    EXPECT_TRUE(ScanHexFile(*lines, true));
    EXPECT_FALSE(kivoburner::readHexLines(folder.file("missing.hex")).has_value());
}

TEST(HexLoad, DataEepromPastTheDeviceIsWarnedOnceWithItsSize)
{
    struct Case {
        const char* what;
        Lines lines;
        const char* device; // "" for none
        // Empty when the load must stay silent.
        std::optional<std::string> message;
    };
    const std::string warning = "EEPROM data exceeded memory space for selected chip.\r";
    // 42A0h is word 2150h, EEPROM byte 50h. 427Eh is byte 3Fh, the last of 64, so one word there
    // fits, while the second word of a longer record falls on byte 40h, and that is the address
    // reported. A further record past the end adds no message.
    const Case cases[] = {
        {"byte 50h of a 64-byte part",
         {rec("0242A0007700"), ":00000001FF"},
         "16F84",
         warning + "Line 1: byte 050h is past the 16F84's 64 bytes of data EEPROM."},
        {"a record running past the last byte, then another",
         {rec("04427E0001000200"), rec("0242A0000300"), ":00000001FF"},
         "16F84",
         warning + "Line 1: byte 040h is past the 16F84's 64 bytes of data EEPROM."},
        {"the last byte itself", {rec("02427E007700"), ":00000001FF"}, "16F84", std::nullopt},
        {"a part without data EEPROM",
         {rec("024200007700"), ":00000001FF"},
         "16C71",
         warning + "Line 1: byte 000h is past the 16C71's 0 bytes of data EEPROM."},
        {"no device chosen", {rec("0242A0007700"), ":00000001FF"}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each row, so messages from an earlier row cannot enter the count.
        FakeDesktop desktop;
        ProgramImage image;
        FuseModel fuses;
        ChipRecord chip = makeRecord(c.device);
        // This part needs its mode and EEPROM size changed from what makeRecord gives; with no
        // bytes at all, even byte 0 is past the end.
        if (std::string(c.device) == "16C71") {
            chip.lines[ChipRecord::kMode] = "0";
            chip.lines[ChipRecord::kEepromBytes] = "0";
        }
        // Without a device there is no size to measure against, so the loader gets a null pointer
        // and must not warn.
        kivoburner::CreateHexFile(c.lines, image, fuses, *c.device ? &chip : nullptr, false);
        if (c.message) {
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(desktop.lastMessage(), *c.message);
        } else {
            EXPECT_TRUE(desktop.messages().empty());
        }
    }
}
