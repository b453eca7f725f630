/*
 * Remembers a chosen table index and a shortened name, and looks the record up afresh on each
 * query.
 */
#include "DeviceChoice.h"

#include "ProgramImage.h"

#include <algorithm>

namespace kivoburner {

void DeviceChoice::choose(int index)
{
    m_index = index;
    m_name = m_table.record(index).name().substr(0, kNameLength);
}

void DeviceChoice::clear()
{
    m_index.reset();
    m_name.clear();
}

const ChipRecord* DeviceChoice::device() const
{
    // An empty name counts as no choice, and an index past the end of a table that has changed
    // gives null, which words and dataBytes turn into 0.
    if (!m_index || m_name.empty() || *m_index >= m_table.size()) {
        return nullptr;
    }
    return &m_table.record(*m_index);
}

int DeviceChoice::words() const
{
    const ChipRecord* chip = device();
    return chip ? std::min(chip->romWords(), ProgramImage::kWords) : 0;
}

int DeviceChoice::dataBytes() const
{
    const ChipRecord* chip = device();
    return chip ? std::min(chip->eepromBytes(), ProgramImage::kEepromBytes) : 0;
}

} // namespace kivoburner
