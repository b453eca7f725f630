#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kivodisasm::fixtures {

// Runs a program found on PATH with an argument list (no shell), its standard output and error going to
// outputFile; returns its exit status, or -1 when it could not be started.
int runTool(const std::vector<std::string>& arguments, const std::filesystem::path& outputFile);
bool toolExists(const std::string& name);

} // namespace kivodisasm::fixtures
