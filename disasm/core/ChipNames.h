#pragma once

#include <string>
#include <vector>

// Register and bit names of the selected device section, and the equate lines of the output's header.
namespace kivodisasm {

using Section = std::vector<std::string>;

// "05" -> "5", "00" -> "0", "0C" -> "C", "1F" -> "1F".
std::string StripHexValue(const std::string& hex);

// The operand for a file address (at least two upper-case hex digits) and an empty or 0-7 bit text:
// "PORTA", "STATUS,RP0", "0x0C" or "0x0C,3". Sets bankComment to the names of the address in the other banks
// ("; ??? RAM Page TRISA"), or leaves it as it was when no other bank names it.
std::string ConvertToRAMMnemonic(const Section& section, const std::string& hexAddress, const std::string& bit,
                                 std::string& bankComment);

// The bit part of an operand: "," and the bit's name from the first bit line of registerKey ("%" + name) at or
// after firstLine, or "," and the bit number when there is no such line or the bit has no name; "" without a bit.
std::string GetBitMnemonic(const Section& section, const std::string& registerKey, const std::string& bit,
                           std::size_t firstLine);

// Equates of one RAM line ("#0,INDF;0,TMR0;1") for bank 0..3, appended to header.
void ExtractRamData(const std::string& ramLine, int bank, std::vector<std::string>& header);
// Equates of one bit line ("%STATUS,C,DC,Z"), appended to header.
void ExtractBitData(const std::string& bitLine, std::vector<std::string>& header);

} // namespace kivodisasm
