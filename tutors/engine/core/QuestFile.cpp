/*
 * Reads a question file into lines, giving nullopt instead of a partial list when opening or
 * reading fails or the size limit is passed.
 */
#include "QuestFile.h"

#include <fstream>

namespace tutors {

std::optional<std::vector<std::string>> QuestFile::read(std::istream& in)
{
    std::vector<std::string> lines;
    std::size_t total = 0;
    std::string line;
    while (std::getline(in, line)) {
        // The extra 1 counts the line break, so empty lines use up the limit too.
        total += line.size() + 1;
        if (total > kMaxBytes) {
            return std::nullopt;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    // getline also stops on a read error, which must not pass for the end of the file.
    if (in.bad()) {
        return std::nullopt;
    }
    return lines;
}

std::optional<std::vector<std::string>> QuestFile::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return read(in);
}

} // namespace tutors
