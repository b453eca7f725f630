/*
 * Collects the chip's contents in a byte image, turns that into hex records and writes them as
 * text. The header's mode chooses between serial EEPROM bytes and PIC words; the words are
 * gathered by word address and converted to bytes at the end. Counts from the header are clamped,
 * so that no loop runs past the model's arrays.
 */
#include "ChipDump.h"

#include "lib/inhx8m/Inhx8m.h"
#include "platform/core/TextFileWriter.h"

#include <algorithm>
#include <sstream>

namespace boardemu {

std::string writeChipHex(const ChipModel& chip, const boardlink::DeviceHeader& header,
                         const std::filesystem::path& file)
{
    inhx8m::ByteImage bytes;
    if (header.mode == 2) {
        const int count = std::clamp(header.dataBytes, 0, ChipModel::kDataBytes);
        for (int address = 0; address < count; ++address) {
            bytes[static_cast<std::uint32_t>(address)] = chip.serialBytes[static_cast<std::size_t>(address)];
        }
    } else {
        inhx8m::WordImage words;
        const int romWords = std::clamp(header.romWords, 0, ChipModel::kProgramWords);
        for (int address = 0; address < ChipModel::kProgramWords; ++address) {
            const std::uint16_t word = chip.program[static_cast<std::size_t>(address)];
            // With romWords at 1024, addresses 0 to 3FFh are written even where blank; with 0, the
            // non-blank words of the whole array are.
            if (address < romWords || (romWords == 0 && word != header.blankWord())) {
                words[static_cast<std::uint32_t>(address)] = word;
            }
        }
        words[inhx8m::kConfigWord] = chip.config;
        const int dataBytes = std::clamp(header.dataBytes, 0, 0x200);
        for (int address = 0; address < dataBytes; ++address) {
            // One data byte fills one whole word address.
            words[inhx8m::kEepromWord + static_cast<std::uint32_t>(address)] =
                chip.data[static_cast<std::size_t>(address)];
        }
        bytes = inhx8m::fromWords(words);
    }
    std::ostringstream text;
    inhx8m::write(text, inhx8m::makeRecords(bytes));
    return platform::writeTextFile(file, text.str()).error;
}

} // namespace boardemu
