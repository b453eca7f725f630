#pragma once

#include "bench/core/Caption.h"
#include "bench/core/ListFileLoader.h"

#include <array>
#include <cstdint>
#include <string>

namespace kivobench {

// What KivoBench's main window holds besides its widgets: the program, its watch lines, the caption and the
// folders of the file dialogs.
class Bench {
public:
    kivosim::ProgramMemory& program() { return m_program.memory; }
    const kivosim::ProgramMemory& program() const { return m_program.memory; }
    const WatchList& watches() const { return m_program.watches; }
    Caption& caption() { return m_caption; }
    const Caption& caption() const { return m_caption; }

    // The data EEPROM as the chip holds it.
    std::array<std::uint8_t, kivosim::kEepromBytes>& eepromData() { return m_eepromData; }

    int programCounter() const { return m_programCounter; }
    void setProgramCounter(int pc) { m_programCounter = pc; }

    // The program's start folder and the folder of the last file chosen in a dialog.
    const std::string& startFolder() const { return m_startFolder; }
    const std::string& lastFileFolder() const { return m_lastFileFolder; }
    void setStartFolder(const std::string& folder) { m_startFolder = m_lastFileFolder = folder; }
    void setLastFileFolder(const std::string& folder) { m_lastFileFolder = folder; }

    // Takes a List File: on success the program, its watch lines, the caption's list part and PC 0 are replaced;
    // a refused file changes nothing.
    bool loadListFile(const std::string& path);

private:
    LoadedProgram m_program;
    Caption m_caption;
    std::array<std::uint8_t, kivosim::kEepromBytes> m_eepromData{};
    int m_programCounter = 0;
    std::string m_startFolder;
    std::string m_lastFileFolder;
};

} // namespace kivobench
