/*
 * Turns decimal text into binary or hex digits by plain arithmetic once StrToInt has parsed it.
 */
#include "TutorNumbers.h"

#include "platform/core/StrToInt.h"

#include <stdexcept>

namespace tutors {
namespace {

int firstWeight(int widthCode)
{
    switch (widthCode) {
    case 4:
        return 8;
    case 5:
        return 16;
    case 7:
        return 64;
    case 8:
        return 128;
    case 10:
        return 512;
    case 11:
        return 1024;
    default:
        return 4096;
    }
}

} // namespace

std::string DecToBinary(const std::string& decimal, int widthCode)
{
    auto value = static_cast<int>(platform::StrToInt(decimal));
    std::string digits;
    // Each weight is taken off at most once: "5" with code 4 tries 8, 4, 2 and 1 and gives "0101".
    for (int weight = firstWeight(widthCode); weight >= 1; weight /= 2) {
        if (value < weight) {
            digits += '0';
        } else {
            digits += '1';
            value -= weight;
        }
    }
    return digits;
}

std::string DecToHex(const std::string& decimal)
{
    static const char kDigits[] = "0123456789ABCDEF";
    const auto value = static_cast<int>(platform::StrToInt(decimal));
    const int parts[] = {value / 4096, value % 4096 / 256, value % 256 / 16, value % 16};
    std::string hex;
    for (int part : parts) {
        // Wraps the part into 0 to 15 before indexing: 65536 gives a first part of 16, and
        // negative values give negative remainders.
        hex += kDigits[((part % 16) + 16) % 16];
    }
    return hex;
}

} // namespace tutors
