/*
 * Turns the records of an Intel hex file into rows of hex text and reads single words and bytes
 * back out of them. Loading makes two passes over the shared HexLines: ScanHexFile checks the
 * records and makes them upper case, then CreateHexFile writes their values into the rows at fixed
 * columns, where the Extract methods and empty() find them. The second pass relies on the first
 * having accepted the lines. Values are written over what the rows hold, so blank() has to come
 * first when a fresh image is wanted.
 */
#include "HexImage.h"

#include "NumberText.h"

#include <cctype>
#include <fstream>

namespace kivolingo {
namespace {

// Colon, two digits of byte count, four of address, two of record type and two of checksum: a
// record without data.
constexpr std::size_t kEndRecordLength = 11;
constexpr std::size_t kLongestRecord = 43; // 16 data bytes

std::string hexDigits(unsigned value, int count)
{
    std::string text(static_cast<std::size_t>(count), '0');
    for (int i = count - 1; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = "0123456789ABCDEF"[value & 15];
    }
    return text;
}

// A character that is no hex digit counts as 0 and reading stops at the end of the line, so the
// result is only meaningful for checked text.
unsigned hexValue(const std::string& line, std::size_t at, std::size_t count)
{
    unsigned value = 0;
    for (std::size_t i = at; i < at + count && i < line.size(); ++i) {
        value = value * 16 + static_cast<unsigned>(std::max(0, HexToDec(line[i])));
    }
    return value;
}

// The label is six characters wide, so value n of a row starts at column 6 + 5 * n; row 2 is
// "0010: ".
std::string romLabel(int row)
{
    return hexDigits(static_cast<unsigned>(row * 8), 4) + ": ";
}
// Five characters, and the three blanks before the first FF put value n at column 8 + 5 * n; row 3
// is "-018:".
std::string eepromLabel(int row)
{
    return "-" + hexDigits(static_cast<unsigned>(row * 8), 3) + ":";
}

} // namespace

void HexImage::blank()
{
    for (int r = 0; r < static_cast<int>(RomRows.size()); ++r) {
        RomRows[r] = romLabel(r) + "3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF";
    }
    for (int r = 0; r < static_cast<int>(EepromRows.size()); ++r) {
        EepromRows[r] = eepromLabel(r) + "   FF   FF   FF   FF   FF   FF   FF   FF ";
    }
    m_config.reset();
}

HexImage::Load HexImage::LoadHexFile(const std::filesystem::path& hexPath)
{
    Load load;
    HexLines.clear();
    std::ifstream in(hexPath, std::ios::binary);
    if (!in.is_open()) {
        load.errors.push_back("Could not load file [" + hexPath.string() + "]");
        return load;
    }
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        HexLines.push_back(line);
    }
    // A refused file leaves the rows and the configuration word as they were; only HexLines has
    // changed.
    if (ScanHexFile()) {
        load.errors.push_back("ERROR: File data is not valid.");
        return load;
    }
    // Words past program memory give a message but do not fail the load: the words that fit are in
    // the rows and ok becomes true.
    if (std::string overflow = CreateHexFile(); !overflow.empty()) {
        load.errors.push_back(overflow);
    }
    load.ok = true;
    return load;
}

bool HexImage::ScanHexFile()
{
    std::optional<unsigned> next;
    for (std::string& line : HexLines) {
        // The end record is recognised by its length alone and ends the check with success, so
        // later lines are not looked at. A file without such a line is refused below.
        if (line.size() == kEndRecordLength) {
            return false;
        }
        if (line.size() < kEndRecordLength || line.size() > kLongestRecord || line[0] != ':') {
            return true;
        }
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (HexToDec(line[i]) < 0) {
                return true;
            }
            // empty() compares the rows as text with "3FFF" and "FF", so lower-case digits would
            // make a blank image look programmed.
            line[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
        }
        const unsigned count = hexValue(line, 1, 2);
        // The file counts addresses in bytes, the chip in words: 400E becomes 2007.
        const unsigned wordAddress = hexValue(line, 3, 4) / 2;
        if (!next) {
            next = wordAddress;
        }
        if (wordAddress < *next) {
            return true;
        }
        *next += count / 2;
        if (line.size() != kEndRecordLength + 2 * count) {
            return true;
        }
        unsigned sum = 0;
        for (std::size_t i = 1; i + 2 < line.size(); i += 2) {
            sum += hexValue(line, i, 2);
        }
        // The checksum is the two's complement of the byte sum. For :02000000FF3FC0 the sum is
        // 140h, its low byte 40h, and 100h - 40h = C0h. The outer mask turns 100h into 00 when the
        // low byte is zero.
        if (((0x100 - (sum & 0xFF)) & 0xFF) != hexValue(line, line.size() - 2, 2)) {
            return true;
        }
    }
    return true;
}

std::string HexImage::CreateHexFile()
{
    bool overflow = false;
    for (const std::string& line : HexLines) {
        // The line the check took as the end record ends the conversion too: no unchecked line is used.
        if (line.size() <= kEndRecordLength) {
            break;
        }
        // Only data records carry image values; other record kinds are no words.
        if (line.substr(7, 2) != "00") {
            continue;
        }
        const unsigned wordAddress = hexValue(line, 3, 4) / 2;
        const std::string data = line.substr(9, line.size() - kEndRecordLength);
        for (std::size_t at = 0, k = 0; at < data.size(); at += 4, ++k) {
            // An odd byte count leaves a last group of one byte: it is the low byte, the high byte is 00.
            const std::string low = data.substr(at, 2);
            const std::string high = at + 2 < data.size() ? data.substr(at + 2, 2) : "00";
            const unsigned address = wordAddress + static_cast<unsigned>(k);
            if (address < 0x2000) {
                if (address >= kWords) {
                    overflow = true;
                    continue;
                }
                // The file stores the low byte first, so data FF3F is written as 3FFF. Word 10
                // goes to row 1, column 16; the replaced text has the same width, which keeps the
                // other columns in place.
                RomRows[address / 8].replace(6 + 5 * (address % 8), 4, high + low);
            } else if (address >= 0x2100 && address <= 0x22FF) {
                const unsigned byte = address - 0x2100;
                if (byte < kEepromBytes) {
                    EepromRows[byte / 8].replace(8 + 5 * (byte % 8), 2, low);
                }
            } else if (address == 0x2007) {
                m_config = static_cast<std::uint16_t>(hexValue(high + low, 0, 4));
            }
        }
    }
    return overflow ? "Program data exceeded ROM space for 16F84." : "";
}

// The index is not checked and must lie in 0 to kWords - 1.
std::string HexImage::ExtractROMWord(int wordIndex) const
{
    return RomRows[static_cast<std::size_t>(wordIndex / 8)].substr(6 + 5 * static_cast<std::size_t>(wordIndex % 8), 4);
}

std::string HexImage::ExtractEEPData(int eepromIndex) const
{
    return EepromRows[static_cast<std::size_t>(eepromIndex / 8)].substr(
        8 + 5 * static_cast<std::size_t>(eepromIndex % 8), 2);
}

// The configuration word is not considered: an image that holds nothing else still counts as
// empty.
bool HexImage::empty() const
{
    for (int w = 0; w < kWords; ++w) {
        if (ExtractROMWord(w) != "3FFF") {
            return false;
        }
    }
    for (int b = 0; b < kEepromBytes; ++b) {
        if (ExtractEEPData(b) != "FF") {
            return false;
        }
    }
    return true;
}

} // namespace kivolingo
