#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kivobench {

// The pin readings of the display module at one solver call: 0 low, 1 high, 5 floating.
struct LcdBus {
    int rs = 0;
    int rw = 0;
    int e = 0;
    std::array<int, 8> data{}; // data lines 0 to 7
};

// The one-line, 16-character display module with its 80-character display memory, driven like an HD44780:
// data and instructions are latched on a falling edge of E, over eight lines or, after a function set that
// asks for it, as two transfers on lines 4 to 7 (high half first). Nothing is ever read back and there is no
// busy time. The model keeps what the 16 columns show, for the board's drawing.
class LcdDisplay {
public:
    static constexpr int kCells = 80;
    static constexpr int kColumns = 16;

    // A run starts: memory blank, address and window 0, increment without shift, display, cursor and blink
    // off, eight-line transfers.
    void InitialiseLCDInternals();
    // One solver call's sample; lastE is the E level seen at the previous sample (the part's state word 0).
    void UpdateLCDDisplay(const LcdBus& bus, std::int32_t& lastE);
    // A latched value: a character when rs is not 0, an instruction otherwise.
    void LCDInstructionDecode(int rs, int value);
    // The blink timer's tick, every 500 ms while blinkTimerEnabled().
    void Timer1Timer();
    bool blinkTimerEnabled() const { return m_blinkTimer; }
    // The run stopped: the blink timer stops with it.
    void stopBlinkTimer() { m_blinkTimer = false; }

    // The column (0..15) of the address counter in the window, or -1.
    int CharIsInWindow() const;
    int address() const { return m_address; }
    int windowStart() const { return m_windowStart; }
    int cell(int address) const { return m_ram[static_cast<std::size_t>(address)]; }
    bool fourBitTransfers() const { return !m_eightBit; }

    // What each column shows: the code whose glyph is drawn there, and whether its underline is painted.
    int shownCode(int column) const { return m_shown[static_cast<std::size_t>(column)]; }
    bool underlineShown(int column) const { return m_underline[static_cast<std::size_t>(column)]; }
    // The 16 columns as text; a code without a printable character reads as '?'.
    std::string shownText() const;
    // Bumped whenever what is shown changes, so the board redraws only then.
    unsigned changeCount() const { return m_changes; }

private:
    static int wrap(int address) { return (address + kCells) % kCells; }
    void writeCharacter(int value);
    void instruction(int value);
    void displayControl(int value);
    void UpdateRAMPointer();
    void DrawCursor(bool show);
    void DrawCharacter(int code, int column);
    void paintUnderline(int column, bool shown);
    void redrawWindow();
    void blankColumns();

    std::array<std::int32_t, kCells> m_ram{};
    int m_windowStart = 0;
    int m_address = 0;
    int m_entryMode = 2;
    int m_control = 0;
    bool m_blinkPhase = false;
    bool m_blinkTimer = false;
    bool m_eightBit = true;
    bool m_highHalfTaken = false;
    int m_highHalf = 0;
    std::array<int, kColumns> m_shown{};
    std::array<bool, kColumns> m_underline{};
    unsigned m_changes = 0;
};

} // namespace kivobench
