/*
 * Tests the hex format from single records up to whole files held in string streams. Known lines
 * fix the text and checksums, round trips show that writer and reader agree, and faulty input must
 * give the exact message and line with no records left. Most faulty records carry a correct
 * checksum where the test is about another rule, so that rule alone can refuse them.
 */
#include "lib/inhx8m/Inhx8m.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace inhx8m;

namespace {

Record data(std::uint16_t address, std::vector<std::uint8_t> bytes)
{
    return Record{RecordType::Data, address, std::move(bytes)};
}

} // namespace

TEST(Inhx8mFormat, KnownRecordsAndChecksums)
{
    // Configuration word 3FFA at 2007h.
    EXPECT_EQ(formatRecord(data(0x400E, {0xFA, 0x3F})), ":02400E00FA3F77");
    // The sum is 02 + 40 + 0E + FA + 3F = 189h; its low byte 89h taken from 100h leaves 77h.
    EXPECT_EQ(checksum(data(0x400E, {0xFA, 0x3F})), 0x77);
    EXPECT_EQ(formatRecord(Record{RecordType::EndOfFile, 0, {}}), kEndRecord);
    // A sum that is already a multiple of 256 gives 00, not 100h.
    EXPECT_EQ(checksum(data(0x0000, {0xFF, 0x01})), 0xFE);
    EXPECT_EQ(checksum(data(0x0000, {0xFE})), 0x01);
    EXPECT_EQ(checksum(data(0x00FF, {0x00})), 0x00);
}

TEST(Inhx8mFormat, WordsAreLowByteFirstAtTwiceTheWordAddress)
{
    // GOTO 5 (2805h) at word 0003h; EEPROM byte 05h = 42h at word 2105h.
    const ByteImage bytes = fromWords({{0x0003, 0x2805}, {0x2105, 0x0042}});
    EXPECT_EQ(bytes.at(0x0006), 0x05);
    EXPECT_EQ(bytes.at(0x0007), 0x28);
    // Word 2105h doubled is byte address 420Ah. Its high byte is stored as 00 rather than left
    // out.
    EXPECT_EQ(bytes.at(0x420A), 0x42);
    EXPECT_EQ(bytes.at(0x420B), 0x00);
    EXPECT_EQ(toWords(bytes), (WordImage{{0x0003, 0x2805}, {0x2105, 0x0042}}));
}

TEST(Inhx8mFormat, RoundTripThroughText)
{
    WordImage words;
    for (std::uint32_t a = 0; a < 21; ++a) {
        words[a] = static_cast<std::uint16_t>(0x3000 + a * 7);
    }
    // The 21 words above end at byte 0029h and this one starts at 0080h, so the writer has to
    // begin a new record.
    words[0x40] = 0x0008;        // a gap
    words[kConfigWord] = 0x3FF1; // configuration word
    words[kEepromWord + 5] = 0x00AB;

    std::ostringstream out;
    const std::vector<Record> records = makeRecords(fromWords(words));
    ASSERT_TRUE(write(out, records));

    std::istringstream in(out.str());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        // A full record of 16 bytes takes 11 + 2 x 16 = 43 characters.
        EXPECT_LE(line.size(), 43u) << line;
    }
    // 42 bytes from 0000: 16 + 16 + 10; then the gap, the configuration word, the EEPROM byte and the end.
    EXPECT_EQ(lines, 7);

    std::istringstream again(out.str());
    const ReadResult result = read(again);
    ASSERT_TRUE(result.ok()) << result.error->text("image.hex");
    EXPECT_EQ(result.records.size(), records.size());
    // Comparing whole maps also catches words that were added, as a gap filled with zeros would
    // be.
    EXPECT_EQ(toWords(toBytes(result.records)), words);
}

TEST(Inhx8mFormat, EndRecordStopsTheReaderAndIsRequired)
{
    // The last line has no colon and would be refused if the reader went on past the end record.
    std::istringstream withTail(":020000000528D1\n:00000001FF\nanything at all\n");
    const ReadResult ended = read(withTail);
    ASSERT_TRUE(ended.ok());
    ASSERT_EQ(ended.records.size(), 2u);
    EXPECT_EQ(ended.records.back().type, RecordType::EndOfFile);

    // The carriage return stays on the line and must not count towards the record's length.
    std::istringstream crlf(":020000000528D1\r\n:00000001FF\r\n");
    EXPECT_TRUE(read(crlf).ok());

    std::istringstream missing(":020000000528D1\n");
    const ReadResult unended = read(missing);
    ASSERT_FALSE(unended.ok());
    // The only line is sound, so the error names the line where the end record was expected.
    EXPECT_EQ(unended.error->line, 2);
    EXPECT_EQ(unended.error->message, "the end record is missing");
    EXPECT_TRUE(unended.records.empty());
}

