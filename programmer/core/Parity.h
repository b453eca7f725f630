#pragma once

#include <cstdint>
#include <string>

namespace kivoburner {

// CalculateCheckSumForPOPE on 16 characters "0"/"1": PO (odd parity over positions 0, 2, ..., 12) goes to
// position 14, PE (even parity over positions 1, 3, ..., 13) to position 15.
void CalculateCheckSumForPOPE(std::string& parityWork);

// A program word as a device with parity bits takes it: 4 x word + 2 x PO + PE, where position k of the parity
// work holds bit k of the word.
std::uint16_t wordWithParity(std::uint16_t word);

} // namespace kivoburner
