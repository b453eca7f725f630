#pragma once

#include "ChipRecord.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kivoburner {

// picps.ini: ChipRecords of 73 lines each, in the order of their names, closed by one line "[end]".
// The table in memory holds either that file's records or, while the chip dialog's EEPROM choice is on, the
// built-in serial EEPROM records, which are never written to the file.
class DeviceTable {
public:
    static constexpr const char* kEndLine = "[end]";
    static constexpr const char* kCreatedMessage = "Created new PICPS.INI file.";
    static constexpr const char* kCorruptMessage = "ERROR: picps.ini - file corrupt. Please delete it.";
    static constexpr const char* kReservedMessage = "This chip is reserved for the In Circuit Programming Module.";

    // GetPICIniFile: loads the file, or creates it holding "[end]" when it is missing. Messages go to the platform's
    // message box.
    void GetPICIniFile(const std::filesystem::path& file);
    // The table from the lines of a stream, with the corrupt-file message when they are not a table.
    void load(std::istream& in);
    // The chip dialog's EEPROM choice: the table holds the built-in serial EEPROM records.
    void useSerialEeproms();

    // True when the file was loaded without error (an empty table is usable; the window refuses it itself).
    bool usable() const { return m_usable; }
    bool holdsSerialEeproms() const { return m_serialEeproms; }
    // The window reloads the file when it draws a page and the table's last line is not "[end]": after the EEPROM
    // choice, and after a file that ended early.
    bool lastLineIsEnd() const { return m_lastLineIsEnd; }

    const std::vector<ChipRecord>& records() const { return m_records; }
    const ChipRecord& record(int index) const { return m_records.at(static_cast<std::size_t>(index)); }
    int size() const { return static_cast<int>(m_records.size()); }
    // The names in table order, which is the sorted order of the name lists.
    std::vector<std::string> names() const;
    // The position of a name, compared without regard to case, as the sorted name lists find it.
    std::optional<int> find(const std::string& name) const;

    // StoreRecord: a known name is replaced in place, a new one inserted at its sorted place; the file is rewritten.
    // Returns the record's position, or nothing when the table cannot be written (the message is shown and the
    // table in memory stays as it was). A table read from a corrupt file is never written over.
    std::optional<int> StoreRecord(const ChipRecord& record);
    // DeleteRecord: refuses a record reserved for the In Circuit Programming Module, asks, removes, rewrites the
    // file. True when the record was removed.
    bool DeleteRecord(int index);

    // The table as the file holds it, one entry a line; "[end]" closes a table read from the file.
    std::vector<std::string> lines() const;

    // Names sort as the name lists sort them: alphabetically without regard to case.
    static bool nameBefore(const std::string& a, const std::string& b);

private:
    bool write();

    std::filesystem::path m_file;
    std::vector<ChipRecord> m_records;
    bool m_usable = false;
    bool m_serialEeproms = false;
    bool m_corrupt = false; // nothing may be stored over a file that could not be read
    bool m_lastLineIsEnd = false;
};

// The five serial EEPROMs the programmer carries built in, in name order: 24C01, 24C02, 24C04 (two-wire),
// 93C56, 93C66 (three-wire).
const std::vector<ChipRecord>& builtInSerialEeproms();
// The first three entries of the built-in list are two-wire parts.
inline bool isTwoWireEeprom(int index)
{
    return index >= 0 && index < 3;
}

} // namespace kivoburner
