/*
 * Builds chip records and device table text for the tests without reading a file, and reads the
 * shipped table where real values matter. makeRecord gives a complete starting record; callers
 * then overwrite single lines by index or through the setters, and tableText turns records into
 * the text of a table.
 */
#pragma once

#include "programmer/core/ChipRecord.h"
#include "programmer/core/DeviceTable.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kivoburner::testing {

// A record with every line in range: mode 1, 1024 words, 64 data bytes, 18 pins, no icons; fuses bit 15 first.
inline ChipRecord makeRecord(const std::string& name, const std::vector<std::string>& fusesFromBit15 = {})
{
    ChipRecord record;
    const std::vector<std::string> head{name, "1", "1024", "64", "1", "0", "1", "0", "0", "3", "False"};
    for (std::size_t i = 0; i < head.size(); ++i) {
        record.lines[i] = head[i];
    }
    // Names run from bit 15 down, so entry p belongs to bit 15 - p; the list must be empty or hold
    // at least 16 names, as each index is read unchecked.
    for (int p = 0; p < 16; ++p) {
        record.lines[static_cast<std::size_t>(ChipRecord::kFuseNames + p)] =
            fusesFromBit15.empty() ? "1" : fusesFromBit15[static_cast<std::size_t>(p)];
    }
    // Each slot takes two lines, the bit and what goes with it; bit -1 marks the slot as unused.
    for (int s = 0; s < ChipRecord::kSlots; ++s) {
        record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * s)] = "-1";
        record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * s + 1)] = "False";
        record.lines[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * s)] = "-1";
    }
    record.lines[ChipRecord::kCpWarning] = "False";
    record.lines[ChipRecord::kExternalAdapter] = "False";
    return record;
}

inline void setBitTest(ChipRecord& record, int slot, int bit, bool onWhenOne)
{
    record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot)] = std::to_string(bit);
    record.lines[static_cast<std::size_t>(ChipRecord::kBitTests + 2 * slot + 1)] = onWhenOne ? "True" : "False";
}

inline void setIcon(ChipRecord& record, int slot, int bit, const std::string& file)
{
    record.lines[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * slot)] = std::to_string(bit);
    record.lines[static_cast<std::size_t>(ChipRecord::kIconSlots + 2 * slot + 1)] = file;
}

// With `end` false the closing [end] line is left out, for a table that breaks off.
inline std::string tableText(const std::vector<ChipRecord>& records, bool end = true)
{
    std::string text;
    for (const ChipRecord& record : records) {
        for (const std::string& line : record.lines) {
            text += line + "\r\n";
        }
    }
    return end ? text + "[end]\r\n" : text;
}

// The device table shipped beside the program.
inline std::filesystem::path shippedTable()
{
    return std::filesystem::path(KIVO_BURNER_SOURCE_DIR) / "picps.ini";
}

inline ChipRecord shippedRecord(const std::string& name)
{
    DeviceTable table;
    table.GetPICIniFile(shippedTable());
    // value() throws for an unknown name; the record is returned as a copy, since the table dies
    // here.
    return table.record(table.find(name).value());
}

} // namespace kivoburner::testing
