#pragma once

#include <string>

namespace kivolingo {

std::string lowerCase(std::string text);
std::string upperCase(std::string text);
// Without leading and trailing blanks and control characters.
std::string trimmed(const std::string& text);
bool startsWithDigit(const std::string& text);

} // namespace kivolingo
