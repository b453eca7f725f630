#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// INHX8S: the low bytes of the program words in stem.hxl, the high bytes in stem.hxh, line by line. The pair is
// merged into stem.dsm, an INHX8M-like file (checksums "XX") that the passes then read. The address fields are
// word addresses in some pairs and byte addresses in others (gputils writes those); splitAddressesAreBytes tells.
namespace kivodisasm {

struct MergeResult {
    bool merged = false;
    std::filesystem::path mergedFileName;
    std::optional<std::string> ioError; // the chosen file or the merged file could not be opened
    std::string problem;                // why the pair did not merge (a missing .hxh, lines that do not match)
};

inline constexpr const char* kMergeFailed = "[ERROR 10]: INHX8S File Data Error.";

// The merged text of a pair, or nothing when a line of either file is refused or the end record is missing.
std::optional<std::string> mergeSplitHex(std::istream& high, std::istream& low);

// lowFile is the chosen .hxl file; the .hxh file and the .dsm file lie beside it under the same stem.
MergeResult ConvertSplitHexToHex(const std::filesystem::path& lowFile);

// True when the high-byte file's address fields are byte addresses: an odd one says word addresses, one above any
// word address (21FFh) byte addresses; otherwise records that follow each other advance by their byte count
// (word addresses) or by twice it (byte addresses). Word addresses when nothing tells.
bool splitAddressesAreBytes(const std::vector<std::string>& highLines);
// Merges one pair of data lines into at most two records (without the colon) appended to records.
bool ConvertSplitToSingle(const std::string& highLine, const std::string& lowLine, std::vector<std::string>& records,
                          bool byteAddresses = false);

} // namespace kivodisasm
