#pragma once

#include <filesystem>
#include <string>

namespace kivolingo {

struct AssemblerRun {
    bool started = false;
    int exitStatus = -1; // meaningful once started; -1 when it did not exit normally
    std::string output;  // what it wrote to its standard output and error
};

// Runs the assembler on the source with an argument list (never through a shell), in the source's folder, and
// waits for it to end.
AssemblerRun runAssembler(const std::string& assembler, const std::filesystem::path& source);

} // namespace kivolingo
