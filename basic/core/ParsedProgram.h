#pragma once

#include "SymbolList.h"

#include <string>
#include <vector>

namespace kivolingo {

// What the front end hands the code generator: the statement list (one fact a line, ending in ">E"), the labels
// and Symbols, the editor line of each statement in program order, and what the program asked for.
struct ParsedProgram {
    std::vector<std::string> TokenList;
    SymbolList symbols;
    std::vector<std::string> StatementLineMap;
    bool NoteNamesAllowed = false;
    bool RandomUsed = false;
    bool DebugRequested = false;

    void reset() { *this = ParsedProgram{}; }
};

} // namespace kivolingo
