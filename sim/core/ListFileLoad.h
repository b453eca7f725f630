#pragma once

#include "lib/listfile/ListFileReader.h"

#include <istream>
#include <string>

namespace kivosim {

class Chip;

// What the main window shows after a load.
struct ListFileLoad {
    bool loaded = false; // the "List File loaded" mark: false after any failure
    bool changed = true; // false only when the file could not be opened (keep the previous mark then)
    std::string CodePan; // "0000  " + the text of record 0, or "0000  Code space vacant."
    std::string PromPan; // used program memory, set only when loaded
};

// The "Open List" load into the chip: names and radixes back to their defaults, power-on register values,
// the image swapped in, labels applied, the messages of refused lines shown (after a warning beep; the first
// three label lines, then how many more), then on success the pins recomputed and PC 0. On a refused word the
// lines before it stay in program memory, but the load is not marked as done, so the program cannot be run.
// A stream that fails to read changes nothing and is reported by the file's name.
ListFileLoad loadListFile(Chip& chip, std::istream& in, const std::string& fileName = "List File");
// Opens the file first; a file that cannot be opened is reported and changes nothing.
ListFileLoad loadListFile(Chip& chip, const std::string& path);

} // namespace kivosim
