#pragma once

#include "lib/listfile/ListLine.h"
#include "lib/listfile/ProgramRecord.h"

#include <array>
#include <string>

namespace kivosim {

// The 1024 program records and the data EEPROM image that a List File gives (-1 = byte not given).
class ProgramMemory {
public:
    ProgramMemory() { clear(); }

    // Every record vacant and every EEPROM image byte not given.
    void clear();

    ProgramRecord& operator[](int address) { return m_records[static_cast<std::size_t>(address)]; }
    const ProgramRecord& operator[](int address) const { return m_records[static_cast<std::size_t>(address)]; }
    std::array<int, kEepromBytes>& eepromImage() { return m_eeprom; }
    const std::array<int, kEepromBytes>& eepromImage() const { return m_eeprom; }

    // Stores a parsed program word or EEPROM byte. Returns false, storing nothing, for a TRIS or OPTION word
    // (the load stops there); other line kinds are left to the caller.
    bool ExtractInstructionData(const ListLine& line);

    int usedWords() const;
    // Used program memory as the PromPan shows it: whole percent, rounded down ("1%" from 11 words).
    std::string PromPan() const;
    // The code panel's text for the word at an address: four hex digits, two blanks, the text (56 at most).
    std::string CodePan(int address) const;
    // The main window's caption after a jump to nowhere.
    static std::string crashCaption(int pc);

private:
    std::array<ProgramRecord, kProgramWords> m_records;
    std::array<int, kEepromBytes> m_eeprom{};
};

} // namespace kivosim
