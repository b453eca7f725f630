#pragma once

#include "ChipRecord.h"
#include "DeviceTable.h"

#include <optional>
#include <string>

namespace kivoburner {

// The chip chosen from the device table and what follows from it: its name as the heading shows it, the words
// and data bytes an image of it holds, and, chosen from the serial EEPROMs, whether it is a two-wire part.
class DeviceChoice {
public:
    explicit DeviceChoice(const DeviceTable& table) : m_table(table) {}

    void choose(int index);
    void clear();
    // The chosen record; none before a choice, or once the table no longer holds it.
    const ChipRecord* device() const;
    const std::string& name() const { return m_name; }
    // Meaningful only while the table holds the serial EEPROMs, whose first entries are the two-wire parts.
    bool twoWireEeprom() const { return m_index && isTwoWireEeprom(*m_index); }
    // The program words and data bytes of the chip that fit an image; 0 without a chip.
    int words() const;
    int dataBytes() const;

private:
    static constexpr std::size_t kNameLength = 20;

    const DeviceTable& m_table;
    std::optional<int> m_index;
    std::string m_name;
};

} // namespace kivoburner
