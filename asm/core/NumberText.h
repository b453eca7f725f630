#pragma once

#include <string>

// The assembler's own number texts. Several share a name with the simulator's helpers but follow other rules,
// so they live apart; the helpers that behave alike come from kivosim (HexToAscii, ASCIIToDec, DecToBinary ...).
namespace kivoasm {

std::string FormatFour(int value);                                 // four upper-case hex digits of 0..65535
std::string BinaryAddress(int value);                              // four upper-case hex digits, bits 15-0
std::string HexToDec(const std::string& hex);                      // 1..4 hex characters -> decimal text
std::string DecToHex(const std::string& decimal, int mode);        // mode 2: four digits, else the low byte's two
std::string AsciiToBinary(char digit, const std::string& current); // "0000".."1111"; other chars keep current
std::string HexToBinary(const std::string& hex, int width);        // width 7, 8 or 11 binary digits
int ConvertBit(char bit, int weight);                              // weight when bit is '1', else 0
std::string BinaryToHex(const std::string& binary);                // eight binary digits -> two hex digits

} // namespace kivoasm
