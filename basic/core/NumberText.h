#pragma once

#include <string>

// KivoLingo's own number texts: the generator writes hex constants as the assembler wants them ("0Ah", "0xA0"),
// and the literal reader takes hex digits of either case. The simulator's helpers of the same names differ.
namespace kivolingo {

char ToHex(int value);                              // 0..9 -> '0'..'9', 10..14 -> 'A'..'E', anything else -> 'F'
int HexToDec(char digit);                           // '0'..'9', 'A'..'F', 'a'..'f' -> 0..15; anything else -> -1
std::string MyIntToHex(int value, int digitCount);  // "0Ah", "0xA0", "1234h", "0xABCD"
std::string hexByte(int value);                     // the low byte as MyIntToHex writes it: "0Ah", "0xA0"
std::string DecToBinary(int value, int digitCount); // the digitCount lowest bits, most significant first
std::string BinaryToDec(const std::string& binary); // read from the right end; '1' counts, anything else adds 0

} // namespace kivolingo
