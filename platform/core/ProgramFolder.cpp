/*
 * Locates the program's folder and finds files in it whatever the case of their names. The folder
 * is worked out afresh on each call, so nothing is cached.
 */
#include "ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    // Passing both end iterators makes names of different length unequal, so a mere prefix does
    // not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::filesystem::path programFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* home = std::getenv("KIVO_HOME"); home && *home) {
        return home;
    }
    std::error_code error;
    // Linux links this path to the running executable; if it cannot be read, the current directory
    // is used.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

bool makeProgramFolderCurrent()
{
    std::error_code error;
    std::filesystem::current_path(programFolder(), error);
    return !error;
}

std::filesystem::path fileInProgramFolder(const std::string& fileName)
{
    const std::filesystem::path folder = programFolder();
    std::error_code error;
    // If the folder cannot be opened, the iterator starts at its end and the plain joined path is
    // returned.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (sameIgnoringCase(entry.path().filename().string(), fileName)) {
            return entry.path();
        }
    }
    return folder / fileName;
}

} // namespace platform
