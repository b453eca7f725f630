// quest.txt, the tutors' question file.
#include "FuzzSupport.h"
#include "tutors/engine/core/QuestFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    tutors::QuestFile::read(in);
    return 0;
}
