#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Intel hex with merged 8-bit bytes, the suite's exchange format for program images.
// Byte address = 2 x word address; words low byte first; configuration word at 2007h, data EEPROM from 2100h.
namespace inhx8m {

enum class RecordType : std::uint8_t { Data = 0x00, EndOfFile = 0x01 };

struct Record {
    RecordType type = RecordType::Data;
    std::uint16_t address = 0; // byte address of the first data byte
    std::vector<std::uint8_t> data;
};

inline constexpr const char* kEndRecord = ":00000001FF";
inline constexpr std::size_t kMaxBytesPerRecord = 16; // what the suite writes: lines of at most 43 characters
// The longest record the format allows (255 data bytes) with a carriage return.
inline constexpr std::size_t kLongestRecord = 11 + 2 * 255 + 1;
inline constexpr std::uint32_t kConfigWord = 0x2007;
inline constexpr std::uint32_t kEepromWord = 0x2100;

struct ReadError {
    int line = 0; // counting from 1
    std::string message;
    // "name, line 3: ..." for a message box or a log.
    std::string text(const std::string& fileName) const;
};

// Records up to and including the end record, or the first fault. Lines after the end record are not read.
struct ReadResult {
    std::vector<Record> records;
    std::optional<ReadError> error;
    bool ok() const { return !error.has_value(); }
};

// A program image as bytes by byte address.
using ByteImage = std::map<std::uint32_t, std::uint8_t>;
// A program image as 16-bit words by word address.
using WordImage = std::map<std::uint32_t, std::uint16_t>;

// (256 - (sum of count, address, type and data bytes mod 256)) mod 256.
std::uint8_t checksum(const Record& record);

// One line without its line end: ":" BB AAAA TT data CC, upper-case hex.
std::string formatRecord(const Record& record);

// One line, checked whole: colon, hex digits (either case), length 11 + 2 x count, type 00 or 01, checksum.
// A trailing carriage return is ignored.
std::optional<Record> parseRecord(const std::string& line, std::string* why = nullptr);

// Reads a whole file; a missing end record, a line longer than any record and a record running past FFFFh are
// errors.
ReadResult read(std::istream& in);

ByteImage toBytes(const std::vector<Record>& records);
// Pairs byte 2n (low) and 2n+1 (high) into word n; a lone byte makes a word with the other byte 00.
WordImage toWords(const ByteImage& bytes);
ByteImage fromWords(const WordImage& words);

// Data records of at most bytesPerRecord bytes over runs of consecutive addresses, then the end record.
// Throws std::out_of_range for a byte address above FFFFh, which the format cannot carry.
std::vector<Record> makeRecords(const ByteImage& bytes, std::size_t bytesPerRecord = kMaxBytesPerRecord);

// Writes each record on its own line; false when the stream failed.
bool write(std::ostream& out, const std::vector<Record>& records);

} // namespace inhx8m
