/*
 * Converts the hex characters of a record line to numbers and back, and builds label and file-stem
 * text. The Extract readers of bytes, addresses and code words share hexValue, which reports bad
 * input as -1. ASCIIToDec alone cannot tell "0" from a bad character, so hexValue calls TestHex
 * first.
 */
#include "FieldReaders.h"

#include "lib/numbers/NumberText.h"

namespace kivodisasm {

bool TestHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int ASCIIToDec(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return 0;
}

// Short input is filled with zeros on the right: "1F" is read as 1F00 and gives "7936".
std::string HexToDec(const std::string& four)
{
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value * 16 + (i < four.size() ? ASCIIToDec(four[i]) : 0);
    }
    return std::to_string(value);
}

namespace {

// Looks at the first digits characters only, so anything after them is ignored.
int hexValue(const std::string& text, std::size_t digits)
{
    if (text.size() < digits) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (!TestHex(text[i])) {
            return -1;
        }
        value = value * 16 + ASCIIToDec(text[i]);
    }
    return value;
}

} // namespace

int ExtractLineBytes(const std::string& two)
{
    return hexValue(two, 2);
}

int ExtractAddressBytes(const std::string& four)
{
    return hexValue(four, 4);
}

std::string ExtractCodeData(const std::string& four)
{
    if (hexValue(four, 4) < 0) {
        return {};
    }
    // The record stores the low byte first: "0A28" becomes "280A", with the letter case kept.
    return four.substr(2, 2) + four.substr(0, 2);
}

std::string HexToBinary(char digit)
{
    const int value = ASCIIToDec(digit);
    std::string bits;
    for (int mask = 8; mask > 0; mask >>= 1) {
        bits += (value & mask) ? '1' : '0';
    }
    return bits;
}

std::string ExtractFileName(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    // Without a full stop find gives npos and the whole name is kept; ".hex" gives an empty stem.
    return file.substr(0, file.find('.'));
}

std::string labelOf(int wordAddress)
{
    return "ad" + kivosim::FormatFour(hexText(wordAddress));
}

std::string hexText(int value)
{
    return kivosim::DecToHex(std::to_string(value));
}

} // namespace kivodisasm
