/*
 * Small text helpers that know only ASCII letters, digits and blanks, whatever the locale; the
 * bytes of longer UTF-8 characters pass through unchanged.
 */
#include "TextRules.h"

#include <algorithm>

namespace kivolingo {

std::string lowerCase(std::string text)
{
    // Upper and lower case lie 32 apart in ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return text;
}

std::string upperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto blankOrControl = [](unsigned char c) { return c <= ' '; };
    const auto first = std::find_if_not(text.begin(), text.end(), blankOrControl);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), blankOrControl).base();
    // In a text of blanks only, first ends up behind last, and the test yields an empty string
    // instead of an invalid range.
    return first < last ? std::string(first, last) : std::string{};
}

bool startsWithDigit(const std::string& text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

} // namespace kivolingo
