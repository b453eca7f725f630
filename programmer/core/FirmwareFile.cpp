/*
 * Cuts program words out of Intel HEX lines by fixed character positions, swapping each byte pair.
 */
#include "FirmwareFile.h"

#include "HexDigits.h"

#include <algorithm>

namespace kivoburner {

std::vector<std::string> firmwareWords(const std::vector<std::string>& lines)
{
    std::vector<std::string> words;
    for (const std::string& raw : lines) {
        if (raw.size() <= 11) {
            continue;
        }
        std::string line = raw;
        for (char& c : line) {
            c = c == ':' ? c : CheckASCII(c);
        }
        unsigned address = 0;
        for (std::size_t i = 3; i < 7; ++i) {
            address = address * 16 + static_cast<unsigned>(std::max(HexToDec(line[i]), 0));
        }
        // Byte address 4000h halves to word 2000h and is skipped.
        if (address / 2 >= 0x2000) {
            continue;
        }
        // Nine characters precede the data and two of checksum follow; data "FF3F" becomes "3FFF".
        const std::string data = line.substr(9, line.size() - 11);
        for (std::size_t at = 0; at + 4 <= data.size(); at += 4) {
            words.push_back(data.substr(at + 2, 2) + data.substr(at, 2));
        }
    }
    return words;
}

} // namespace kivoburner
