/*
 * Keeps the path of an external assembler and a switch that says whether to run it. A click on the
 * button turns the switch off, or looks for a path in memory, then in the saved file, then by
 * asking the user, and turns it on only if one was found. A choice is saved for the next session,
 * and forget() clears both memory and file.
 */
#include "AssemblerChoice.h"

#include "platform/core/Desktop.h"
#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace kivolingo {
namespace {

constexpr const char* kAssemblerFile = "kvlasm.dat";

std::filesystem::path assemblerFile()
{
    return platform::programFolder() / kAssemblerFile;
}

} // namespace

std::string assemblerPathFrom(std::istream& in)
{
    platform::LineReader reader(in, PATH_MAX);
    std::string line;
    // A line longer than any path names no file.
    return reader.next(line) == platform::LineReader::Result::Line ? line : std::string{};
}

bool isExecutableFile(const std::filesystem::path& path)
{
    // The error_code overload makes a missing or unreadable path count as false instead of
    // throwing. The regular-file test is needed because access() with X_OK also succeeds for
    // folders that can be searched.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

std::string defaultAssembler()
{
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty PATH entry means the current folder: "/usr/bin::/opt/bin" is searched as
        // /usr/bin, "." and /opt/bin. The first match wins.
        const auto candidate = std::filesystem::path(folder.empty() ? "." : folder) / "gpasm";
        if (isExecutableFile(candidate)) {
            return candidate.string();
        }
    }
    return {};
}

void AssemblerChoice::AssemButtClick()
{
    if (m_run) {
        m_run = false;
        return;
    }
    if (m_path.empty()) {
        std::error_code error;
        if (std::filesystem::exists(assemblerFile(), error)) {
            std::ifstream in(assemblerFile(), std::ios::binary);
            m_path = assemblerPathFrom(in);
        }
    }
    if (m_path.empty()) {
        chooseAssembler();
    }
    // After a No, a cancelled dialog or a refused file the path is still empty, so the switch
    // stays off.
    m_run = !m_path.empty();
}

void AssemblerChoice::chooseAssembler()
{
    const auto answer =
        platform::showMessage("You must select an Assembler before using this option.\rDo you wish to select one now?",
                              platform::MessageType::Confirmation, platform::MessageButtons::YesNo);
    if (answer != platform::Answer::Yes) {
        return;
    }
    const auto chosen =
        platform::askOpenFileName("Choose Assembler", "Exe Files|*|All Files|*.*", {}, defaultAssembler());
    if (!chosen) {
        return;
    }
    if (!isExecutableFile(*chosen)) {
        m_path.clear();
        platform::showMessage("This does not appear to be a valid filename.", platform::MessageType::Error);
        return;
    }
    m_path = *chosen;
    std::ofstream out(assemblerFile(), std::ios::binary | std::ios::trunc);
    out << m_path << "\n";
    // Closing before the test matters: the short text may sit in the stream's buffer until then,
    // and a full disk would show up only at this point.
    out.close();
    if (!out) {
        platform::showMessage("Cannot write " + assemblerFile().string() + "; the choice holds until KivoLingo closes.",
                              platform::MessageType::Warning);
    }
}

void AssemblerChoice::forget()
{
    m_run = false;
    m_path.clear();
    std::error_code error;
    // Without this the next click would read the same path back from the file instead of asking
    // for another.
    std::filesystem::remove(assemblerFile(), error);
}

} // namespace kivolingo
