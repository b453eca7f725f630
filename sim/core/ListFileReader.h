#pragma once

#include "sim/core/InstructionKind.h"
#include "sim/core/ListLine.h"
#include "sim/core/ProgramMemory.h"

#include <istream>
#include <string>
#include <vector>

namespace kivosim {

class Chip;

// Everything a List File gives, read in one pass into a fresh image.
struct ListFileImage {
    enum class Outcome {
        Loaded,  // record 0 holds a word
        Refused, // a TRIS or OPTION word stopped the reading; earlier lines are in the image
        NoStart, // no word at 0000h
    };
    ProgramMemory memory;
    std::vector<ListLine> labels;           // RamLabel lines in file order
    std::vector<std::string> invalidLabels; // label lines refused ("Invalid RAM Data line: " + line)
    Outcome outcome = Outcome::NoStart;
    InstructionKind refusedKind = InstructionKind::NOP;
    int refusedLine = 0; // 1-based line number of the refused word
};

// Reads List File text; never throws and never reads past a line's first 70 characters.
ListFileImage readListFile(std::istream& in);

// What the main window shows after a load.
struct ListFileLoad {
    bool loaded = false; // the "List File loaded" mark: false after any failure
    bool changed = true; // false only when the file could not be opened (keep the previous mark then)
    std::string CodePan; // "0000  " + the text of record 0, or "0000  Code space vacant."
    std::string PromPan; // used program memory, set only when loaded
};

// The "Open List" load into the chip: names and radixes back to their defaults, power-on register values,
// the image swapped in, labels applied, every message of a refused line shown (after a warning beep), then
// on success the pins recomputed and PC 0. On a refused word the lines before it stay in program memory,
// but the load is not marked as done, so the program cannot be run.
ListFileLoad loadListFile(Chip& chip, std::istream& in);
// Opens the file first; a file that cannot be opened is reported and changes nothing.
ListFileLoad loadListFile(Chip& chip, const std::string& path);

} // namespace kivosim
