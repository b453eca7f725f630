#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The folder of the running program, where its data, sound and help files lie.
// KIVO_HOME in the environment names another folder (tests use a temporary one).
std::filesystem::path programFolder();

// A file beside the program, its name matched without regard to case (wave files are named as on Windows);
// the exact name in the program folder when no file matches.
std::filesystem::path fileInProgramFolder(const std::string& name);

// "Make the program's own folder the current directory"; false when that fails.
bool makeProgramFolderCurrent();

} // namespace platform
