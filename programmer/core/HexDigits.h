#pragma once

#include <optional>
#include <string>
#include <string_view>

// KivoBurner's own hex helpers, as its hex check and writer use them.
namespace kivoburner {

// "0"-"9" and "A"-"F" unchanged, "a"-"f" upper-cased, any other character "-".
char CheckASCII(char c);
// "0"-"9" give 0-9, "A"-"F" 10-15, any other character -1.
int HexToDec(char c);
// The two's complement of the byte sum of a record text (without its colon), as two upper-case hex digits.
std::string CheckSum(const std::string& recordText);
// The value of a board reply's first `digits` characters, or nothing when there are fewer or one is not a hex digit.
std::optional<int> hexReply(std::string_view reply, int digits);
// value as `digits` upper-case hex digits.
std::string hexText(unsigned value, int digits);

} // namespace kivoburner
