/*
 * Emulates a character display by turning bus samples into latched values and those into changes
 * of memory, address, window and cursor. UpdateLCDDisplay finds the falling edge of E and joins
 * half transfers, then LCDInstructionDecode sends the value to writeCharacter or instruction. What
 * the columns show is kept apart from the memory, in m_shown and m_underline, so the blink can
 * cover a character without losing it. The cursor's column is worked out from address and window,
 * so code that moves either one erases the underline first and paints it afterwards.
 */
#include "bench/core/LcdDisplay.h"

#include "bench/core/LcdFont.h"

namespace kivobench {

void LcdDisplay::InitialiseLCDInternals()
{
    m_windowStart = 0;
    m_address = 0;
    m_entryMode = 2;
    m_ram.fill(32);
    m_blinkPhase = false;
    m_blinkTimer = false;
    m_control = 0;
    m_eightBit = true;
    m_highHalfTaken = false;
    m_shown.fill(32);
    m_underline.fill(false);
    ++m_changes;
}

void LcdDisplay::UpdateLCDDisplay(const LcdBus& bus, std::int32_t& lastE)
{
    if (bus.rw == 1) {
        return;
    }
    // Just a direct step from 1 to 0 latches: the samples 1, 5, 0 do not, because the floating 5
    // has replaced the 1 in lastE.
    if (lastE != 1 || bus.e != 0) {
        lastE = bus.e;
        return;
    }
    lastE = 0;
    // A floating line reads 5, so the value can pass 255.
    int value = 0;
    const int first = m_eightBit ? 0 : 4;
    for (int n = first; n < 8; ++n) {
        value += bus.data[static_cast<std::size_t>(n)] << (n - first);
    }
    if (!m_eightBit) {
        if (!m_highHalfTaken) {
            m_highHalfTaken = true;
            m_highHalf = value;
            return;
        }
        m_highHalfTaken = false;
        value += m_highHalf * 16;
    }
    LCDInstructionDecode(bus.rs, value);
}

void LcdDisplay::LCDInstructionDecode(int rs, int value)
{
    if (rs != 0) {
        writeCharacter(value);
    } else {
        instruction(value);
    }
}

void LcdDisplay::writeCharacter(int value)
{
    // The underline must go while m_address still points at its column, since UpdateRAMPointer
    // moves the address below.
    DrawCursor(false);
    m_ram[static_cast<std::size_t>(m_address)] = value;
    if (const int column = CharIsInWindow(); column >= 0) {
        DrawCharacter(value, column);
    }
    UpdateRAMPointer();
    DrawCursor(true);
}

void LcdDisplay::instruction(int value)
{
    // The highest set bit among the low eight selects the instruction and the bits under it are
    // its operands, so the tests must run from 0x80 downwards. 0xC0 sets address 64, while 0xD0
    // would mean 80 and is refused.
    if (value & 0x80) {
        // The display memory ends at 79: a higher address is refused and the counter stays where it was.
        if (const int target = value & 0x7F; target < kCells) {
            DrawCursor(false);
            m_address = target;
            DrawCursor(true);
        }
    } else if (value & 0x40) {
        // Setting a character generator address: the module's characters are fixed, so nothing changes.
    } else if (value & 0x20) {
        m_eightBit = (value & 0x10) != 0;
        // A half left over from before the change is dropped, so the next four-line transfer
        // counts as a high half.
        m_highHalfTaken = false;
    } else if (value & 0x10) {
        const bool right = (value & 0x04) != 0;
        DrawCursor(false);
        if (value & 0x08) {
            // The display moves; the address counter stays, so the cursor travels with its character.
            m_windowStart = wrap(m_windowStart + (right ? -1 : 1));
            redrawWindow();
        } else {
            m_address = wrap(m_address + (right ? 1 : -1));
        }
        DrawCursor(true);
    } else if (value & 0x08) {
        displayControl(value);
    } else if (value & 0x04) {
        m_entryMode = value & 3;
    } else if (value & 0x02) {
        // Home moves address and window but keeps the memory, hence the redraw from it.
        DrawCursor(false);
        m_address = 0;
        m_windowStart = 0;
        DrawCursor(true);
        redrawWindow();
    } else if (value & 0x01) {
        DrawCursor(false);
        m_windowStart = 0;
        m_address = 0;
        m_ram.fill(32);
        blankColumns();
        DrawCursor(true);
    }
}

void LcdDisplay::displayControl(int value)
{
    const int display = value & 4;
    const int cursor = value & 2;
    const int blink = value & 1;
    // The display bit is settled before the cursor and blink bits, which test it. With everything
    // off, 0x0E first turns the display on, and the cursor branch then finds bit 4 set and paints
    // the underline.
    if (display != (m_control & 4)) {
        if (display) {
            redrawWindow();
            m_control |= 4;
            DrawCursor(true);
        } else {
            blankColumns();
            DrawCursor(false);
            m_control &= ~4;
        }
    }
    if (cursor != (m_control & 2)) {
        if (!cursor) {
            m_control &= ~2;
            DrawCursor(false);
        } else if (m_control & 4) {
            m_control |= 2;
            DrawCursor(true);
        }
    }
    if (blink != (m_control & 1)) {
        if (blink) {
            m_control |= 1;
            m_blinkTimer = m_blinkTimer || (m_control & 4) != 0;
        } else {
            m_control &= ~1;
            m_blinkTimer = false;
        }
    }
}

void LcdDisplay::UpdateRAMPointer()
{
    const int step = (m_entryMode & 2) ? 1 : -1;
    // The address wraps at both ends: 79 steps up to 0, and 0 steps down to 79.
    m_address = wrap(m_address + step);
    if (m_entryMode & 1) {
        // The display moves with the address, so the cursor keeps its column and the text moves under it.
        m_windowStart = wrap(m_windowStart + step);
        redrawWindow();
    }
}

int LcdDisplay::CharIsInWindow() const
{
    // The window may run past the end of the memory: from start 70, columns 10 to 15 show
    // addresses 0 to 5, so address 3 is found at column 13.
    for (int i = 0; i < kColumns; ++i) {
        if (wrap(m_windowStart + i) == m_address) {
            return i;
        }
    }
    return -1;
}

void LcdDisplay::DrawCursor(bool show)
{
    const int column = CharIsInWindow();
    if (column < 0) {
        return;
    }
    // Erasing ignores the cursor bit, as displayControl has already cleared it when it asks for
    // the erase.
    if (!show) {
        paintUnderline(column, false);
    } else if (m_control & 2) {
        paintUnderline(column, true);
    }
}

void LcdDisplay::paintUnderline(int column, bool shown)
{
    m_underline[static_cast<std::size_t>(column)] = shown;
    ++m_changes;
}

void LcdDisplay::DrawCharacter(int code, int column)
{
    m_shown[static_cast<std::size_t>(column)] = code;
    ++m_changes;
}

void LcdDisplay::redrawWindow()
{
    for (int column = 0; column < kColumns; ++column) {
        DrawCharacter(m_ram[static_cast<std::size_t>(wrap(m_windowStart + column))], column);
    }
}

void LcdDisplay::blankColumns()
{
    for (int column = 0; column < kColumns; ++column) {
        DrawCharacter(32, column);
    }
}

void LcdDisplay::Timer1Timer()
{
    const int column = CharIsInWindow();
    if (!m_blinkPhase) {
        if (column >= 0) {
            // The block goes to the shown column and not to m_ram, from which the next tick
            // restores the character.
            DrawCharacter(kLcdBlockCode, column);
            DrawCursor(true);
        }
        m_blinkPhase = true;
    } else {
        if (column >= 0) {
            DrawCharacter(m_ram[static_cast<std::size_t>(m_address)], column);
            DrawCursor(false);
        }
        m_blinkPhase = false;
    }
}

std::string LcdDisplay::shownText() const
{
    std::string text;
    for (const int code : m_shown) {
        // The range test comes first, so the cast to char gets a code from 32 to 125.
        text += code >= 32 && code <= 125 && lcdHasOwnGlyph(code) ? static_cast<char>(code) : '?';
    }
    return text;
}

} // namespace kivobench
