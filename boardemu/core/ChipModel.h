#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace boardemu {

// The chip in the board's socket: program words, data EEPROM, the configuration word and, on parts that have
// one, the factory calibration word. A serial EEPROM in the socket is the byte array `serialBytes`.
// Models: what the programming commands read and write. Leaves out: programming times, code protection.
struct ChipModel {
    static constexpr int kProgramWords = 0x2000;
    static constexpr int kDataBytes = 0x1000;

    std::array<std::uint16_t, kProgramWords> program{};
    std::array<std::uint8_t, kDataBytes> data{};
    std::array<std::uint8_t, kDataBytes> serialBytes{};
    std::uint16_t config = 0x3FFF;
    std::optional<std::uint16_t> calibration;

    ChipModel() { erase(0x3FFF); }

    // Every cell blank: program words and configuration at the blank word, bytes FF. The calibration word stays,
    // as on the chips that have one.
    void erase(std::uint16_t blankWord)
    {
        program.fill(blankWord);
        data.fill(0xFF);
        serialBytes.fill(0xFF);
        config = blankWord;
    }
};

} // namespace boardemu
