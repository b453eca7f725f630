/*
 * Holds a device's program words and EEPROM bytes and formats them eight to a row. The list lines
 * extend the plain row texts with a character column, and both read through the range-checked
 * accessors, so a row outside the image throws std::out_of_range.
 */
#include "ProgramImage.h"

#include "HexDigits.h"

#include <algorithm>

namespace kivoburner {
namespace {

char shown(unsigned byte)
{
    // The space, 32, also becomes a dot, so blanks stay visible in the column.
    return byte >= 33 && byte <= 126 ? static_cast<char>(byte) : '.';
}

} // namespace

void ProgramImage::ClearROMList(bool twelve)
{
    clearProgram(twelve);
    clearEeprom();
}

void ProgramImage::clearProgram(bool twelve)
{
    std::fill(m_words.begin(), m_words.end(), twelve ? kBlankTwelveBitWord : kBlankWord);
}

void ProgramImage::clearEeprom()
{
    std::fill(m_eeprom.begin(), m_eeprom.end(), kBlankByte);
}

std::string ProgramImage::programRow(int row, bool twelve) const
{
    // Addresses count words, not bytes: row 1 starts at 0008.
    std::string text = hexText(static_cast<unsigned>(8 * row), 4) + ":";
    for (int i = 0; i < 8; ++i) {
        const unsigned value = word(8 * row + i);
        text += ' ';
        text += hexText(twelve ? value & 0x0FFF : value, 4);
    }
    return text;
}

std::string ProgramImage::eepromRow(int row) const
{
    std::string text = "-" + hexText(static_cast<unsigned>(8 * row), 3) + ":";
    for (int i = 0; i < 8; ++i) {
        text += "   ";
        text += hexText(eepromByte(8 * row + i), 2);
    }
    return text + " ";
}

std::string ProgramImage::programListLine(int row, bool twelve) const
{
    std::string text = programRow(row, twelve) + "  ";
    for (int i = 0; i < 8; ++i) {
        // Only the low byte is shown, so a blank 3FFF gives FF and hence a dot.
        text += shown(word(8 * row + i) & 0xFFu);
    }
    return text;
}

std::string ProgramImage::eepromListLine(int row) const
{
    std::string text = eepromRow(row) + " ";
    for (int i = 0; i < 8; ++i) {
        text += shown(eepromByte(8 * row + i));
    }
    return text;
}

} // namespace kivoburner
