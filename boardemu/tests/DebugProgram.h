#pragma once

#include "platform/testing/TempFolder.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace serial::testing {

// Keyword statements only, so that every statement has its hook: the steps are the hooks' numbers.
inline const std::vector<std::string> kLoopsProgram = {
    "DebugMode",
    "for w1 = 300 to 60000 step 300", // step 0: w1's start value, then step 1
    "for b0 = 5 to 250 step 3",       // step 1: b0's start value, then step 2
    "high portb 0",                   // step 2
    "next",                           // step 3: b0 + 3, back to step 2
    "next",                           // step 4
    "end",                            // step 5
};

// A BASIC program as KivoLingo's Compile button leaves it: written by lingoc, assembled by gpasm.
struct BuiltProgram {
    std::map<int, std::uint16_t> words; // program words by address
    std::string problem;                // why there are none: a tool missing or failing
};
BuiltProgram buildBasic(const platform::testing::TempFolder& folder, const std::vector<std::string>& lines);

// KivoLingo's programming run as board commands: the fixed header with the erase, program memory with each run of
// blank words skipped by an address, the end of program memory, the fuse and the end of the session.
std::vector<std::string> programmingCommands(const std::map<int, std::uint16_t>& words);

} // namespace serial::testing
