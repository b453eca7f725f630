// Pause, Pulsin, Pulsout, Pwm and Sound: code timed in instruction cycles of 1 us (a 4 MHz clock).
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {
namespace {

// Loads W with a mask that has just the pin's bit set: 8 for pin 3.
std::string maskLine(int pin)
{
    return "movlw b'" + DecToBinary(1 << pin, 8) + "'";
}

} // namespace

// The port and pin lines after the header; false (refused) for port A with a pin above 4.
bool CodeGenerator::readPortPin(int& port, int& pin)
{
    const std::size_t header = m_index;
    ++m_index;
    port = ExtractTokenNumberPIC();
    ++m_index;
    // Keeps the low three bits, so 11 counts as pin 3.
    pin = ExtractTokenNumberPIC() & 7;
    if (port == 0 && pin > 4) {
        m_index = header;
        return refuseStatement("PortA value out of range. [0 - 4]");
    }
    return true;
}

void CodeGenerator::ExecutePause()
{
    ++m_index;
    const long high = ExtractTokenNumberPIC();
    ++m_index;
    // Milliseconds to cycles; even 65535 gives 65535000, which fits a 32-bit long. A pause of 0
    // writes no code.
    long v = (high * 256 + ExtractTokenNumberPIC()) * 1000;
    if (v == 0) {
        return;
    }
    // Splits the cycles over nested counters. A decfsz and its goto take 3 cycles; 256 such passes
    // and the step of the next counter take about 770, and each further level is 256 times that.
    // For 1 ms, 1000 gives l = 1 with 230 left, and m = 76.
    const long g = v / 50462720;
    v %= 50462720;
    const long h = v / 197120;
    v %= 197120;
    const long l = v / 770;
    v %= 770;
    const long m = v / 3;
    const int depth = g ? 4 : h ? 3 : l ? 2 : m ? 1 : 0;
    if (depth == 0) {
        return;
    }
    const std::string label = "DeLoop" + std::to_string(m_pauseLabelCount++);
    const struct {
        const char* reg;
        long count;
    } counters[] = {{"NbHi", g}, {"NbLo", h}, {"NaHi", l}, {"NaLo", m}};
    for (int i = 4 - depth; i < 4; ++i) {
        // One more than the count, since decfsz leaves the loop on reaching 0. For 1 ms NaHi gets
        // 2 and NaLo 77. Only the counters from the highest one in use downward are loaded.
        ins("movlw " + hexByte(counters[i].count + 1));
        ins(std::string("movwf ") + counters[i].reg);
    }
    m_out.push_back(label);
    // The innermost counter comes first, and each goto returns to the one label. A counter that
    // ran out stands at 0 and so makes 256 passes the next time round.
    for (int i = 3; i >= 4 - depth; --i) {
        ins(std::string("decfsz ") + counters[i].reg);
        ins("goto " + label);
    }
    ins(";");
}

bool CodeGenerator::ExecutePulsin()
{
    int port = 0;
    int pin = 0;
    if (!readPortPin(port, pin)) {
        return false;
    }
    ++m_index;
    const bool high = ExtractTokenNumberPIC() == 1;
    ++m_index;
    const Operand result = readOperand();
    const std::string bit = (port == 0 ? "PortA,ra" : "PortB,rb") + std::to_string(pin);
    // Skips the goto behind it while the pin is at the pulse level. The same line therefore serves
    // both to find the start of the pulse and to notice its end.
    const std::string test = (high ? "btfss " : "btfsc ") + bit;
    const std::string n = std::to_string(m_pulsinLabelCount++);
    // The TRIS registers lie in bank 1 and the ports in bank 0, so the page must be switched back
    // before the pin is read.
    SetRamPage(1);
    ins("bsf " + trisName(port) + (port == 0 ? ",ra" : ",rb") + std::to_string(pin));
    SetRamPage(0);
    ins("clrf Float");
    ins("clrf NaHi");
    ins("clrf NaLo");
    // One pass takes 10 cycles, before and during the pulse, so the result counts units of 10 us.
    // The two nops make up for the longer way through incfsz NaHi when NaLo wraps.
    m_out.push_back("PIPadA" + n);
    ins("nop");
    ins("nop");
    m_out.push_back("PIFlag" + n);
    ins("btfsc Float,0");
    ins("goto PITrig" + n);
    ins(";");
    ins(test);
    ins("goto PIDelay" + n);
    ins(";");
    ins("bsf Float,0");
    // Until here the counter measured the wait for the pulse; now it starts again at 1.
    ins("clrf NaHi");
    ins("movlw 1h");
    ins("movwf NaLo");
    ins("goto PIFlag" + n);
    m_out.push_back("PITrig" + n);
    ins(test);
    ins("goto PIDone" + n);
    m_out.push_back("PIDelay" + n);
    ins("incfsz NaLo");
    ins("goto PIPadA" + n);
    ins(";");
    // If all 16 bits wrap, after 65536 passes or about 0.66 s, the code drops into PIDone with
    // both bytes 0, so a missing pulse gives 0.
    ins("incfsz NaHi");
    ins("goto PIFlag" + n);
    m_out.push_back("PIDone" + n);
    if (result.type == OperandKind::Byte) {
        // A byte result keeps only the low eight bits: 300 units read as 44.
        ins("movf NaLo,w");
        ins("movwf " + byteName(result.value));
    } else {
        ins("movf NaHi,w");
        ins("movwf " + highName(result.value));
        ins("movf NaLo,w");
        ins("movwf " + lowName(result.value));
    }
    return true;
}

bool CodeGenerator::ExecutePulsout()
{
    int port = 0;
    int pin = 0;
    if (!readPortPin(port, pin)) {
        return false;
    }
    ++m_index;
    const Operand time = readOperand();
    const std::string n = std::to_string(m_pulsoutLabelCount++);
    SetRamPage(1);
    ins("bcf " + trisName(port) + (port == 0 ? ",ra" : ",rb") + std::to_string(pin));
    SetRamPage(0);
    // Each case loads NaHi and NaLo with 65536 minus the time, because the loop below counts up
    // until both bytes wrap to 0.
    switch (time.type) {
    case OperandKind::ConstantByte:
        ins("movlw 0xFF");
        ins("movwf NaHi");
        ins("movlw " + hexByte(256 - time.value));
        ins("movwf NaLo");
        break;
    case OperandKind::ConstantWord: {
        const long t = time.value * 256L + time.low;
        // For 1000, (t - 1) is 3 * 256 + 231, which gives 252 and 24: 232 passes up to the first
        // wrap, then three rounds of 256.
        ins("movlw " + hexByte(255 - (t - 1) / 256));
        ins("movwf NaHi");
        ins("movlw " + hexByte(255 - (t - 1) % 256));
        ins("movwf NaLo");
        break;
    }
    case OperandKind::Byte:
        ins("movlw 0xFF");
        ins("movwf NaHi");
        // Inverting v - 1 gives 256 - v, and the variable itself keeps its value.
        ins("decf " + byteName(time.value) + ",w");
        ins("xorlw 0xFF");
        ins("movwf NaLo");
        break;
    default:
        ins("movf " + highName(time.value) + ",w");
        ins("xorlw 0xFF");
        ins("movwf NaHi");
        ins("movf " + lowName(time.value) + ",w");
        ins("xorlw 0xFF");
        ins("movwf NaLo");
        // Adds the 1 that completes the negation. incf does not touch carry, so the zero flag
        // tells whether the high byte must follow.
        ins("incf NaLo");
        ins("btfsc Status,Z");
        ins("incf NaHi");
        break;
    }
    ins(maskLine(pin));
    // Inverts the pin rather than setting it: the pulse has the opposite of the level found, and
    // the same xor after the loop restores it.
    ins("xorwf " + portName(port));
    m_out.push_back("PODelA" + n);
    // A jump to the next instruction spends 2 cycles in one word. Each pass comes to 10 cycles,
    // also when NaLo wraps, since that path enters at PODelB and leaves this jump out.
    ins("goto $ + 1");
    m_out.push_back("PODelB" + n);
    ins("goto $ + 1");
    ins("goto $ + 1");
    ins("nop");
    ins("incfsz NaLo");
    ins("goto PODelA" + n);
    ins("incfsz NaHi");
    ins("goto PODelB" + n);
    ins(";");
    ins(maskLine(pin));
    ins("xorwf " + portName(port));
    return true;
}

// A constant byte or byte variable operand into W.
void CodeGenerator::loadByteOperand()
{
    ++m_index;
    const Operand operand = readOperand();
    ins(operand.type == OperandKind::Byte ? "movf " + byteName(operand.value) + ",w"
                                          : "movlw " + hexByte(operand.value));
}

bool CodeGenerator::ExecutePWM()
{
    int port = 0;
    int pin = 0;
    if (!readPortPin(port, pin)) {
        return false;
    }
    const std::string n = std::to_string(m_pwmLabelCount++);
    const std::string latch = portName(port);
    loadByteOperand();
    ins("movwf NaLo");
    loadByteOperand();
    ins("movwf NaHi");
    ins("clrf Float");
    SetRamPage(1);
    ins("movlw b'" + DecToBinary(255 - (1 << pin), 8) + "'");
    ins("andwf " + trisName(port));
    SetRamPage(0);
    // A duty of 0 never carries: the pin is held low instead, for the cycles as a duty of 1 counts them.
    ins(maskLine(pin));
    ins("movwf NcLo");
    ins("movf NaLo,f");
    ins("btfss Status,Z");
    ins("goto PWMLoop" + n);
    ins("clrf NcLo");
    ins("incf NaLo");
    ins("movlw b'" + DecToBinary(255 - (1 << pin), 8) + "'");
    ins("andwf " + latch);
    m_out.push_back("PWMLoop" + n);
    // Adds the duty to Float on each pass and drives the pin high when the sum carries, low when
    // not. A duty of 64 carries on every fourth pass, so the pin is high for a quarter of them.
    ins("movf NaLo,w");
    ins("addwf Float");
    ins("movf NcLo,w");
    ins("btfsc Status,C");
    ins("iorwf " + latch);
    ins("xorlw 0xFF");
    ins("btfss Status,C");
    ins("andwf " + latch);
    // NaHi counts carries, not passes: duty 64 with 10 cycles makes 40 passes. The instructions
    // since addwf leave carry alone, which is why it can still be tested here.
    ins("btfss Status,C");
    ins("goto PWMLoop" + n);
    ins(";");
    ins("decfsz NaHi");
    ins("goto PWMLoop" + n);
    ins(";");
    SetRamPage(1);
    // Makes the pin an input again once the cycles are done.
    ins(maskLine(pin));
    ins("iorwf " + trisName(port));
    SetRamPage(0);
    return true;
}

bool CodeGenerator::ExecuteSound()
{
    int port = 0;
    int pin = 0;
    if (!readPortPin(port, pin)) {
        return false;
    }
    SetRamPage(1);
    ins("bcf " + trisName(port) + (port == 0 ? ",ra" : ",rb") + std::to_string(pin));
    SetRamPage(0);
    m_settings.SoundPort = portName(port);
    m_settings.SoundPinMask = 1 << pin;
    ++m_index;
    const int pairs = ExtractTokenNumberPIC();
    for (int i = 0; i < pairs; ++i) {
        // The first operand of a pair travels in NaLo and the second in W. W gets 255 minus the
        // duration, so 100 arrives as 155; comf does the same for a variable without changing it.
        loadByteOperand();
        ins("movwf NaLo");
        ++m_index;
        const Operand duration = readOperand();
        ins(duration.type == OperandKind::Byte ? "comf " + byteName(duration.value) + ",w"
                                               : "movlw " + hexByte(255 - duration.value));
        ins("call Sound");
    }
    // Records that the program calls the Sound routine, which is not written here.
    m_flags.SoundNeeded = true;
    return true;
}

} // namespace kivolingo
