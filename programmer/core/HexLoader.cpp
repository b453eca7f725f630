#include "HexLoader.h"

#include "HexDigits.h"

#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"

#include <fstream>

namespace kivoburner {
namespace {

constexpr std::size_t kShortestRecord = 11;
constexpr std::size_t kLongestRecord = 43;
// More lines than records of one byte each could fill the 64K byte addresses.
constexpr std::size_t kMostLines = 70000;

std::string upper(const std::string& line)
{
    std::string text = line;
    for (std::size_t i = 1; i < text.size(); ++i) {
        text[i] = CheckASCII(text[i]);
    }
    return text;
}

// Value of the hex digits of an upper-cased record line from position `at` (counted from 0).
unsigned field(const std::string& line, std::size_t at, std::size_t digits)
{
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

void showError(const char* text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

std::optional<std::vector<std::string>> readHexLines(const std::filesystem::path& file)
{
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
        if (got == platform::LineReader::Result::Failed || lines.size() == kMostLines) {
            return std::nullopt;
        }
        // A cut line keeps more than 43 characters, which the check refuses.
        lines.push_back(line);
    }
}

bool ScanHexFile(const std::vector<std::string>& lines, bool wordImage)
{
    if (lines.empty()) {
        return true;
    }
    bool first = true;
    unsigned running = 0;
    for (const std::string& raw : lines) {
        const std::string line = upper(raw);
        if (line.size() == kShortestRecord) {
            // The conversion stops only at this exact line, so any other 11-character line would be read past.
            return line != kEndRecord;
        }
        if (line.size() < kShortestRecord || line.size() > kLongestRecord || line[0] != ':' ||
            line.find('-', 1) != std::string::npos) {
            return true;
        }
        const unsigned count = countOf(line);
        const unsigned wordAddress = byteAddressOf(line) / 2;
        if (first) {
            running = wordAddress;
            first = false;
        }
        if (wordAddress < running || line.size() != kShortestRecord + 2 * count ||
            CheckSum(line.substr(1, line.size() - 3)) != line.substr(line.size() - 2) ||
            (wordImage && count % 2 != 0)) {
            return true;
        }
        running = wordAddress + count / 2;
    }
    return true;
}

void CreateHexFile(const std::vector<std::string>& lines, ProgramImage& image, FuseModel& fuses,
                   const ChipRecord* device, bool insert)
{
    fuses.setAllOnes();
    fuses.UpdateNewFuseData();
    const bool twelve = device && device->twelveBit();
    bool eepromSeen = false;
    bool programSeen = false;
    bool romSpaceShown = false;
    for (const std::string& raw : lines) {
        const std::string line = upper(raw);
        if (line == kEndRecord) {
            break;
        }
        const unsigned wordAddress = byteAddressOf(line) / 2;
        const unsigned words = countOf(line) / 2;
        auto wordAt = [&](unsigned k) {
            const std::size_t at = 9 + 4 * k;
            return static_cast<std::uint16_t>(field(line, at + 2, 2) * 256 + field(line, at, 2));
        };
        if (wordAddress >= 0x2100 && wordAddress <= 0x22FF) {
            if (!eepromSeen) {
                image.clearEeprom();
                eepromSeen = true;
            }
            for (unsigned k = 0; k < words && wordAddress - 0x2100 + k < ProgramImage::kEepromBytes; ++k) {
                image.setEepromByte(static_cast<int>(wordAddress - 0x2100 + k), wordAt(k) & 0xFF);
            }
        } else if (wordAddress == 0x2007) {
            fuses.setValue(wordAt(0));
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
            if (device && !romSpaceShown && words > 0 &&
                wordAddress + words > static_cast<unsigned>(device->romWords())) {
                showError(kRomSpaceMessage);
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
    for (const std::string& raw : lines) {
        const std::string line = upper(raw);
        if (line == kEndRecord) {
            break;
        }
        const unsigned address = byteAddressOf(line);
        const unsigned count = countOf(line);
        if (address >= 512) {
            if (device && static_cast<unsigned>(device->eepromBytes()) < address) {
                showError(kEepromSpaceMessage);
                return;
            }
            continue;
        }
        if (!eepromSeen) {
            image.clearEeprom();
            eepromSeen = true;
        }
        for (unsigned k = 0; k < count && address + k < ProgramImage::kEepromBytes; ++k) {
            image.setEepromByte(static_cast<int>(address + k), static_cast<std::uint8_t>(field(line, 9 + 2 * k, 2)));
        }
    }
}

} // namespace kivoburner
