// Button: a debounced button with a delay and auto-repeat, meant to run in a loop; it works once per overflow of
// timer 0 and jumps to its label when the button goes down and on every repeat.
#include "CodeGenerator.h"
#include "NumberText.h"
#include "TextRules.h"

namespace kivolingo {

// Reads the arguments from the token list and checks them before emitting anything, so a refused
// statement leaves no code behind. On success m_index stays on the label's token.
bool CodeGenerator::ExecuteButton()
{
    const std::size_t header = m_index;
    ++m_index;
    const int port = ExtractTokenNumberPIC();
    ++m_index;
    const int pin = ExtractTokenNumberPIC() & 7;
    ++m_index;
    const bool downHigh = ExtractTokenNumberPIC() == 1;
    ++m_index;
    const Operand delay = readOperand();
    ++m_index;
    const Operand rate = readOperand();
    ++m_index; // "4  def_vbyte"
    ++m_index;
    const std::string s = byteName(ExtractTokenNumberPIC());
    ++m_index;
    const std::string label = lowerCase(line(m_index));
    if (port == 0 && pin > 4) {
        m_index = header;
        return refuseStatement("PortA value out of range. [0 - 4]");
    }
    if (m_program.symbols.CheckForDefinedAddressLabel(label) < 0) {
        m_index = header;
        return refuseStatement("Undefined address label.");
    }
    // The number of Button statements so far makes the labels unique: the first gets UseButt0, the
    // next UseButt1. The push at the end advances it.
    const std::string c = std::to_string(m_buttons.size());
    const std::string p = (port == 0 ? "PortA,ra" : "PortB,rb") + std::to_string(pin);
    const auto load = [&](const Operand& o) {
        ins(o.type == OperandKind::Byte ? "movf " + byteName(o.value) + ",w" : "movlw " + hexByte(o.value));
    };
    m_out.emplace_back("XB");
    // The set-up block runs only while KySet is clear in the state byte; later passes jump over
    // it.
    ins("btfsc " + s + ",KySet");
    ins("goto UseButt" + c);
    ins(";");
    SetRamPage(1);
    ins("bsf " + trisName(port) + (port == 0 ? ",ra" : ",rb") + std::to_string(pin));
    SetRamPage(0);
    ins("clrf Debnce");
    ins("clrf BDelay");
    ins("clrf BRate");
    ins("movlw 80h");
    ins("movwf " + s);
    m_out.push_back("UseButt" + c);
    // Without a timer overflow the pass ends here. The flag must be cleared by code, or every pass
    // would count as an overflow.
    ins("btfss intcon,t0if");
    ins("goto EButton" + c);
    ins(";");
    ins("bcf intcon,t0if");
    // After a press or release 0Fh makes the next 15 overflows only count down, so contact bounce
    // is ignored.
    ins("movf Debnce");
    ins("btfsc Status,Z");
    ins("goto NoDeb" + c);
    ins(";");
    ins("decf Debnce");
    ins("goto EButton" + c);
    m_out.push_back("NoDeb" + c);
    ins("btfss " + s + ",KyRel");
    ins("goto BTest" + c);
    ins(";");
    ins("movlw 80h");
    ins("movwf " + s);
    ins("clrf BRate");
    ins("clrf BDelay");
    ins("goto EButton" + c);
    m_out.push_back("BTest" + c);
    // With an active-high button a 1 on the pin reaches the goto and a 0 skips it into the release
    // branch.
    ins((downHigh ? "btfsc " : "btfss ") + p);
    ins("goto BPress" + c);
    ins(";");
    ins("btfss " + s + ",KyAct");
    ins("goto EButton" + c);
    ins(";");
    ins("movlw 0Fh");
    ins("movwf Debnce");
    ins("bsf " + s + ",KyRel");
    ins("goto EButton" + c);
    m_out.push_back("BPress" + c);
    // Only the first pass of a press finds KyAct clear and jumps to the label at once; a held
    // button goes on to the delay.
    ins("btfsc " + s + ",KyAct");
    ins("goto BtDelay" + c);
    ins(";");
    ins("bsf " + s + ",KyAct");
    ins("movlw 0Fh");
    ins("movwf Debnce");
    load(delay);
    ins("movwf BDelay");
    ins("goto " + label);
    m_out.push_back("BtDelay" + c);
    ins("movf BDelay");
    ins("btfsc Status,Z");
    ins("goto Repeat" + c);
    ins(";");
    ins("decf BDelay");
    ins("goto EButton" + c);
    m_out.push_back("Repeat" + c);
    ins("movf BRate");
    ins("btfsc Status,Z");
    ins("goto Active" + c);
    ins(";");
    ins("decf BRate");
    ins("goto EButton" + c);
    m_out.push_back("Active" + c);
    // The reload happens when the count is already 0, so a rate of 3 repeats on every fourth
    // overflow.
    load(rate);
    ins("movwf BRate");
    ins("goto " + label);
    m_out.push_back("EButton" + c);
    m_buttons.push_back(s);
    return true;
}

} // namespace kivolingo
