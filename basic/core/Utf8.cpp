/*
 * Converts between bytes and Unicode code points, for UTF-8 in both directions and for
 * Windows-1252 on reading. Decoding never rejects a text: a byte that fits no valid sequence is
 * kept as the code point of the same value. Encoding does not check its argument, so the caller
 * must pass a valid code point.
 */
#include "Utf8.h"

namespace kivolingo {
namespace {

// Windows-1252 code points of 80h..9Fh; the other bytes are Latin-1.
constexpr char32_t kWindows1252[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                                       0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

} // namespace

std::u32string decodeUtf8(const std::string& text)
{
    std::u32string result;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The top bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110
        // for four. A continuation byte in first place gives 0, which is invalid.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        // The bounds test comes before the loop, which then can't read past the end of a cut-off
        // sequence.
        bool valid = length > 0 && i + length <= text.size();
        char32_t point = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each further byte adds six bits: E2 82 AC starts as 2, becomes 82h and then 20ACh.
            point = (point << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogate halves and points past the last plane are no valid sequence.
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // kLeast is the smallest point that needs the given length. C0 80 decodes to 0, below 80h,
        // and is refused.
        valid = valid && point >= kLeast[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        result += valid ? point : byte;
        // After a bad byte only that byte is skipped, so a valid sequence right behind it is still
        // found.
        i += valid ? length : 1;
    }
    return result;
}

// Picks the shortest form that holds the point, then writes the bits from the top in groups of
// six: 20ACh becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Only 80h to 9Fh need the table; other bytes equal their code points.
char32_t windows1252(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kWindows1252[byte - 0x80] : byte;
}

} // namespace kivolingo
