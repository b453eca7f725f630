#include "ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path programFolder()
{
    if (const char* home = std::getenv("KIVO_HOME"); home && *home) {
        return home;
    }
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::filesystem::current_path(error);
    }
    return exe.parent_path();
}

std::filesystem::path fileInProgramFolder(const std::string& name)
{
    const std::filesystem::path folder = programFolder();
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = lower(name);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (lower(entry.path().filename().string()) == wanted) {
            return entry.path();
        }
    }
    return folder / name;
}

bool makeProgramFolderCurrent()
{
    std::error_code error;
    std::filesystem::current_path(programFolder(), error);
    return !error;
}

} // namespace platform
