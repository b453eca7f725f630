#pragma once

#include "bench/core/WatchList.h"
#include "lib/listfile/ProgramMemory.h"

#include <istream>
#include <optional>
#include <string>

namespace kivobench {

// What a List File gives KivoBench: the 1024 program records with their breakpoints, the EEPROM start values
// (-1 where none is given) and the watch lines.
struct LoadedProgram {
    kivosim::ProgramMemory memory;
    WatchList watches;
};

// Reads List File text on the suite's line grammar, or a gpasm listing, into a fresh program. Each refusal is shown
// after a warning beep: "Invalid RAM Data line: " goes on; a full watch list, a TRIS or OPTION word and a missing word
// at 0000h end with "List File error." and give nothing, so that the program loaded before stays whole.
std::optional<LoadedProgram> readListFile(std::istream& in);
// The same from a file; one that cannot be opened is reported and gives nothing.
std::optional<LoadedProgram> readListFile(const std::string& path);

} // namespace kivobench
