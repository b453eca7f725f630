/*
 * Checks the INHX8M text written for a span of program words: how the records are cut, where the
 * configuration word and the data EEPROM go, and which ranges are refused. Most tests compare the
 * lines as text; one writes them to a file and loads it into a second image, so writer and loader
 * must agree on the layout.
 */
#include "TestRecords.h"

#include "programmer/core/HexLoader.h"
#include "programmer/core/SaveRange.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using kivoburner::ChipRecord;
using kivoburner::ProgramImage;
using kivoburner::saveRangeLines;
using kivoburner::SaveRequest;
using kivoburner::testing::makeRecord;

namespace {

int countStartingWith(const std::vector<std::string>& lines, const std::string& start)
{
    int count = 0;
    for (const std::string& line : lines) {
        count += line.rfind(start, 0) == 0 ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(SaveRange, WholeRangeWritesProgramConfigurationEepromAndEnd)
{
    ProgramImage image;
    image.setWord(3, 0x2805);
    image.setEepromByte(5, 0x42);
    const ChipRecord device = makeRecord("16F84");
    SaveRequest request{0, 0x3FF, &device, false, 0x3FFA};
    const auto lines = saveRangeLines(image, request);
    // 1024 words are 2048 bytes, or 128 records of 16; the 64 data bytes take two bytes each in
    // the file, or 8 records; the configuration and the end record add one each.
    ASSERT_EQ(lines.size(), 128u + 1 + 8 + 1);
    EXPECT_EQ(countStartingWith(lines, ":10"), 128 + 8);
    // Words go low byte first: 2805h in word 3 shows as 0528, and a blank 3FFFh as FF3F.
    EXPECT_EQ(lines[0], ":10000000FF3FFF3FFF3F0528FF3FFF3FFF3FFF3F11");
    // File addresses count bytes, so 400Eh is word 2007h and 4200h below is word 2100h.
    EXPECT_EQ(lines[128], ":02400E00FA3F77");
    EXPECT_EQ(lines[129], ":10420000FF00FF00FF00FF00FF004200FF00FF0073");
    EXPECT_EQ(lines.back(), ":00000001FF");
}

TEST(SaveRange, PartOfTheRangeWritesOnlyItsWords)
{
    const ProgramImage image;
    const ChipRecord device = makeRecord("16F84");
    const auto lines = saveRangeLines(image, SaveRequest{3, 9, &device, false, 0x3FFF});
    ASSERT_EQ(lines.size(), 3u);
    // Words 3 to 9 are bytes 6 to 19. The first record stops at the 16-byte boundary with 10
    // bytes, and the second holds the other 4. A partial range brings no configuration or EEPROM
    // records.
    EXPECT_EQ(lines[0].substr(0, 9), ":0A000600");
    EXPECT_EQ(lines[1].substr(0, 9), ":04001000");
    EXPECT_EQ(lines[2], ":00000001FF");
}

TEST(SaveRange, SerialEepromImageAndTwelveBitParts)
{
    ProgramImage image;
    image.setEepromByte(17, 0xAB);
    const ChipRecord& c01 = kivoburner::builtInSerialEeproms()[0];
    const auto lines = saveRangeLines(image, SaveRequest{0, 0, &c01, true, 0xFFFF});
    // The range 0 to 0 does not limit a serial EEPROM: its 64 bytes fill four records, one file
    // byte each, so byte 17 is the second of the record at 0010h.
    ASSERT_EQ(lines.size(), 4u + 1);
    EXPECT_EQ(lines[1].substr(0, 9), ":10001000");
    EXPECT_EQ(lines[1].substr(9, 4), "FFAB");

    // No EEPROM records for a device without data EEPROM, and a 12-bit word is saved as it is held.
    ChipRecord c54 = makeRecord("16C54");
    c54.lines[ChipRecord::kMode] = "4";
    c54.lines[ChipRecord::kRomWords] = "512";
    image.clearProgram(true);
    const auto twelve = saveRangeLines(image, SaveRequest{0, 511, &c54, false, 0x0FF3});
    EXPECT_EQ(twelve.size(), 64u + 1 + 1);
    EXPECT_EQ(twelve[0].substr(9, 8), "FF0FFF0F");
    EXPECT_EQ(twelve[64], ":02400E00F30FAE");
}

TEST(SaveRange, DialogChecks)
{
    const ChipRecord device = makeRecord("16F84");
    struct Case {
        int from, to;
        const ChipRecord* device;
        const char* message; // nullptr: accepted
    };
    // The start must lie below the end, even with no chip chosen; the upper limit is the chip's
    // last word, 3FFh for 1024 words, or 1FFFh without a chip.
    const Case cases[] = {
        {0, 0x3FF, &device, nullptr},
        {5, 5, &device, "Invalid data values."},
        {6, 5, nullptr, "Invalid data values."},
        {0, 0x400, &device, "Address exceeds ROM space for selected chip."},
        {0, 0x1FFF, nullptr, nullptr},
        {0, 0x2000, nullptr, "Address exceeds maximum ROM space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        const auto message = kivoburner::checkSaveRange(c.from, c.to, c.device);
        EXPECT_EQ(message.has_value(), c.message != nullptr);
        if (message && c.message) {
            EXPECT_EQ(*message, c.message);
        }
    }
}

TEST(SaveRange, WrittenFileReadsBackIntoTheSameImage)
{
    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    const ChipRecord device = kivoburner::testing::shippedRecord("16F84");
    ProgramImage image;
    // Only every seventh word is set, so the blank words between them must survive the round trip
    // too.
    for (int word = 0; word < 1024; word += 7) {
        image.setWord(word, static_cast<std::uint16_t>(word * 13 & 0x3FFF));
    }
    image.setEepromByte(63, 0x5A);
    ASSERT_FALSE(
        kivoburner::SaveINHX8MFile(folder.file("out.hex"), image, SaveRequest{0, 0x3FF, &device, false, 0x3FF1})
            .has_value());
    const auto lines = kivoburner::readHexLines(folder.file("out.hex"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_FALSE(kivoburner::ScanHexFile(*lines, true));
    ProgramImage again;
    kivoburner::FuseModel fuses;
    fuses.selectDevice(device, false);
    kivoburner::CreateHexFile(*lines, again, fuses, &device, false);
    for (int word = 0; word < 1024; ++word) {
        ASSERT_EQ(again.word(word), image.word(word)) << word;
    }
    EXPECT_EQ(again.eepromByte(63), 0x5A);
    EXPECT_EQ(fuses.value(), 0x3FF1);
    EXPECT_TRUE(desktop.messages().empty());
}

TEST(SaveRange, FailedWriteSaysSo)
{
    platform::testing::TempFolder folder;
    // A directory that holds a file can be neither opened for writing nor replaced by a file, so
    // the save must fail.
    std::filesystem::create_directory(folder.file("out.hex"));
    folder.write("out.hex/x", "x");
    const auto error = kivoburner::SaveINHX8MFile(folder.file("out.hex"), ProgramImage{}, SaveRequest{});
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("out.hex"), std::string::npos);
}
