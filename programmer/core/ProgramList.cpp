/*
 * Keeps the scroll position of the programmer page's list and produces the rows in view. Separate
 * row counts for program and EEPROM memory are stored when a chip is fitted, and m_rowCount is the
 * one that scrolling obeys. A pressed arrow goes through hold(), then repeatHeld() on each tick,
 * and both move the list by scroll().
 */
#include "ProgramList.h"

#include <algorithm>

namespace kivoburner {

void ProgramList::fitDevice(const ChipRecord& chip)
{
    m_top = 0;
    m_romRowCount = m_rowCount = chip.romWords() / 8;
    if (chip.mode() == 1 || chip.mode() == 2) {
        // Small memories still get a full page of rows, while 128 bytes give 16.
        m_eepromRowCount = chip.eepromBytes() < 88 ? ProgrammerView::kListRows : chip.eepromBytes() / 8;
        if (chip.mode() == 2) {
            m_rowCount = m_eepromRowCount;
        }
    }
}

void ProgramList::showFromTop(bool eeprom)
{
    rewind(eeprom);
    m_rowCount = eeprom ? m_eepromRowCount : m_romRowCount;
}

void ProgramList::rewind(bool eeprom)
{
    m_top = 0;
    m_eepromShown = eeprom;
}

bool ProgramList::scroll(Press arrow)
{
    const int page = ProgrammerView::kListRows;
    // Clamped at 0 so that a list shorter than a page cannot scroll to a negative row.
    const int last = std::max(m_rowCount - page, 0);
    int top = m_top;
    switch (arrow) {
    case Press::LineUp:
        top = m_top > 0 ? m_top - 1 : m_top;
        break;
    case Press::LineDown:
        top = m_top < last ? m_top + 1 : m_top;
        break;
    case Press::PageUp:
        top = std::max(m_top - page, 0);
        break;
    case Press::PageDown:
        top = std::min(m_top + page, last);
        break;
    default:
        return false;
    }
    // Reporting no movement at a limit tells the caller that the rows in view are unchanged.
    if (top == m_top) {
        return false;
    }
    m_top = top;
    return true;
}

bool ProgramList::hold(Press arrow)
{
    const bool moved = scroll(arrow);
    m_held = arrow;
    m_repeatDelay = kRepeatDelayTicks;
    return moved;
}

bool ProgramList::repeatHeld()
{
    // After hold() sets the delay to 6, six ticks only count down and the seventh moves the list.
    if (m_repeatDelay > 0) {
        --m_repeatDelay;
        return false;
    }
    return m_held != Press::None && scroll(m_held);
}

ProgramList::Rows ProgramList::rows(const ProgramImage& image, bool twelveBit) const
{
    Rows rows;
    for (int j = 0; j < ProgrammerView::kListRows; ++j) {
        const int row = m_top + j;
        std::string& line = rows[static_cast<std::size_t>(j)];
        // Rows past the end of the image stay empty strings, which also keeps the image's range
        // check from throwing.
        if (m_eepromShown && row < ProgramImage::kEepromRows) {
            line = image.eepromListLine(row);
        } else if (!m_eepromShown && row < ProgramImage::kProgramRows) {
            line = image.programListLine(row, twelveBit);
        }
    }
    return rows;
}

} // namespace kivoburner
