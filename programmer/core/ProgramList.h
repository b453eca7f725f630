#pragma once

#include "ChipRecord.h"
#include "PageHits.h"
#include "ProgramImage.h"
#include "ProgrammerView.h"

#include <array>
#include <string>

namespace kivoburner {

// The list of the programmer page: whether it shows program words or EEPROM bytes, how many rows of eight each
// has for the chosen chip, the first row in sight, and the arrow held down for auto-repeat.
class ProgramList {
public:
    using Rows = std::array<std::string, ProgrammerView::kListRows>;

    int top() const { return m_top; }
    int rowCount() const { return m_rowCount; }
    bool eepromShown() const { return m_eepromShown; }

    // A newly chosen chip: its program rows, and for parts with data its EEPROM rows (never fewer than a page).
    // A serial EEPROM part scrolls over its EEPROM rows.
    void fitDevice(const ChipRecord& chip);
    // Shows program words or EEPROM bytes from the first row, scrolling over that memory's rows.
    void showFromTop(bool eeprom);
    // Back to the first row, showing program words or EEPROM bytes, the row count kept.
    void rewind(bool eeprom);
    void toTop() { m_top = 0; }

    // Moves the list for an arrow; false when the arrow is at its limit.
    bool scroll(Press arrow);
    // An arrow pressed: it moves at once, and repeats after a short delay while held.
    bool hold(Press arrow);
    void letGo() { m_held = Press::None; }
    // A tick of the repeat; true when the list moved.
    bool repeatHeld();

    // The rows in sight, as the list draws them.
    Rows rows(const ProgramImage& image, bool twelveBit) const;

private:
    static constexpr int kRepeatDelayTicks = 6;

    int m_top = 0;
    int m_rowCount = 1024;
    int m_romRowCount = 1024;
    int m_eepromRowCount = 32;
    bool m_eepromShown = false;
    int m_repeatDelay = 0;
    Press m_held = Press::None;
};

} // namespace kivoburner
