#pragma once

#include <string>

namespace platform {

// The platform's text-to-integer conversion: the whole text must be a decimal number (an optional sign, then
// digits), else it throws std::invalid_argument naming the text.
long StrToInt(const std::string& text);

} // namespace platform
