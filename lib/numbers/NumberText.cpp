/*
 * Converts digits and short texts between decimal, hex and binary. HexToDec and DecToHex build on
 * the digit functions, and DecToBinary parses its text for PreScaleBinary. Unknown digits become a
 * fixed value instead of an error; it is the parsing of decimal text that can throw.
 */
#include "NumberText.h"

#include "platform/core/StrToInt.h"

#include <stdexcept>

namespace kivosim {
char HexToAscii(int value)
{
    if (value >= 0 && value <= 9) {
        return static_cast<char>('0' + value);
    }
    if (value >= 10 && value <= 15) {
        return static_cast<char>('A' + value - 10);
    }
    return '0';
}

int ASCIIToDec(char digit)
{
    if (digit >= '1' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'F') {
        return digit - 'A' + 10;
    }
    return 0;
}

int HxToDc(char digit)
{
    if (digit >= '0' && digit <= '9') {
        return digit - '0';
    }
    if (digit >= 'A' && digit <= 'E') {
        return digit - 'A' + 10;
    }
    // 'F' gets its 15 here, along with every character not matched above.
    return 15;
}

std::string FormatFour(const std::string& text)
{
    if (text.empty() || text.size() >= 4) {
        return text;
    }
    return std::string(4 - text.size(), '0') + text;
}

std::string HexToDec(const std::string& hex)
{
    const std::string four = FormatFour(hex);
    if (four.empty()) {
        return "0";
    }
    int value = 0;
    // FormatFour guarantees four characters here; further ones are ignored.
    for (std::size_t i = 0; i < 4; ++i) {
        value = value * 16 + ASCIIToDec(four[i]);
    }
    return std::to_string(value);
}

std::string DecToHex(const std::string& decimal)
{
    const long value = platform::StrToInt(decimal);
    std::string digits;
    // Four digits cover only the low 16 bits, so 65536 ends as "00".
    for (int shift = 12; shift >= 0; shift -= 4) {
        digits += HexToAscii(static_cast<int>((value >> shift) & 0xF));
    }
    // At most two zeros go: 256 turns "0100" into "100", and 5 turns "0005" into "05".
    if (digits[0] == '0') {
        digits.erase(0, 1);
        if (digits[0] == '0') {
            digits.erase(0, 1);
        }
    }
    return digits;
}

std::string DecToBinary(const std::string& decimal)
{
    return PreScaleBinary(static_cast<int>(platform::StrToInt(decimal)));
}

std::string BinaryToDec(const std::string& binary)
{
    int value = 0;
    for (std::size_t i = 0; i < 8 && i < binary.size(); ++i) {
        if (binary[i] == '1') {
            // Weights count from the left whatever the length, so "1" alone gives 128.
            value += 128 >> i;
        }
    }
    return std::to_string(value);
}

std::string PreScaleBinary(int value)
{
    std::string bits;
    for (int weight = 128; weight >= 1; weight /= 2) {
        // Each weight is used once at most, so 256 gives eight ones with 1 left over, and a
        // negative value gives eight zeros.
        if (value >= weight) {
            bits += '1';
            value -= weight;
        } else {
            bits += '0';
        }
    }
    return bits;
}

} // namespace kivosim
