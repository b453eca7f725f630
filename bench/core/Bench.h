#pragma once

#include "bench/core/BenchEngine.h"
#include "bench/core/BenchOptions.h"
#include "bench/core/Caption.h"
#include "bench/core/ListFileLoader.h"

#include <array>
#include <cstdint>
#include <string>

namespace kivobench {

// What KivoBench's main window holds besides its widgets: the engine with the program and the breadboard, the
// watch lines, the caption and the folders of the file dialogs.
class Bench {
public:
    BenchEngine& engine() { return m_engine; }
    kivosim::ProgramMemory& program() { return m_engine.program(); }
    const WatchList& watches() const { return m_watches; }
    BenchOptions& options() { return m_engine.board().options; }
    Circuit& circuit() { return m_engine.board().circuit; }
    Caption& caption() { return m_caption; }
    const Caption& caption() const { return m_caption; }
    // The data EEPROM as the chip holds it.
    std::array<std::uint8_t, kivosim::kEepromBytes>& eepromData() { return m_engine.chip().eeprom(); }

    int programCounter() const { return m_engine.chip().pc(); }

    // The program's start folder and the folder of the last file chosen in a dialog.
    const std::string& startFolder() const { return m_startFolder; }
    const std::string& lastFileFolder() const { return m_lastFileFolder; }
    void setStartFolder(const std::string& folder) { m_startFolder = m_lastFileFolder = folder; }
    void setLastFileFolder(const std::string& folder) { m_lastFileFolder = folder; }

    // Takes a List File: on success the program, its watch lines, the caption's list part and PC 0 are replaced;
    // a refused file changes nothing.
    bool loadListFile(const std::string& path);

private:
    BenchEngine m_engine;
    WatchList m_watches;
    Caption m_caption;
    std::string m_startFolder;
    std::string m_lastFileFolder;
};

} // namespace kivobench
