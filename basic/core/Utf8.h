#pragma once

#include <string>

namespace kivolingo {

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string decodeUtf8(const std::string& text);
void appendUtf8(std::string& out, char32_t point);
// The code point of a byte of the Windows code page that rich-text files name as their character set.
char32_t windows1252(unsigned char byte);

} // namespace kivolingo
