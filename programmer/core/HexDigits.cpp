/*
 * Converts between hex text and numbers for the record check and the board replies. Reading passes
 * each character through CheckASCII, which upper-cases it or yields "-", and then HexToDec, which
 * turns "-" into -1 as the sign of a bad digit.
 */
#include "HexDigits.h"

namespace kivoburner {

char CheckASCII(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
        return c;
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<char>(c - 'a' + 'A');
    }
    return '-';
}

int HexToDec(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::optional<int> hexReply(std::string_view reply, int digits)
{
    if (digits < 0 || reply.size() < static_cast<std::size_t>(digits)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : reply.substr(0, static_cast<std::size_t>(digits))) {
        const int digit = HexToDec(CheckASCII(c));
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string hexText(unsigned value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Digits are filled from the right, so higher ones that do not fit are dropped: 0x1234 in 2
    // digits is "34".
    std::string text(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

std::string CheckSum(const std::string& recordText)
{
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < recordText.size(); i += 2) {
        const int high = HexToDec(CheckASCII(recordText[i]));
        const int low = HexToDec(CheckASCII(recordText[i + 1]));
        sum += static_cast<unsigned>(high < 0 || low < 0 ? 0 : high * 16 + low);
    }
    // A sum of 1 gives 255, "FF"; the outer remainder turns 256 into 0 when the sum is a multiple
    // of 256.
    return hexText((256 - sum % 256) % 256, 2);
}

} // namespace kivoburner
