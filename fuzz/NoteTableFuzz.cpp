// note.dat as the Sound statement's note table reads it: every note name looks its value up, which is a number or
// the table's error.
#include "FuzzSupport.h"
#include "basic/core/NoteTable.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    kivolingo::NoteTable notes;
    notes.load(in);
    for (const char* name : {"A", "A#", "B", "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#"}) {
        std::string error;
        const int value = notes.ConvertToSoundNote(name, error);
        FUZZ_REQUIRE(value >= 0 || error == "Music note file has errors.");
    }
    return 0;
}
