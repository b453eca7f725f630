#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folder of the running program, where its data, sound and help files lie.
// KIVO_HOME in the environment names another folder (tests use a temporary one).
std::filesystem::path programFolder();

// "Make the program's own folder the current directory"; false when that fails.
bool makeProgramFolderCurrent();

// The file of that name in the program's folder, whatever the case of its letters; the plain path when none exists.
std::string findInProgramFolder(const std::string& fileName);

} // namespace platform
