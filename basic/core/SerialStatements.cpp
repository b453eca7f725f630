// SetUpSerial, Serout and Serin over the bit-serial routines: one start bit, eight data bits least significant
// first, one stop bit; words high byte first.
#include "CodeGenerator.h"
#include "NumberText.h"

#include <cstdlib>

namespace kivolingo {
namespace {

// A character as the assembler's character constant; quotes, backslash and non-printing bytes as their number,
// since the assembler cannot take them between quotes.
std::string characterOperand(unsigned char c)
{
    if (c < 0x20 || c >= 0x7F || c == '\'' || c == '"' || c == '\\') {
        return hexByte(c);
    }
    return std::string("'") + static_cast<char>(c) + "'";
}

// Port 0 is A and other values are B: kind "Tris", port 1 and pin 7 give `TrisB,rb7`.
std::string pinText(const char* kind, int port, int pin)
{
    return std::string(kind) + (port == 0 ? "A,ra" : "B,rb") + std::to_string(pin);
}

} // namespace

// Reads five numbers in a fixed order: output port and pin, input port and pin, then the mode.
// They go into the one m_settings, so a later statement replaces the pins and mode of an earlier
// one. The pin ranges are checked before anything is stored or emitted.
bool CodeGenerator::ExecuteBaudSet()
{
    // The debug monitor talks to the board on RA0 and RA1 through the same routines: other pins would cut it off.
    if (m_flags.DebugActive) {
        return refuseStatement("Serial Port cannot be used in DebugMode");
    }
    const std::size_t header = m_index;
    ++m_index;
    const int outPort = ExtractTokenNumberPIC();
    ++m_index;
    const int outPin = ExtractTokenNumberPIC() % 8;
    ++m_index;
    const int inPort = ExtractTokenNumberPIC();
    ++m_index;
    const int inPin = ExtractTokenNumberPIC() % 8;
    ++m_index;
    const int mode = ExtractTokenNumberPIC();
    // The cursor returns to the statement's header before the refusal is reported.
    const auto refuse = [&](const char* message) {
        m_index = header;
        return refuseStatement(message);
    };
    // The output may use ra0 to ra3, while the input below may use ra4 as well.
    if (outPort == 0 && outPin >= 4) {
        return refuse("PortA [Out] value out of range. [0 - 3]");
    }
    if (inPort == 0 && inPin >= 5) {
        return refuse("PortA [In] value out of range. [0 - 4]");
    }
    m_settings.SerialOutPin = pinText("Port", outPort, outPin);
    m_settings.SerialOutTris = pinText("Tris", outPort, outPin);
    m_settings.SerialInPin = pinText("Port", inPort, inPin);
    m_settings.SerialMode = mode;
    m_serialDefined = true;
    // Has to agree with SetBaudPin, where kinds 0 and 2 are the ones not inverted: mode 9 / 4 = 2,
    // so its mark is high.
    const bool markHigh = mode < 4 || (mode >= 8 && mode < 12);
    // The latch takes the idle level before the pin becomes an output, so the receiver does not
    // see a false start bit.
    ins((markHigh ? "bsf " : "bcf ") + m_settings.SerialOutPin);
    SetRamPage(1);
    ins("bcf " + m_settings.SerialOutTris);
    ins("bsf " + pinText("Tris", inPort, inPin));
    SetRamPage(0);
    if (outPort == inPort && outPin == inPin) {
        return refuse("Port [Out] and Port [In] values are the same.");
    }
    return true;
}

// The statement holds a count and then, for each item, a format, a type and a value on lines of
// their own. Each item loads W and calls the send routine its format asks for, so the items leave
// in source order.
bool CodeGenerator::ExecuteSerout()
{
    if (!m_serialDefined && !m_flags.DebugActive) {
        return refuseStatement("Baud parameters have not been defined.");
    }
    ++m_index;
    const int count = ExtractTokenNumberPIC();
    for (int i = 0; i < count; ++i) {
        ++m_index;
        const bool decimal = ExtractTokenNumberPIC() == 24;
        const std::string send = decimal ? "call Dec2Ascii" : "call TxRoutine";
        // The flag is only ever raised, so one decimal item anywhere in the program keeps
        // Dec2Ascii included.
        m_flags.DecimalOutNeeded = m_flags.DecimalOutNeeded || decimal;
        ++m_index;
        const int type = ExtractTokenNumberPIC();
        ++m_index;
        if (type == 20) {
            // A character item's value line holds the character itself, so its first byte is taken
            // instead of a number.
            ins("movlw " + characterOperand(static_cast<unsigned char>(line(m_index)[0])));
            ins(send);
            continue;
        }
        const int value = ExtractTokenNumberPIC();
        switch (type) {
        case 2:
            ins("movlw " + hexByte(value));
            ins(send);
            break;
        case 3: {
            // Serout keeps the whole word on its one value line.
            const std::string& text = line(m_index);
            // A value of 4660 is sent as 4660 / 256 = 18 and then 4660 % 256 = 52, high byte
            // first.
            const int whole = std::atoi(text.c_str());
            ins("movlw " + hexByte(whole / 256));
            ins(send);
            ins("movlw " + hexByte(whole % 256));
            ins(send);
            break;
        }
        case 4:
            ins("movf " + byteName(value) + ",w");
            ins(send);
            break;
        default:
            ins("movf " + highName(value) + ",w");
            ins(send);
            ins("movf " + lowName(value) + ",w");
            ins(send);
            break;
        }
    }
    // Dec2Ascii sends through TxRoutine, so this flag is needed for decimal items too.
    m_flags.SerialOutNeeded = true;
    return true;
}

// An optional list of bytes to wait for comes first, opened by 13 and closed by 21; the variables
// to fill follow, closed by another 21. The emitted code blocks in RxTest or RxRoutine until the
// bytes arrive.
bool CodeGenerator::ExecuteSerin()
{
    if (!m_serialDefined && !m_flags.DebugActive) {
        return refuseStatement("Baud parameters have not been defined.");
    }
    ++m_index;
    if (ExtractTokenNumberPIC() == 13) {
        ++m_index;
        while (ExtractTokenNumberPIC() != 21) {
            const int type = ExtractTokenNumberPIC();
            if (type == 12) {
                ++m_index;
                const int length = ExtractTokenNumberPIC();
                // Each character is awaited on its own and other bytes are passed over: while
                // waiting for AB, the input AXB also completes the match.
                for (int i = 0; i < length; ++i) {
                    ++m_index;
                    ins("movlw " + characterOperand(static_cast<unsigned char>(ExtractTokenNumberPIC())));
                    ins("call RxTest");
                }
            } else {
                const Operand q = readOperand();
                const bool word = q.type == OperandKind::ConstantWord || q.type == OperandKind::Word;
                // A word is matched as two bytes, high byte first, the order in which Serout sends
                // it.
                if (word) {
                    ins(q.type == OperandKind::ConstantWord ? "movlw " + hexByte(q.value)
                                                            : "movf " + highName(q.value) + ",w");
                    ins("call RxTest");
                }
                ins(q.type == OperandKind::ConstantByte || q.type == OperandKind::ConstantWord
                        ? "movlw " + hexByte(q.lowByte())
                        : "movf " + RamValToRamString(12 + q.value, q.type == OperandKind::Word) + ",w");
                ins("call RxTest");
            }
            ++m_index;
        }
        // A statement may end after the match list. It then just waits, but still needs the
        // receive routines.
        if (CheckForDataEnd(1)) {
            m_flags.SerialInNeeded = true;
            return true;
        }
        ++m_index;
    }
    while (ExtractTokenNumberPIC() != 21) {
        const Operand variable = readOperand();
        ins("call RxRoutine");
        if (variable.type == OperandKind::Byte) {
            ins("movwf " + byteName(variable.value));
        } else {
            // RxRoutine returns its byte in W, so the high byte must be stored before the call
            // that fetches the low one.
            ins("movwf " + highName(variable.value));
            ins("call RxRoutine");
            ins("movwf " + lowName(variable.value));
        }
        ++m_index;
    }
    m_flags.SerialInNeeded = true;
    return true;
}

} // namespace kivolingo
