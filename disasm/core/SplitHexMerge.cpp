#include "SplitHexMerge.h"

#include "FieldReaders.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kivodisasm {
namespace {

constexpr std::size_t kShortestLine = 11;
constexpr std::size_t kLongestLine = 43;
constexpr int kRecordBytes = 16;

bool readLine(std::istream& in, std::string& line)
{
    if (!std::getline(in, line)) {
        return false;
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return true;
}

std::string hex2(int value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

} // namespace

bool ConvertSplitToSingle(const std::string& highLine, const std::string& lowLine, std::vector<std::string>& records)
{
    if (highLine.empty() || lowLine.empty() || highLine[0] != ':' || lowLine[0] != ':' || highLine.size() < 7) {
        return false;
    }
    const int highAddress = ExtractAddressBytes(highLine.substr(3, 4));
    if (highAddress < 0) {
        return false;
    }
    int address = highAddress * 2;
    const std::string high = highLine.substr(0, highLine.size() - 2);
    std::string data;
    int count = 0;
    auto makeRecord = [&]() {
        // The merged address must still fit the four digits of a record.
        if (address > 0xFFFF) {
            return false;
        }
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
        data += (at + 2 <= lowLine.size() ? lowLine.substr(at, 2) : std::string()) + high.substr(at, 2);
        count += 2;
        if (count == kRecordBytes && !makeRecord()) {
            return false;
        }
    }
    return count == 0 || makeRecord();
}

MergeResult ConvertSplitHexToHex(const std::filesystem::path& lowFile)
{
    MergeResult result;
    std::ifstream low(lowFile, std::ios::binary);
    if (!low) {
        result.ioError = "Cannot open file \"" + lowFile.string() + "\". " + std::strerror(errno);
        return result;
    }
    const std::filesystem::path folder = lowFile.parent_path();
    const std::string stem = ExtractFileName(lowFile.string());
    result.mergedFileName = folder / (stem + ".dsm");
    const std::filesystem::path highFile = folder / (stem + ".hxh");
    std::ifstream high(highFile, std::ios::binary);
    if (!high) {
        return result;
    }
    std::error_code unknown;
    if (std::filesystem::equivalent(lowFile, result.mergedFileName, unknown) ||
        std::filesystem::equivalent(highFile, result.mergedFileName, unknown)) {
        // Creating the merged file would empty an input before it is read.
        result.ioError = "Cannot create file \"" + result.mergedFileName.string() + "\": it is one of the pair.";
        return result;
    }
    std::ofstream merged(result.mergedFileName, std::ios::binary | std::ios::trunc);
    if (!merged) {
        result.ioError = "Cannot create file \"" + result.mergedFileName.string() + "\". " + std::strerror(errno);
        return result;
    }
    std::string highLine;
    std::string lowLine;
    while (readLine(high, highLine) && readLine(low, lowLine)) {
        if (highLine.size() > kLongestLine || highLine.size() < kShortestLine || highLine.size() != lowLine.size()) {
            return result;
        }
        if (highLine.size() == kShortestLine) {
            merged << ":00000001FF\n";
            merged.flush();
            if (!merged) {
                result.ioError = "Write error on file \"" + result.mergedFileName.string() + "\".";
                return result;
            }
            result.merged = true;
            return result;
        }
        std::vector<std::string> records;
        if (!ConvertSplitToSingle(highLine, lowLine, records)) {
            return result;
        }
        for (const std::string& record : records) {
            merged << ':' << record << '\n';
        }
    }
    if (low.bad() || high.bad()) {
        result.ioError = "Read error on file \"" + (low.bad() ? lowFile : highFile).string() + "\".";
    }
    return result;
}

} // namespace kivodisasm
