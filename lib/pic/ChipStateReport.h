#pragma once

#include <cstdint>
#include <cstdio>

namespace kivosim {

class Pic16F84;

// The final lines simrun and benchrun print (registers, RAM 0Ch-4Fh, the EEPROM, step and cycle counts), which
// their tests and benchmarks read back: one writer, so the two runners cannot drift apart.
void printChipState(const Pic16F84& chip, std::uint64_t steps, std::FILE* out = stdout);

} // namespace kivosim
