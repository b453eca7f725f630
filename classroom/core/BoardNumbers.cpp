/*
 * Computes the 8-bit result of each lesson and converts between number text and int, where both
 * conversions go through kivosim's text routines.
 */
#include "BoardNumbers.h"

#include "lib/numbers/NumberText.h"

namespace kivoclass {

int boardAnswer(BoardOperation operation, int a, int b, int carryBit)
{
    switch (operation) {
    case BoardOperation::Add:
        return (a + b) % 256;
    case BoardOperation::Subtract:
        // Adding 256 first keeps the left side of % from going negative: 3 - 5 + 256 = 254.
        return (a - b + 256) % 256;
    case BoardOperation::And:
        return a & b;
    case BoardOperation::Or:
        return a | b;
    case BoardOperation::Xor:
        return a ^ b;
    case BoardOperation::RotateLeft:
        // The modulo drops the old top bit, and doubling leaves bit 0 free for the carry: 129 with
        // carry 1 gives 2 + 1 = 3.
        return (a * 2) % 256 + carryBit;
    case BoardOperation::RotateRight:
        return a / 2 + 128 * carryBit;
    case BoardOperation::Swap:
        return (a * 16) % 256 + a / 16;
    case BoardOperation::Complement:
        return 255 - a;
    }
    return 0;
}

std::string DataValueCheck(const std::string& text)
{
    return text.size() >= 8 ? text : std::string(8 - text.size(), '0') + text;
}

int BinaryToDec(const std::string& text)
{
    return std::stoi(kivosim::BinaryToDec(text));
}

std::string DecToBinary(int value)
{
    return kivosim::DecToBinary(std::to_string(value));
}

} // namespace kivoclass
