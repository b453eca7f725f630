#pragma once

#include "CodeGenerator.h"

#include <optional>
#include <string>
#include <vector>

namespace kivolingo {

// Appends assembler text written one line a text line, as it stands in the generated source.
void appendLines(std::vector<std::string>& out, const char* text);

// The start block of a program without the debug monitor: OPTION set up, RandX seeded when the program uses
// Random.
void InsertInitializationCode(std::vector<std::string>& out, std::optional<int> randomSeed);

// The runtime routines the flags ask for, once each, in their fixed order; `progress` gets 0..100.
void appendRuntimeRoutines(std::vector<std::string>& out, const RoutineFlags& flags, const RuntimeSettings& settings,
                           const std::function<void(int)>& progress = {});

} // namespace kivolingo