TEST(Inhx8mFormat, RefusesWhatItCouldNeverWriteBack)
{
    struct Case {
        const char* name;
        std::string text;
        int line;
        std::string message;
    };
    // The first case has a correct checksum, and FFFFh plus two bytes is 10001h, so only the range
    // check can refuse it. In the second, the limit of 522 is 11 characters, 510 data digits and a
    // carriage return.
    const Case cases[] = {
        {"a record past FFFFh", ":020000000528D1\n:02FFFF00FFFF02\n:00000001FF\n", 2,
         "the record runs past byte address FFFFh"},
        {"a huge line without ends", ":" + std::string(5'000'000, '0'), 1, "line too long (more than 522 characters)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        const ReadResult result = read(in);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->text("prog.hex"), "prog.hex, line " + std::to_string(c.line) + ": " + c.message);
        EXPECT_TRUE(result.records.empty());
    }
    // One byte at FFFFh is the last that fits: the reader must accept it and makeRecords must not
    // throw.
    std::istringstream lastByte(":01FFFF00AA57\n:00000001FF\n");
    const ReadResult fits = read(lastByte);
    ASSERT_TRUE(fits.ok());
    EXPECT_NO_THROW(makeRecords(toBytes(fits.records)));
}

TEST(Inhx8mFormat, MalformedLinesNameTheLine)
{
    struct Case {
        const char* line;
        const char* message;
    };
    // The order of the checks decides which message appears. The lines with type 04 and with data
    // in the end record have correct checksums, and the one ending in D2 is off by one from the
    // correct D1.
    const Case cases[] = {
        {"", "the record does not begin with a colon"},
        {"020000000528D1", "the record does not begin with a colon"},
        {":0000000", "the record is too short"},
        {":020000000528D", "the record has an odd number of hex digits"},
        {":0200000005G8D1", "the record holds a character that is not a hex digit"},
        {":030000000528D1", "the byte count does not match the length of the record"},
        {":0100000005280D1", "the record has an odd number of hex digits"},
        {":01000000052800", "the byte count does not match the length of the record"},
        {":020000040528CD", "the record type is neither 00 (data) nor 01 (end of file)"},
        {":020000000528D2", "the checksum is wrong"},
        {":01000001AA54", "the end record holds data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::istringstream in(std::string(":0200020000FFFD\n") + c.line + "\n:00000001FF\n");
        const ReadResult result = read(in);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error->line, 2);
        EXPECT_EQ(result.error->message, c.message);
        EXPECT_EQ(result.error->text("a.hex"), std::string("a.hex, line 2: ") + c.message);
        EXPECT_TRUE(result.records.empty());
    }
}

TEST(Inhx8mFormat, LowerCaseDigitsAreRead)
{
    const std::optional<Record> record = parseRecord(":02400e00fa3f77");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->address, 0x400E);
    EXPECT_EQ(record->data, (std::vector<std::uint8_t>{0xFA, 0x3F}));
}

TEST(Inhx8mFormat, RecordLengthsFollowTheRequestedSize)
{
    ByteImage bytes;
    for (std::uint32_t a = 0; a < 20; ++a) {
        bytes[a] = static_cast<std::uint8_t>(a);
    }
    const std::vector<Record> eight = makeRecords(bytes, 8);
    // Twenty bytes make records of 8, 8 and 4, and the end record is the fourth.
    ASSERT_EQ(eight.size(), 4u);
    EXPECT_EQ(eight[0].data.size(), 8u);
    EXPECT_EQ(eight[1].address, 8);
    EXPECT_EQ(eight[2].data.size(), 4u);
    EXPECT_EQ(eight[3].type, RecordType::EndOfFile);
    // An empty image still gives the end record.
    EXPECT_EQ(makeRecords({}).size(), 1u);
    EXPECT_THROW(makeRecords({{0x10000, 1}}), std::out_of_range);
}

TEST(Inhx8mFormat, WriterReportsAFailedStream)
{
    std::ostringstream out;
    // The stream is already failed before the first record, and write must report that rather than
    // throw.
    out.setstate(std::ios::badbit);
    EXPECT_FALSE(write(out, makeRecords({{0, 1}})));
}
