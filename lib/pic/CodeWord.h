#pragma once

#include "lib/pic/MemorySizes.h"

#include <array>
#include <cstdint>

namespace kivosim {

// One word of program memory as the core keeps it: decoded once, when it is stored.
struct CodeWord {
    static constexpr std::uint8_t kVacant = 0xFF;
    std::uint8_t kind = kVacant; // an InstructionKind, or kVacant for a word that holds no code
    std::uint8_t bits = 0;       // d bit or bit mask
    std::uint16_t operand = 0;
    bool vacant() const { return kind == kVacant; }
};

using ProgramCode = std::array<CodeWord, kProgramWords>;

} // namespace kivosim
