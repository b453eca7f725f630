// The headless compiler: `lingoc FILE.kls` writes FILE.asm exactly as KivoLingo's Compile button does, or prints
// the first error with its line and exits with status 1.
#include "basic/core/CompileCommand.h"
#include "basic/core/KlsFile.h"
#include "basic/core/Translation.h"
#include "basic/core/Workspace.h"
#include "platform/core/Random.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

// Exit status 2 means a wrong argument count, 1 a failed load, translation or write, and 0 a
// written file.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: lingoc FILE.kls\n";
        return 2;
    }
    const std::string source = argv[1];
    const kivolingo::KlsText loaded = kivolingo::loadKlsFile(source);
    if (!loaded.ok) {
        std::cerr << "lingoc: " << loaded.error << "\n";
        return 1;
    }
    std::vector<std::string> lines;
    std::istringstream text(loaded.text);
    // A final newline adds no extra line: "a\nb\n" gives two entries.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // An empty source still reaches the translator as one empty line.
    if (lines.empty()) {
        lines.emplace_back();
    }
    kivolingo::NoteTable notes;
    // The notes are looked up in the current folder, not beside the source; without the file the
    // table stays as constructed.
    if (std::ifstream noteFile("note.dat", std::ios::binary); noteFile.is_open()) {
        notes.load(noteFile);
    }
    platform::Random::program().seedFromClock();
    const kivolingo::Translation t = kivolingo::translate(lines, notes, platform::Random::program().below(255));
    if (t.outcome != kivolingo::Translation::Outcome::Done) {
        std::cerr << source;
        if (t.errorLine >= 0) {
            std::cerr << ":" << t.errorLine + 1;
        }
        std::cerr << ": " << t.error << "\n";
        return 1;
    }
    // A copy, because the result is const and finishOutput takes the list to change it in place.
    std::vector<std::string> output = t.OutputList;
    kivolingo::finishOutput(output, kivolingo::sourceStem(source));
    const std::string asmPath = std::filesystem::path(source).replace_extension(".asm").string();
    if (!kivolingo::saveAssemblerFile(asmPath, output)) {
        std::cerr << "lingoc: cannot write " << asmPath << "\n";
        return 1;
    }
    return 0;
}
