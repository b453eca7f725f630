#pragma once

#include <optional>
#include <string_view>

namespace boardemu {

// The value of a command's hex digits (upper or lower case), or nothing for an empty or non-hex text.
std::optional<int> hexValue(std::string_view digits);

} // namespace boardemu
