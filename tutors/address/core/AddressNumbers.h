#pragma once

#include <string>

// The addressing tutor's own number texts and its rule of which registers both banks share.
namespace kivoaddress {

// Two upper-case hex digits of the value (value div 16, value mod 16), or four with a digit count of 4. A digit
// outside 0..15 (a value out of range) comes out as "0", as the shared hex digit does.
std::string DecToHex(int value, int digits);

// The bits of an entry box: the first ten characters at most, padded on the left with "0" to eight, of which the
// first eight count, "1" as a set bit and anything else as clear. Always 0..255.
int BinaryToDec(const std::string& text);

// True for a register present in both banks: 02h-04h and 0Ah-4Fh, and the same in bank 1 (82h-84h, 8Ah-CFh).
bool DuplicateRAM(int address);

} // namespace kivoaddress
