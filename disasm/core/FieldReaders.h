#pragma once

#include <string>

// Readers of the fields of a hex record line, and the file-name stem of the output.
// Unlike the simulator's digit reader, these take lower-case hex digits too.
namespace kivodisasm {

bool TestHex(char c);                                 // 0-9, A-F, a-f
int ASCIIToDec(char c);                               // a hex digit in either case; anything else 0
std::string HexToDec(const std::string& four);        // four hex characters as decimal text
int ExtractLineBytes(const std::string& two);         // 0..255, or -1 unless both are hex digits
int ExtractAddressBytes(const std::string& four);     // 0..65535, or -1 unless all four are hex digits
std::string ExtractCodeData(const std::string& four); // "LLHH" -> "HHLL" as written, or "" unless all hex
std::string HexToBinary(char digit);                  // four binary digits, most significant first

// The file part of a path up to its first full stop ("dir/prog.old.hex" -> "prog"). Either slash separates.
std::string ExtractFileName(const std::string& path);

// Word address as label text: "ad" and four upper-case hex digits.
std::string labelOf(int wordAddress);
// At least two upper-case hex digits, as the decoders print addresses.
std::string hexText(int value);

} // namespace kivodisasm
