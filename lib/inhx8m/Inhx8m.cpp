/*
 * Reads and writes Intel hex text and converts its records to byte and word images. On the way in,
 * read checks each line through parseRecord, then toBytes and toWords build the image; on the way
 * out, fromWords, makeRecords and write do the reverse. Both directions share checksum, so a
 * formatted record and a parsed one are held to the same sum. A failed read returns no records,
 * only the line and the reason.
 */
#include "Inhx8m.h"

#include "platform/core/LineReader.h"

#include <istream>
#include <ostream>
#include <stdexcept>

namespace inhx8m {
namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The caller must make sure that at + 1 lies inside the line. A bad digit gives -1, which no byte
// value can be.
int hexByte(const std::string& line, std::size_t at)
{
    const int high = hexDigit(line[at]);
    const int low = hexDigit(line[at + 1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

void appendHex(std::string& text, unsigned value, int digits)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        text += kDigits[(value >> shift) & 0x0F];
    }
}

// The reason is optional: a caller that passes no string still gets the refusal.
bool fail(std::string* why, const char* message)
{
    if (why) {
        *why = message;
    }
    return false;
}

} // namespace

std::string ReadError::text(const std::string& fileName) const
{
    return platform::fileLineError(fileName, line, message);
}

std::uint8_t checksum(const Record& record)
{
    unsigned sum = static_cast<unsigned>(record.data.size()) + (record.address >> 8) + (record.address & 0xFF) +
                   static_cast<unsigned>(record.type);
    for (const std::uint8_t byte : record.data) {
        sum += byte;
    }
    // The outer modulo matters when the sum is a multiple of 256: 256 - 0 would be 100h, which
    // does not fit the byte, and becomes 00.
    return static_cast<std::uint8_t>((256 - sum % 256) % 256);
}

// The count field has two digits, so a record must hold at most 255 data bytes; makeRecords keeps
// to that.
std::string formatRecord(const Record& record)
{
    std::string line = ":";
    appendHex(line, static_cast<unsigned>(record.data.size()), 2);
    appendHex(line, record.address, 4);
    appendHex(line, static_cast<unsigned>(record.type), 2);
    for (const std::uint8_t byte : record.data) {
        appendHex(line, byte, 2);
    }
    appendHex(line, checksum(record), 2);
    return line;
}

// The checks build on each other: the length tests make the byte access valid, and the type is
// checked before it is cast. The first failure sets the reason, and no partly filled record is
// returned.
std::optional<Record> parseRecord(const std::string& rawLine, std::string* why)
{
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    if (line.empty() || line[0] != ':') {
        fail(why, "the record does not begin with a colon");
        return std::nullopt;
    }
    // The shortest record is a colon and five bytes of two digits: count, two address bytes, type
    // and checksum.
    if (line.size() < 11) {
        fail(why, "the record is too short");
        return std::nullopt;
    }
    // The colon adds one character to the digit pairs, so a well-formed line has an odd length. An
    // even one would leave a lone digit that the loop below skips.
    if (line.size() % 2 == 0) {
        fail(why, "the record has an odd number of hex digits");
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 1; at + 1 < line.size(); at += 2) {
        const int value = hexByte(line, at);
        if (value < 0) {
            fail(why, "the record holds a character that is not a hex digit");
            return std::nullopt;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    const std::size_t count = bytes[0];
    // The five bytes besides the data are the same count, address, type and checksum: a count of
    // 02 needs seven bytes in all.
    if (bytes.size() != count + 5) {
        fail(why, "the byte count does not match the length of the record");
        return std::nullopt;
    }
    if (bytes[3] != 0x00 && bytes[3] != 0x01) {
        fail(why, "the record type is neither 00 (data) nor 01 (end of file)");
        return std::nullopt;
    }
    Record record;
    record.type = static_cast<RecordType>(bytes[3]);
    record.address = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
    record.data.assign(bytes.begin() + 4, bytes.end() - 1);
    // For :020000000528D1 the sum is 02 + 05 + 28 = 2Fh, and 100h - 2Fh gives the D1 at the end.
    if (checksum(record) != bytes.back()) {
        fail(why, "the checksum is wrong");
        return std::nullopt;
    }
    if (record.type == RecordType::EndOfFile && !record.data.empty()) {
        fail(why, "the end record holds data");
        return std::nullopt;
    }
    return record;
}

ReadResult read(std::istream& in)
{
    ReadResult result;
    platform::LineReader lines(in, kLongestRecord);
    std::string line;
    // Drops the records read so far, so that a caller cannot take the good part of a faulty file
    // for a whole image.
    auto refuse = [&](int number, std::string message) {
        result.records.clear();
        result.error = ReadError{number, std::move(message)};
        return result;
    };
    for (;;) {
        const platform::LineReader::Result got = lines.next(line);
        if (got == platform::LineReader::Result::End || got == platform::LineReader::Result::Failed) {
            return refuse(lines.lineNumber() + 1, got == platform::LineReader::Result::Failed
                                                      ? platform::readFailedProblem()
                                                      : "the end record is missing");
        }
        if (got == platform::LineReader::Result::LongLine) {
            return refuse(lines.lineNumber(), platform::lineTooLongProblem(kLongestRecord));
        }
        std::string why;
        const std::optional<Record> record = parseRecord(line, &why);
        if (!record) {
            return refuse(lines.lineNumber(), why);
        }
        // The writer can carry no byte above FFFFh, so such a record could be read but never written back.
        if (record->address + record->data.size() > 0x10000) {
            // One byte at FFFFh adds up to exactly 10000h and passes; two bytes there do not.
            return refuse(lines.lineNumber(), "the record runs past byte address FFFFh");
        }
        result.records.push_back(*record);
        if (record->type == RecordType::EndOfFile) {
            return result;
        }
    }
}

ByteImage toBytes(const std::vector<Record>& records)
{
    ByteImage bytes;
    for (const Record& record : records) {
        if (record.type != RecordType::Data) {
            continue;
        }
        // Wider than the record's 16-bit address, so counting past FFFFh does not wrap round to 0.
        std::uint32_t address = record.address;
        for (const std::uint8_t byte : record.data) {
            // Where records overlap, the later one wins.
            bytes[address++] = byte;
        }
    }
    return bytes;
}

WordImage toWords(const ByteImage& bytes)
{
    WordImage words;
    for (const auto& [address, byte] : bytes) {
        // The first byte of a pair creates the word as 0; each byte then replaces only its own
        // half.
        std::uint16_t& word = words[address / 2];
        word = address % 2 == 0 ? static_cast<std::uint16_t>((word & 0xFF00) | byte)
                                : static_cast<std::uint16_t>((word & 0x00FF) | byte << 8);
    }
    return words;
}

ByteImage fromWords(const WordImage& words)
{
    ByteImage bytes;
    // Both bytes are stored even when one is 00, so a lone byte that went through toWords comes
    // back as two.
    for (const auto& [address, word] : words) {
        bytes[address * 2] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[address * 2 + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    return bytes;
}

std::vector<Record> makeRecords(const ByteImage& bytes, std::size_t bytesPerRecord)
{
    // The count field cannot express more than 255, and with 0 no record could grow, so both fall
    // back to the default.
    if (bytesPerRecord == 0 || bytesPerRecord > 255) {
        bytesPerRecord = kMaxBytesPerRecord;
    }
    std::vector<Record> records;
    std::uint32_t next = 0;
    for (const auto& [address, byte] : bytes) {
        if (address > 0xFFFF) {
            throw std::out_of_range("INHX8M byte addresses end at FFFFh");
        }
        // The map yields addresses in ascending order, so comparing with the next expected one
        // finds every gap. Twenty bytes from 0 at eight per record give records at 0, 8 and 16,
        // the last with four bytes.
        const bool continues = !records.empty() && address == next && records.back().data.size() < bytesPerRecord;
        if (!continues) {
            records.push_back(Record{RecordType::Data, static_cast<std::uint16_t>(address), {}});
        }
        records.back().data.push_back(byte);
        next = address + 1;
    }
    // Added even for an empty image, since read refuses a file without it.
    records.push_back(Record{RecordType::EndOfFile, 0, {}});
    return records;
}

bool write(std::ostream& out, const std::vector<Record>& records)
{
    for (const Record& record : records) {
        out << formatRecord(record) << '\n';
    }
    // Flushing first lets a failure to write out buffered text show in the stream state returned
    // below.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace inhx8m
