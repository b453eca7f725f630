/*
 * Takes a hex file from disk to the program image in three stages: readHexLines collects bounded
 * lines, ScanHexFile checks them, and one of the two Create functions stores their data. The order
 * matters, because the Create functions index into the lines and decode digits without testing
 * either. Each stage upper-cases its own copy of a line, and both the check and the conversion
 * finish at the end record. Record addresses count bytes; the PIC path halves them to word
 * addresses, while the serial EEPROM path uses them as they are.
 */
#include "HexLoader.h"

#include "HexDigits.h"

#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace kivoburner {
namespace {

// A record without data is the colon, 2 digits of count, 4 of address, 2 of type and 2 of
// checksum: 11 characters. Sixteen data bytes add 32, which makes 43.
constexpr std::size_t kShortestRecord = 11;
constexpr std::size_t kLongestRecord = 43;
// More lines than records of one byte each could fill the 64K byte addresses.
constexpr std::size_t kMostLines = 70000;
// Those lines at their longest, with their line ends: no device's image needs a larger file.
constexpr std::uintmax_t kLargestFile = kMostLines * (kLongestRecord + 2);

std::string megabytes(std::uintmax_t bytes)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << static_cast<double>(bytes) / (1024.0 * 1024.0) << " MB";
    return text.str();
}

std::string upper(const std::string& line)
{
    std::string text = line;
    // Starts after the colon, which CheckASCII would turn into "-". Other characters that are not
    // hex digits do become "-", and ScanHexFile searches for that.
    for (std::size_t i = 1; i < text.size(); ++i) {
        text[i] = CheckASCII(text[i]);
    }
    return text;
}

// Value of the hex digits of an upper-cased record line from position `at` (counted from 0).
unsigned field(const std::string& line, std::size_t at, std::size_t digits)
{
    // The line must be long enough and its digits already checked: HexToDec gives -1 for a bad
    // one, which would wrap to a huge unsigned value.
    unsigned value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        value = value * 16 + static_cast<unsigned>(HexToDec(line[at + i]));
    }
    return value;
}

unsigned countOf(const std::string& line)
{
    return field(line, 1, 2);
}

unsigned byteAddressOf(const std::string& line)
{
    return field(line, 3, 4);
}

