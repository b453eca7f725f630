#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kivolingo {

// The program image a programming run sends: 1024 program words and 64 EEPROM bytes as text rows of eight values,
// built from the INHX8M file the assembler left beside the source. Words outside program memory and bytes outside
// the 64 data bytes have no place in the rows and are dropped.
class HexImage {
public:
    static constexpr int kWords = 1024;
    static constexpr int kEepromBytes = 64;

    struct Load {
        bool ok = false;
        std::vector<std::string> errors; // the boxes to show, in order
    };

    HexImage() { blank(); }

    // Every word "3FFF", every byte "FF".
    void blank();
    Load LoadHexFile(const std::filesystem::path& hexPath);
    // True when HexLines is not a valid file; hex digits are made upper case on the way.
    bool ScanHexFile();
    // Fills the rows from HexLines; the text of the ROM-space box when words fell past program memory, else empty.
    std::string CreateHexFile();

    std::string ExtractROMWord(int wordIndex) const;
    std::string ExtractEEPData(int eepromIndex) const;
    bool empty() const;
    // The configuration word of the file, when it holds one.
    std::optional<std::uint16_t> configWord() const { return m_config; }

    std::vector<std::string> HexLines;
    std::array<std::string, kWords / 8> RomRows;
    std::array<std::string, kEepromBytes / 8> EepromRows;

private:
    std::optional<std::uint16_t> m_config;
};

} // namespace kivolingo
