/*
 * Turns a range of program words into Intel HEX lines and writes them out as text. checkSaveRange
 * judges the word addresses a user entered, while saveRangeLines clamps its own copy of them and
 * builds the lines. Each data record's body comes from recordText, and recordLine adds the colon
 * and checksum. Addresses are words in a request but bytes in a record, so they double on the way
 * out.
 */
#include "SaveRange.h"

#include "HexDigits.h"
#include "HexLoader.h"

#include "platform/core/TextFileWriter.h"

#include <algorithm>

namespace kivoburner {
namespace {

std::string recordLine(const std::string& text)
{
    return ":" + text + CheckSum(text);
}

std::string recordText(unsigned count, unsigned address, const std::string& data)
{
    return hexText(count, 2) + hexText(address, 4) + "00" + data;
}

// With no device the last word is 1FFF; a device of 1024 words ends at 1023.
int lastWord(const ChipRecord* device)
{
    return device ? device->romWords() - 1 : 0x1FFF;
}

} // namespace

std::optional<std::string> checkSaveRange(int from, int to, const ChipRecord* device)
{
    // Equal addresses are refused too, so a range that passes holds at least two words.
    if (from >= to) {
        return "Invalid data values.";
    }
    if (device && to > device->romWords() - 1) {
        return "Address exceeds ROM space for selected chip.";
    }
    if (!device && to > 0x1FFF) {
        return "Address exceeds maximum ROM space";
    }
    return std::nullopt;
}

std::vector<std::string> saveRangeLines(const ProgramImage& image, const SaveRequest& request)
{
    std::vector<std::string> lines;
    // A part of the program memory is saved without configuration or EEPROM data; the EEPROM
    // choice counts as whole whatever its addresses.
    const bool whole = request.eepromChoice || (request.from == 0 && request.to == lastWord(request.device));
    if (!request.eepromChoice) {
        const int from = std::clamp(request.from, 0, ProgramImage::kWords - 1);
        // Clamping against the new from keeps the range from running backwards, so at least one
        // word is written.
        const int to = std::clamp(request.to, from, ProgramImage::kWords - 1);
        for (int row = from / 8; row <= to / 8; ++row) {
            // Only the first and last rows can be short: words 5 to 18 give 5-7, 8-15 and 16-18.
            const int first = row == from / 8 ? from : 8 * row;
            const int last = row == to / 8 ? to : 8 * row + 7;
            std::string data;
            for (int word = first; word <= last; ++word) {
                // The low byte goes first, so word 2805 is written as 0528.
                data += hexText(image.word(word) & 0xFFu, 2) + hexText(image.word(word) >> 8, 2);
            }
            // Words 5 to 7 give a count of 6 and byte address 000A.
            lines.push_back(recordLine(
                recordText(static_cast<unsigned>(2 * (last - first + 1)), static_cast<unsigned>(2 * first), data)));
        }
        if (whole) {
            // Byte address 400E is twice word address 2007; a configuration of 3FFA follows it as
            // FA3F.
            lines.push_back(recordLine("02400E00" + hexText(request.configuration & 0xFFu, 2) +
                                       hexText(request.configuration >> 8, 2)));
        }
    }
    if (whole && request.device) {
        // Whole rows of 8 bytes only, and no more than the image holds: 64 bytes make 8 rows.
        const int rows = std::min(request.device->eepromBytes() / 8, ProgramImage::kEepromRows);
        if (request.device->mode() == 1) {
            for (int row = 0; row < rows; ++row) {
                std::string data;
                for (int i = 0; i < 8; ++i) {
                    // Each byte is widened to a word with a zero high byte, so 8 bytes fill a
                    // 16-byte record and row 1 stands at 4210.
                    data += hexText(image.eepromByte(8 * row + i), 2) + "00";
                }
                lines.push_back(recordLine(recordText(0x10, static_cast<unsigned>(0x4200 + 16 * row), data)));
            }
        } else if (request.device->mode() == 2) {
            // Mode 2 packs two rows into a record without padding: 8 rows make 4 records, at 0000,
            // 0010, 0020 and 0030.
            for (int pair = 0; 2 * pair < rows; ++pair) {
                std::string data;
                for (int i = 0; i < 16; ++i) {
                    data += hexText(image.eepromByte(16 * pair + i), 2);
                }
                lines.push_back(recordLine(recordText(0x10, static_cast<unsigned>(16 * pair), data)));
            }
        }
    }
    lines.emplace_back(kEndRecord);
    return lines;
}

std::optional<std::string> SaveINHX8MFile(const std::filesystem::path& file, const ProgramImage& image,
                                          const SaveRequest& request)
{
    std::string text;
    for (const std::string& line : saveRangeLines(image, request)) {
        text += line + "\r\n";
    }
    const platform::WriteOutcome outcome = platform::writeTextFile(file, text);
    if (!outcome.ok()) {
        return outcome.error;
    }
    return std::nullopt;
}

} // namespace kivoburner
