#include "Bench.h"

namespace kivobench {

bool Bench::loadListFile(const std::string& path)
{
    std::optional<LoadedProgram> loaded = readListFile(path);
    if (!loaded) {
        return false;
    }
    m_program = std::move(*loaded);
    m_caption.setListFile(path);
    m_programCounter = 0;
    return true;
}

} // namespace kivobench
