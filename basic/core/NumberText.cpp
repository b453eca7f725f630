/*
 * Turns numbers into the hex and binary text of the generated assembly, and digit text back into
 * numbers; the functions keep no state, and the byte form is the hex writer called for two digits.
 */
#include "NumberText.h"

#include <cstdint>

namespace kivolingo {

char ToHex(int value)
{
    if (value >= 0 && value <= 9) {
        return static_cast<char>('0' + value);
    }
    if (value >= 10 && value <= 14) {
        return static_cast<char>('A' + value - 10);
    }
    return 'F';
}

int HexToDec(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    if (digit >= 'a' && digit <= 'f') {
        return digit - 'a' + 10;
    }
    return -1;
}

// Only a digitCount of 4 gives four digits; with 2, a value of 0x1234 comes out as "34h".
std::string MyIntToHex(int value, int digitCount)
{
    std::string text;
    if (digitCount == 4) {
        text += ToHex((value >> 12) & 0x0F);
        text += ToHex((value >> 8) & 0x0F);
    }
    text += ToHex((value >> 4) & 0x0F);
    text += ToHex(value & 0x0F);
    // The assembler reads a constant that starts with a letter as a name.
    if (text[0] >= '0' && text[0] <= '9') {
        return text + "h";
    }
    return "0x" + text;
}

std::string hexByte(int value)
{
    return MyIntToHex(value, 2);
}

std::string DecToBinary(int value, int digitCount)
{
    std::string text;
    for (int bit = digitCount - 1; bit >= 0; --bit) {
        // Positions 31 and up are written as 0 without shifting, so the shift stays inside an int.
        text += bit < 31 && (value >> bit) & 1 ? '1' : '0';
    }
    return text;
}

std::string BinaryToDec(const std::string& binary)
{
    std::uint64_t value = 0;
    const std::size_t count = binary.size();
    // Digits left of the 64 rightmost are ignored, which keeps the shift below 64.
    for (std::size_t k = 0; k < count && k < 64; ++k) {
        if (binary[count - 1 - k] == '1') {
            value += std::uint64_t{1} << k;
        }
    }
    return std::to_string(value);
}

} // namespace kivolingo
