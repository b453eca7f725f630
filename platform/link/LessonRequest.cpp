/*
 * Converts between a request's fields and its 19-character text. Parsing never rejects a text: an
 * unusable operation character leaves the operation empty, and the digit strings are rebuilt from
 * the parsed numbers, so a stray character comes back as "0".
 */
#include "LessonRequest.h"

namespace platform::link {
namespace {

// Number A follows the operation digit and a comma; B starts after A's eight digits and another
// comma, at 2 + 8 + 1 = 11.
constexpr std::size_t kDigitsAAt = 2;
constexpr std::size_t kDigitsBAt = 11;

std::string eightDigits(std::uint8_t value)
{
    std::string digits;
    for (int bit = 7; bit >= 0; --bit) {
        digits += (value >> bit) & 1 ? '1' : '0';
    }
    return digits;
}

std::uint8_t readDigits(std::string_view text, std::size_t at)
{
    std::uint8_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // Missing positions still shift in a zero, so "0,101" gives A the digits 10100000, which
        // is 160.
        const std::size_t pos = at + i;
        const bool one = pos < text.size() && text[pos] == '1';
        value = static_cast<std::uint8_t>((value << 1) | (one ? 1 : 0));
    }
    return value;
}

} // namespace

std::string formatLessonRequest(BoardOperation operation, std::uint8_t numberA, std::uint8_t numberB)
{
    return std::string(1, static_cast<char>('0' + static_cast<int>(operation))) + "," + eightDigits(numberA) + "," +
           eightDigits(numberB);
}

LessonRequest parseLessonRequest(std::string_view text)
{
    text = text.substr(0, kLessonRequestLength);
    LessonRequest request;
    if (!text.empty() && text[0] >= '0' && text[0] <= '8') {
        request.operation = static_cast<BoardOperation>(text[0] - '0');
    }
    request.numberA = readDigits(text, kDigitsAAt);
    request.numberB = readDigits(text, kDigitsBAt);
    request.digitsA = eightDigits(request.numberA);
    request.digitsB = eightDigits(request.numberB);
    return request;
}

} // namespace platform::link
