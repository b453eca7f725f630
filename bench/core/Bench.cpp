#include "Bench.h"

namespace kivobench {

bool Bench::loadListFile(const std::string& path)
{
    std::optional<LoadedProgram> loaded = readListFile(path);
    if (!loaded) {
        return false;
    }
    kivosim::Chip& chip = m_engine.chip();
    chip.program() = std::move(loaded->memory);
    chip.programChanged();
    chip.setPc(0);
    m_watches = std::move(loaded->watches);
    m_caption.setListFile(path);
    return true;
}

} // namespace kivobench
