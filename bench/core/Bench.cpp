/*
 * Swaps in a List File's program and watches, reading the file before any member changes.
 */
#include "Bench.h"

namespace kivobench {

bool Bench::loadListFile(const std::string& path)
{
    std::optional<LoadedProgram> loaded = readListFile(path);
    if (!loaded) {
        return false;
    }
    m_engine.program() = std::move(loaded->memory);
    // Loads the chip from the memory just assigned, so it must come after.
    m_engine.programChanged();
    m_engine.chip().setPc(0);
    m_watches = std::move(loaded->watches);
    m_caption.setListFile(path);
    return true;
}

} // namespace kivobench
