#include "Rb0Program.h"

namespace kivopins {

int Rb0Program::runMainLine(int line)
{
    switch (line) {
    case 0: // INCF Counter
        Counter = (Counter + 1) & 0xFF;
        m_zero = Counter == 0;
        break;
    case 1: // MOVLW 0Ah
        m_w = 10;
        break;
    case 2: // XORWF Counter,W
        m_w ^= Counter;
        m_zero = m_w == 0;
        break;
    case 3: // BTFSC Status,Z skips CLRF while Counter is not 10
        if (!m_zero) {
            return 5;
        }
        break;
    case 4: // CLRF Counter
        Counter = 0;
        m_zero = true;
        break;
    default: // GOTO Loop
        return 0;
    }
    return line + 1;
}

void Rb0Program::runRoutineLine(int line)
{
    switch (line) {
    case 0: // MOVWF SaveW; SWAPF Status,W and MOVWF SaveStatus keep Z
        m_saveW = m_w;
        m_saveZero = m_zero;
        break;
    case 4: // MOVLW 10h
        m_w = 0x10;
        break;
    case 5: // XORWF Data
        Data ^= m_w;
        m_zero = Data == 0;
        break;
    case 6: // MOVF Data,W
        m_w = Data;
        m_zero = Data == 0;
        break;
    case 7: // MOVWF PortB
        PortB = m_w;
        break;
    case 9: // MOVWF Status: SWAPF SaveStatus,W brought the saved flags back
        m_zero = m_saveZero;
        break;
    case 11: // SWAPF SaveW,W: the two swaps restore W without touching Z
        m_w = m_saveW;
        break;
    default:
        break;
    }
}

} // namespace kivopins
