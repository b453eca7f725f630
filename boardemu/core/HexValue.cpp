/*
 * Converts hex text to a number, multiplying the value so far by 16 before adding each digit: "1F"
 * gives 1 * 16 + 15 = 31.
 */
#include "HexValue.h"

namespace boardemu {

std::optional<int> hexValue(std::string_view digits)
{
    if (digits.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

} // namespace boardemu
