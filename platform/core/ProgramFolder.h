#pragma once

#include <filesystem>

namespace platform {

// The folder of the running program, where its data, sound and help files lie.
// KIVO_HOME in the environment names another folder (tests use a temporary one).
std::filesystem::path programFolder();

// "Make the program's own folder the current directory"; false when that fails.
bool makeProgramFolderCurrent();

} // namespace platform
