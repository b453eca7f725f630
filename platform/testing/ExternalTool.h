#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

// Runs a program found on PATH with an argument list (never through a shell). Its standard output and error go to
// `output`, or are discarded when none is given; `folder` is its working folder when given.
// Returns its exit status, or -1 when it could not start or did not exit normally.
int runTool(const std::vector<std::string>& arguments, const std::filesystem::path& output = {},
            const std::filesystem::path& folder = {});

// The full path of a program on PATH, or nothing.
std::optional<std::filesystem::path> findOnPath(const std::string& name);

// A whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

} // namespace platform::testing
