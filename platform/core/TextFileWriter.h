#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Empty when the file was written whole; otherwise the message to show ("Cannot write the file NAME: reason.").
struct WriteOutcome {
    std::string error;
    bool ok() const { return error.empty(); }
};

// Writes the text to a temporary file beside the target, flushes it to disk and renames it over the target, so a
// failure (no permission, a full disk, a folder in the way) leaves any earlier file as it was. A replaced file keeps
// its permissions.
WriteOutcome writeTextFile(const std::filesystem::path& path, const std::string& text);

} // namespace platform
