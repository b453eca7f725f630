/*
 * Converts between hex, decimal and binary texts of fixed width, mostly by padding or cutting
 * digits rather than reporting bad input.
 */
#include "NumberText.h"

#include "lib/numbers/NumberText.h"
#include "platform/core/StrToInt.h"

#include <stdexcept>

namespace kivoasm {

// Only bits 15 to 0 are used; anything higher is dropped.
std::string FormatFour(int value)
{
    std::string digits;
    for (int shift = 12; shift >= 0; shift -= 4) {
        digits += kivosim::HexToAscii((value >> shift) & 0xF);
    }
    return digits;
}

std::string BinaryAddress(int value)
{
    return FormatFour(value);
}

// Short texts are padded on the left, so "1F" is read as 001F and gives "31". Characters after the
// fourth are ignored.
std::string HexToDec(const std::string& hex)
{
    std::string four = hex;
    if (four.size() < 4) {
        four.insert(0, 4 - four.size(), '0');
    }
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value * 16 + kivosim::ASCIIToDec(four[i]);
    }
    return std::to_string(value);
}

std::string DecToHex(const std::string& decimal, int mode)
{
    const long value = platform::StrToInt(decimal);
    if (mode == 2) {
        return FormatFour(static_cast<int>(value & 0xFFFF));
    }
    // The low byte is formatted as four digits and the leading "00" cut off: 300 gives 002C, then
    // "2C".
    return FormatFour(static_cast<int>(value & 0xFF)).substr(2);
}

std::string AsciiToBinary(char digit, const std::string& current)
{
    int value = -1;
    if (digit >= '0' && digit <= '9') {
        value = digit - '0';
    } else if (digit >= 'A' && digit <= 'F') {
        value = digit - 'A' + 10;
    }
    if (value < 0) {
        return current;
    }
    std::string bits;
    for (int weight = 8; weight >= 1; weight /= 2) {
        bits += (value & weight) ? '1' : '0';
    }
    return bits;
}

// Digits count from the left, and a missing one is read as 0, so "5" means 50h. Width 11 skips the
// first of four digits and the top bit of the second: "0412" gives "10000010010".
std::string HexToBinary(const std::string& hex, int width)
{
    auto nibble = [&](std::size_t i) { return AsciiToBinary(i < hex.size() ? hex[i] : '0', "0000"); };
    if (width == 11) {
        return (nibble(1) + nibble(2) + nibble(3)).substr(1);
    }
    const std::string eight = nibble(0) + nibble(1);
    return width == 7 ? eight.substr(1) : eight;
}

int ConvertBit(char bit, int weight)
{
    return bit == '1' ? weight : 0;
}

std::string BinaryToHex(const std::string& binary)
{
    return DecToHex(kivosim::BinaryToDec(binary), 1);
}

} // namespace kivoasm
