#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kivoburner {

// The programmer's image of a device: 1025 rows of eight program words (the last row is spare) and 65 rows of eight
// EEPROM bytes, shown as the row texts the programmer page draws. The configuration word is kept by FuseModel.
class ProgramImage {
public:
    static constexpr int kProgramRows = 1025;
    static constexpr int kEepromRows = 65;
    static constexpr int kWords = kProgramRows * 8;
    static constexpr int kEepromBytes = kEepromRows * 8;
    static constexpr std::uint16_t kBlankWord = 0x3FFF;
    static constexpr std::uint16_t kBlankTwelveBitWord = 0x0FFF;
    static constexpr std::uint8_t kBlankByte = 0xFF;

    ProgramImage() { ClearROMList(false); }

    // Every program word blank (0FFF for the 12-bit parts, else 3FFF) and every EEPROM byte FF.
    void ClearROMList(bool twelve);
    void clearProgram(bool twelve);
    void clearEeprom();

    std::uint16_t word(int address) const { return m_words.at(static_cast<std::size_t>(address)); }
    void setWord(int address, std::uint16_t value) { m_words.at(static_cast<std::size_t>(address)) = value; }
    std::uint8_t eepromByte(int address) const { return m_eeprom.at(static_cast<std::size_t>(address)); }
    void setEepromByte(int address, std::uint8_t value) { m_eeprom.at(static_cast<std::size_t>(address)) = value; }

    // "0008: 3FFF 3FFF ..." (45 characters); the 12-bit parts show the first digit of each word as "0".
    std::string programRow(int row, bool twelve = false) const;
    // "-008:   FF   FF ...   FF " (46 characters).
    std::string eepromRow(int row) const;
    // What the list draws: the row, then each word's low byte (or each byte) as a character, "." when unprintable.
    std::string programListLine(int row, bool twelve) const;
    std::string eepromListLine(int row) const;

private:
    std::vector<std::uint16_t> m_words = std::vector<std::uint16_t>(kWords, kBlankWord);
    std::vector<std::uint8_t> m_eeprom = std::vector<std::uint8_t>(kEepromBytes, kBlankByte);
};

} // namespace kivoburner
