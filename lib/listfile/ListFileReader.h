#pragma once

#include "lib/listfile/ListLine.h"
#include "lib/listfile/ProgramMemory.h"
#include "lib/pic/InstructionKind.h"

#include <istream>
#include <string>
#include <vector>

namespace kivosim {

// Everything a List File gives, read in one pass into a fresh image.
struct ListFileImage {
    enum class Outcome {
        Loaded,     // record 0 holds a word
        Refused,    // a TRIS or OPTION word stopped the reading; earlier lines are in the image
        NoStart,    // no word at 0000h
        ReadFailed, // the stream reported a read error; the image is not to be used
    };
    ProgramMemory memory;
    std::vector<ListLine> labels;           // RamLabel lines in file order
    std::vector<std::string> invalidLabels; // label lines refused ("Invalid RAM Data line: " + line)
    Outcome outcome = Outcome::NoStart;
    InstructionKind refusedKind = InstructionKind::NOP;
    int refusedLine = 0; // 1-based line number of the refused word
};

// Reads List File text or a gpasm listing; never throws and never keeps more than a line's first 70 characters.
ListFileImage readListFile(std::istream& in);

} // namespace kivosim
