#pragma once

namespace kivopins {

// The program the RB0 Interrupt lesson runs on screen, one line a tick. The main loop counts Counter from 1 to
// 10 and clears it; the interrupt routine saves W and STATUS, clears INTF, toggles bit 4 of Data with XORWF and
// writes Data to PortB, where an LED from the supply lights while the bit is 0, then restores W and STATUS.
class Rb0Program {
public:
    static constexpr int kMainLines = 6;
    static constexpr int kRoutineLines = 13;

    // Executes main line `line` (0 `INCF Counter` .. 5 `GOTO Loop`); returns the line that runs next.
    int runMainLine(int line);
    // Executes routine line `line` (0 `MOVWF SaveW` .. 12 `RETFIE`).
    void runRoutineLine(int line);

    int Counter = 0;
    int Data = 0;
    int PortB = 0;
    bool ledLit() const { return (PortB & 0x10) == 0; }

private:
    int m_w = 0;
    bool m_zero = false;
    int m_saveW = 0;
    bool m_saveZero = false;
};

} // namespace kivopins
