// quest.txt read as the tutors' question mode reads it; the lines read, written out again, read back the same
// with Windows line breaks.
#include "FuzzSupport.h"
#include "tutors/engine/core/QuestFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const auto lines = tutors::QuestFile::read(in);
    if (!lines) {
        return 0;
    }
    std::string joined;
    for (const std::string& line : *lines) {
        FUZZ_REQUIRE(line.find('\n') == std::string::npos);
        joined += line + "\r\n";
    }
    if (joined.size() <= tutors::QuestFile::kMaxBytes) {
        std::istringstream again(joined);
        FUZZ_REQUIRE(tutors::QuestFile::read(again) == lines);
    }
    return 0;
}
