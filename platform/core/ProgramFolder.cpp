#include "ProgramFolder.h"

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

bool makeProgramFolderCurrent()
{
    std::error_code error;
    std::filesystem::current_path(programFolder(), error);
    return !error;
}

} // namespace platform
