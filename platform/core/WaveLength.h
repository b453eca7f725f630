#pragma once

#include <filesystem>
#include <istream>
#include <optional>

namespace platform {

// The playing time of a RIFF wave file in milliseconds, from its format and data chunks; nothing for a stream that
// is not a readable wave file.
std::optional<int> waveLengthMs(std::istream& in);
std::optional<int> waveLengthMs(const std::filesystem::path& file);

} // namespace platform