void showError(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

std::optional<std::string> oversizedHexFile(const std::filesystem::path& file)
{
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    // A size that cannot be read is not called too large; readHexLines then goes on to open the
    // file and reports failure there if it cannot.
    if (error || bytes <= kLargestFile) {
        return std::nullopt;
    }
    return "The file is " + megabytes(bytes) + "; no device's hex file is larger than " + megabytes(kLargestFile) + ".";
}

std::optional<std::vector<std::string>> readHexLines(const std::filesystem::path& file)
{
    if (oversizedHexFile(file)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return readHexLines(in);
}

std::optional<std::vector<std::string>> readHexLines(std::istream& in)
{
    std::vector<std::string> lines;
    platform::LineReader reader(in, kLongestRecord + 1);
    std::string line;
    for (;;) {
        const platform::LineReader::Result got = reader.next(line);
        if (got == platform::LineReader::Result::End) {
            return lines;
        }
        // Exactly kMostLines lines are accepted; it takes one more to refuse the input.
        if (got == platform::LineReader::Result::Failed || lines.size() == kMostLines) {
            return std::nullopt;
        }
        // A cut line keeps more than 43 characters, which the check refuses.
        lines.push_back(line);
    }
}

std::optional<std::string> ScanHexFile(const std::vector<std::string>& lines, bool wordImage)
{
    if (lines.empty()) {
        return "The file is empty.";
    }
    bool first = true;
    unsigned running = 0;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string line = upper(lines[index]);
        const std::string where = "Line " + std::to_string(index + 1);
        if (line.size() == kShortestRecord) {
            // The conversion stops only at this exact line, so any other 11-character line would be read past.
            if (line == kEndRecord) {
                return std::nullopt;
            }
            return where + " holds 11 characters but is not the end record " + kEndRecord + ".";
        }
        if (line.size() > kLongestRecord) {
            return where + " holds more than 43 characters; a record holds 11 to 43.";
        }
        if (line.size() < kShortestRecord) {
            return where + " holds " + std::to_string(line.size()) + " characters; a record holds 11 to 43.";
        }
        if (line[0] != ':') {
            return where + " does not start with \":\".";
        }
        if (const std::size_t bad = line.find('-', 1); bad != std::string::npos) {
            return where + ": character " + std::to_string(bad + 1) + " is not a hex digit.";
        }
        // Must follow the digit check, since countOf decodes without testing. A count of 10h is 16
        // bytes and needs 11 + 32 = 43 characters.
        const unsigned count = countOf(line);
        if (line.size() != kShortestRecord + 2 * count) {
            return where + ": its byte count " + line.substr(1, 2) + " needs " +
                   std::to_string(kShortestRecord + 2 * count) + " characters, the line holds " +
                   std::to_string(line.size()) + ".";
        }
        // The sum covers everything between the colon and the last two characters, which are the
        // checksum itself.
        const std::string sum = CheckSum(line.substr(1, line.size() - 3));
        if (sum != line.substr(line.size() - 2)) {
            return where + ": the checksum is " + line.substr(line.size() - 2) + ", its bytes need " + sum + ".";
        }
        const std::string type = line.substr(7, 2);
        if (type == "04") {
            return where +
                   " is an INHX32 extended-address record (type 04). Write the file as INHX8M (gpasm -a inhx8m).";
        }
        if (type != "00") {
            // Any other type would be stored as program words at its address.
            return where + " has record type " + type + "; an INHX8M file holds data records (00) and the end record.";
        }
        // running is the word address just past the record before. A record of 10h bytes at 0000h
        // leaves it at 8, so the next may start at byte 0010h (word 8) but not at 000Eh (word 7).
        // Gaps are allowed.
        const unsigned wordAddress = byteAddressOf(line) / 2;
        if (first) {
            running = wordAddress;
            first = false;
        }
        if (wordAddress < running) {
            return where + ": address " + line.substr(3, 4) + "h lies below the end of the record before it (" +
                   hexText(2 * running, 4) + "h); records must ascend.";
        }
        if (wordImage && count % 2 != 0) {
            return where + " holds an odd number of bytes (" + line.substr(1, 2) + "h); program words take two each.";
        }
        running = wordAddress + count / 2;
    }
    // Running out of lines is an error even when each record was valid, as a file cut short would
    // look just like this.
    return std::string("The file has no end record ") + kEndRecord + ".";
}

void CreateHexFile(const std::vector<std::string>& lines, ProgramImage& image, FuseModel& fuses,
                   const ChipRecord* device, bool insert)
{
    // Resets the configuration word even when inserting, so a file without one leaves all ones
    // rather than the setting of an earlier file.
    fuses.setAllOnes();
    fuses.UpdateNewFuseData();
    const bool twelve = device && device->twelveBit();
    bool eepromSeen = false;
    bool programSeen = false;
    bool romSpaceShown = false;
    bool eepromSpaceShown = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string line = upper(lines[index]);
        if (line == kEndRecord) {
            break;
        }
        const std::string where = "\rLine " + std::to_string(index + 1) + ": ";
        // The halved address chooses the target: byte address 400Eh is word 2007h, the
        // configuration word, and 4200h is word 2100h, the first EEPROM byte.
        const unsigned wordAddress = byteAddressOf(line) / 2;
        const unsigned words = countOf(line) / 2;
        // Data starts at character 9, four digits a word with the low byte first: "8A15" is the
        // word 158Ah.
        auto wordAt = [&](unsigned k) {
            const std::size_t at = 9 + 4 * k;
            return static_cast<std::uint16_t>(field(line, at + 2, 2) * 256 + field(line, at, 2));
        };
        if (wordAddress >= 0x2100 && wordAddress <= 0x22FF) {
            // Cleared at the first EEPROM record only, so later records add to it. This happens
            // when inserting as well.
            if (!eepromSeen) {
                image.clearEeprom();
                eepromSeen = true;
            }
            const unsigned first = wordAddress - 0x2100;
            const auto bytes = static_cast<unsigned>(device ? device->eepromBytes() : 0);
            if (device && !eepromSpaceShown && words > 0 && first + words > bytes) {
                // Program writes only the device's bytes: what lies past them would be lost without a word.
                showError(kEepromSpaceMessage + where + "byte " + hexText(std::max(first, bytes), 3) +
                          "h is past the " + device->name() + "'s " + std::to_string(bytes) + " bytes of data EEPROM.");
                eepromSpaceShown = true;
            }
            // Each EEPROM byte takes a whole word in the file, of which the low half is kept. The
            // second condition cuts a record that runs past the end of the EEPROM rows.
            for (unsigned k = 0; k < words && first + k < ProgramImage::kEepromBytes; ++k) {
                image.setEepromByte(static_cast<int>(first + k), wordAt(k) & 0xFF);
            }
        } else if (wordAddress == 0x2007) {
            fuses.setValue(wordAt(0));
            // When code-protect positions of one name disagree, the word is given up for all ones,
            // and the second update brings the icons back in line with it.
            if (device && !fuses.UpdateNewFuseData()) {
                fuses.setAllOnes();
                fuses.UpdateNewFuseData();
            }
        } else if (wordAddress < 0x2000) {
            if (!programSeen && !insert) {
                // EEPROM records that came before the first program record stay.
                image.clearProgram(twelve);
                if (!eepromSeen) {
                    image.clearEeprom();
                }
            }
            programSeen = true;
            const auto romWords = static_cast<unsigned>(device ? device->romWords() : 0);
            if (device && !romSpaceShown && words > 0 && wordAddress + words > romWords) {
                // With 1024 words, a record of 8 words at 03FCh ends past the device; the message
                // names word 0400h as the first one outside and 03FFh as the last one inside.
                showError(kRomSpaceMessage + where + "word " + hexText(std::max(wordAddress, romWords), 4) +
                          "h is past the " + device->name() + "'s last word, " + hexText(romWords - 1, 4) + "h.");
                romSpaceShown = true;
            }
            for (unsigned k = 0; k < words; ++k) {
                image.setWord(static_cast<int>(wordAddress + k), wordAt(k));
            }
        }
    }
}

