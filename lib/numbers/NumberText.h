#pragma once

#include <string>

// Conversions between numbers and their decimal, hex and binary texts, shared by every program of the suite.
// Each keeps the exact quirks the programs rely on (see the tests).
namespace kivosim {

char HexToAscii(int value);                          // 0..15 -> '0'..'F'; anything else -> '0'
int ASCIIToDec(char digit);                          // '1'..'9', 'A'..'F'; anything else (even '0', lower case) -> 0
int HxToDc(char digit);                              // '0'..'9', 'A'..'E'; anything else -> 15
std::string FormatFour(const std::string& text);     // leading zeros up to four characters
std::string HexToDec(const std::string& hex);        // first four digits of FormatFour(hex), as decimal text
std::string DecToHex(const std::string& decimal);    // at least two hex digits; throws std::invalid_argument
std::string DecToBinary(const std::string& decimal); // eight binary digits of 0..255; throws std::invalid_argument
std::string BinaryToDec(const std::string& binary);  // first eight characters, '1' counts, as decimal text
std::string PreScaleBinary(int value);               // eight binary digits, saturating

} // namespace kivosim
