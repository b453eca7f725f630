// KivoLingo: note.dat, then (after a NUL) a BASIC source lexed and parsed line by line.
#include "FuzzSupport.h"
#include "basic/core/FrontEnd.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [noteText, source] = kivofuzz::splitAtNul(data, size);
    kivolingo::NoteTable notes;
    std::istringstream noteFile(noteText);
    notes.load(noteFile);
    std::vector<std::string> lines;
    std::istringstream in(source);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    kivolingo::ParsedProgram program;
    kivolingo::ParseProgram(lines, notes, program);
    return 0;
}
