/*
 * Merges a split pair of hex files into one text that the later passes can read.
 * ConvertSplitHexToHex opens the files and hands their streams to mergeSplitHex, which first
 * collects the data lines of both, then has splitAddressesAreBytes judge the address convention
 * once for the whole pair, and finally lets ConvertSplitToSingle weave each pair of lines. The
 * text is built in memory and written only when each line pair has merged, so a refused pair
 * leaves no half-written file.
 */
#include "SplitHexMerge.h"

#include "FieldReaders.h"
#include "platform/core/LineReader.h"
#include "platform/core/TextFileWriter.h"

#include <cerrno>
#include <fstream>

namespace kivodisasm {
namespace {

// A record without data: colon, two count digits, four address digits, two type digits and two
// checksum digits make 11. The longest adds 32 digits for 16 data bytes, which makes 43.
constexpr std::size_t kShortestLine = 11;
constexpr std::size_t kLongestLine = 43;
constexpr int kRecordBytes = 16;
// More lines than any program, configuration and EEPROM image needs: 64K bytes in records of one byte.
constexpr std::size_t kMaxPairLines = 0x10000;

// A line longer than any record is cut one character past the longest, which the merge then refuses.
bool readLine(platform::LineReader& in, std::string& line)
{
    const platform::LineReader::Result got = in.next(line);
    return got == platform::LineReader::Result::Line || got == platform::LineReader::Result::LongLine;
}

std::string hex2(int value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

} // namespace

bool splitAddressesAreBytes(const std::vector<std::string>& highLines)
{
    int byteVotes = 0;
    int wordVotes = 0;
    int previousEnd = -1;   // the next address if the fields are byte addresses
    int previousCount = -1; // and the previous record's address + its count, if they are word addresses
    int previousAddress = -1;
    for (const std::string& line : highLines) {
        // Nine characters are needed to reach the type field; only data records (type 00) take
        // part in the judgement.
        if (line.size() < 9 || line.compare(7, 2, "00") != 0) {
            continue;
        }
        const int count = ExtractLineBytes(line.substr(1, 2));
        const int address = ExtractAddressBytes(line.substr(3, 4));
        if (count <= 0 || address < 0) {
            continue;
        }
        // Byte addresses of words are even; no word address of these devices lies above 21FFh.
        if (address % 2 != 0) {
            return false;
        }
        if (address >= 0x2200) {
            return true;
        }
        if (previousAddress >= 0) {
            // A record of 16 high bytes at 0000 covers 16 words: a next record at 0010 votes for
            // word addresses, one at 0020 for byte addresses. After a gap neither matches and
            // nobody gets a vote.
            byteVotes += address == previousEnd;
            wordVotes += address == previousAddress + previousCount;
        }
        previousAddress = address;
        previousCount = count;
        previousEnd = address + 2 * count;
    }
    return byteVotes > wordVotes;
}

bool ConvertSplitToSingle(const std::string& highLine, const std::string& lowLine, std::vector<std::string>& records,
                          bool byteAddresses)
{
    if (highLine.empty() || lowLine.empty() || highLine[0] != ':' || lowLine[0] != ':' || highLine.size() < 7) {
        return false;
    }
    const int highAddress = ExtractAddressBytes(highLine.substr(3, 4));
    if (highAddress < 0) {
        return false;
    }
    // Output records carry byte addresses, so word address 0010 becomes 0020.
    int address = byteAddresses ? highAddress : highAddress * 2;
    const std::string high = highLine.substr(0, highLine.size() - 2);
    std::string data;
    int count = 0;
    auto makeRecord = [&]() {
        // The merged address must still fit the four digits of a record.
        if (address > 0xFFFF) {
            return false;
        }
        // labelOf gives "ad" and four digits, of which the digits are kept: a full record at 0020
        // starts "10002000".
        records.push_back(hex2(count) + labelOf(address).substr(2) + "00" + data + "XX");
        address += kRecordBytes;
        data.clear();
        count = 0;
        return true;
    };
    for (std::size_t at = 9; at < high.size(); at += 2) {
        if (at + 1 == high.size()) {
            return false;
        }
        // The low byte goes first: low "05" and high "28" give "0528", which ExtractCodeData later
        // turns into 2805.
        data += (at + 2 <= lowLine.size() ? lowLine.substr(at, 2) : std::string()) + high.substr(at, 2);
        count += 2;
        // Sixteen words in a line make 32 bytes and thus two full records; ten words make one of
        // 16 bytes and, after the loop, one of 4.
        if (count == kRecordBytes && !makeRecord()) {
            return false;
        }
    }
    return count == 0 || makeRecord();
}

std::optional<std::string> mergeSplitHex(std::istream& high, std::istream& low)
{
    platform::LineReader highReader(high, kLongestLine + 1);
    platform::LineReader lowReader(low, kLongestLine + 1);
    std::vector<std::string> highLines;
    std::vector<std::string> lowLines;
    std::string highLine;
    std::string lowLine;
    // The pair is read up to its end records first, as the address convention is judged from all of them.
    for (;;) {
        if (highLines.size() >= kMaxPairLines || !readLine(highReader, highLine) || !readLine(lowReader, lowLine)) {
            return std::nullopt;
        }
        // Checked before the end test below, so both files must reach their end records on the
        // same line.
        if (highLine.size() > kLongestLine || highLine.size() < kShortestLine || highLine.size() != lowLine.size()) {
            return std::nullopt;
        }
        if (highLine.size() == kShortestLine) {
            break;
        }
        highLines.push_back(highLine);
        lowLines.push_back(lowLine);
    }
    const bool byteAddresses = splitAddressesAreBytes(highLines);
    std::string merged;
    for (std::size_t i = 0; i < highLines.size(); ++i) {
        std::vector<std::string> records;
        if (!ConvertSplitToSingle(highLines[i], lowLines[i], records, byteAddresses)) {
            return std::nullopt;
        }
        for (const std::string& record : records) {
            merged += ':' + record + '\n';
        }
    }
    return merged + ":00000001FF\n";
}

MergeResult ConvertSplitHexToHex(const std::filesystem::path& lowFile)
{
    MergeResult result;
    std::ifstream low(lowFile, std::ios::binary);
    if (!low) {
        result.ioError = platform::cannotOpenMessage(lowFile.string(), errno);
        return result;
    }
    const std::filesystem::path folder = lowFile.parent_path();
    const std::string stem = ExtractFileName(lowFile.string());
    result.mergedFileName = folder / (stem + ".dsm");
    const std::filesystem::path highFile = folder / (stem + ".hxh");
    std::ifstream high(highFile, std::ios::binary);
    if (!high) {
        result.problem = "The file " + highFile.string() + " is missing.";
        return result;
    }
    // A merged file that does not exist yet only sets this code and compares as different, so a
    // first merge goes ahead.
    std::error_code unknown;
    if (std::filesystem::equivalent(lowFile, result.mergedFileName, unknown) ||
        std::filesystem::equivalent(highFile, result.mergedFileName, unknown)) {
        // Replacing the merged file would replace one of the pair.
        result.ioError = "Cannot create file \"" + result.mergedFileName.string() + "\": it is one of the pair.";
        return result;
    }
    const std::optional<std::string> merged = mergeSplitHex(high, low);
    // Asked before the mismatch, as a failed read also cuts the lines short and would otherwise be
    // reported as a pair that does not match.
    if (low.bad() || high.bad()) {
        result.ioError = platform::cannotReadMessage((low.bad() ? lowFile : highFile).string());
        return result;
    }
    if (!merged) {
        result.problem = "The pair " + lowFile.string() + " and " + highFile.string() + " does not match.";
        return result;
    }
    const platform::WriteOutcome written = platform::writeTextFile(result.mergedFileName, *merged);
    if (!written.ok()) {
        result.ioError = written.error;
        return result;
    }
    result.merged = true;
    return result;
}

} // namespace kivodisasm
