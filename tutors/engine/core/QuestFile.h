#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace tutors {

// quest.txt, the question file the three tutors share: one question or answer text per line, lines numbered from
// 0. The file is read whole; a file too large to be one (more than kMaxBytes) is refused rather than read.
class QuestFile {
public:
    static constexpr std::size_t kMaxBytes = 1 << 20;

    // Every line, without its line break (a carriage return before it is dropped too); nullopt when the text
    // cannot be read or is too large.
    static std::optional<std::vector<std::string>> read(std::istream& in);
    static std::optional<std::vector<std::string>> load(const std::string& path);
};

} // namespace tutors