void CreateEEPHexFile(const std::vector<std::string>& lines, ProgramImage& image, const ChipRecord* device)
{
    bool eepromSeen = false;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::string line = upper(lines[index]);
        if (line == kEndRecord) {
            break;
        }
        // Not halved here, unlike in CreateHexFile: a serial EEPROM record holds one byte for each
        // address.
        const unsigned address = byteAddressOf(line);
        const unsigned count = countOf(line);
        // Nothing from 512 up is stored. If the address is beyond the device, loading ends with a
        // message and the bytes already stored stay; otherwise, or with no device chosen, the
        // record is skipped and reading goes on.
        if (address >= 512) {
            if (device && static_cast<unsigned>(device->eepromBytes()) < address) {
                showError(kEepromSpaceMessage + "\rLine " + std::to_string(index + 1) + ": byte " +
                          hexText(address, 4) + "h is past the " + device->name() + "'s " +
                          std::to_string(device->eepromBytes()) + " bytes.");
                return;
            }
            continue;
        }
        // Waits for the first record that will be stored, so a file with none below 512 leaves the
        // old EEPROM data in place.
        if (!eepromSeen) {
            image.clearEeprom();
            eepromSeen = true;
        }
        // A record may start below the limit and run over it; the part past the EEPROM rows is
        // dropped.
        for (unsigned k = 0; k < count && address + k < ProgramImage::kEepromBytes; ++k) {
            image.setEepromByte(static_cast<int>(address + k), static_cast<std::uint8_t>(field(line, 9 + 2 * k, 2)));
        }
    }
}

} // namespace kivoburner
