#pragma once

#include <filesystem>
#include <istream>
#include <string>

namespace kivolingo {

// The external assembler the compile starts, kept in kvlasm.dat in the program's folder. Any executable file
// will do; gpasm found on the PATH is proposed when the user is asked to choose.
class AssemblerChoice {
public:
    const std::string& AssemblerPath() const { return m_path; }
    bool RunAssembler() const { return m_run; }

    // The Run Assembler button: switches off, or on once an assembler is known, asking for one when none is.
    void AssemButtClick();
    // After the assembler could not be started: off, forgotten, and kvlasm.dat deleted.
    void forget();

private:
    void chooseAssembler();
    std::string m_path;
    bool m_run = false;
};

// kvlasm.dat: the assembler's path on its first line; empty when there is none or it is longer than any path.
std::string assemblerPathFrom(std::istream& in);
bool isExecutableFile(const std::filesystem::path& path);
// The assembler the choice dialog proposes: gpasm on the PATH, or nothing.
std::string defaultAssembler();

} // namespace kivolingo
