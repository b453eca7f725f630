#pragma once

#include "NoteTable.h"
#include "ParsedProgram.h"

#include <functional>
#include <string>
#include <vector>

namespace kivolingo {

struct FrontEndResult {
    bool ok = true;
    std::string error; // the message of the first refusal
    int line = -1;     // its 0-based editor line
};

// Lexes and parses every line in order into a fresh `program`; on success the statement list ends in ">E".
// `progress` is told each line index before it is parsed.
FrontEndResult ParseProgram(const std::vector<std::string>& lines, const NoteTable& notes, ParsedProgram& program,
                            const std::function<void(int)>& progress = {});

} // namespace kivolingo
