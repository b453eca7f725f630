// Reading operands from the statement list, bank switching, bit tests and the store of an expression result.
#include "CodeGenerator.h"
#include "NumberText.h"

#include <cstdlib>

namespace kivolingo {

std::string RamValToRamString(int address, bool wordForm)
{
    if (!wordForm) {
        return "B" + std::to_string(address - 12);
    }
    // The word form covers addresses 12 to 53, W0L to W20H, and gives an empty string outside
    // them. Even addresses are low bytes: 14 is W1L and 15 is W1H.
    if (address < 12 || address > 53) {
        return {};
    }
    return "W" + std::to_string((address - 12) / 2) + (address % 2 == 0 ? "L" : "H");
}

std::string byteName(int value)
{
    return RamValToRamString(12 + value, false);
}

std::string lowName(int value)
{
    return RamValToRamString(12 + value, true);
}

std::string highName(int value)
{
    // The value is that of the word's low byte, so the high byte lies one address further: value 2
    // gives address 15, W1H.
    return RamValToRamString(13 + value, true);
}

std::string portName(int value)
{
    return value == 0 ? "PortA" : "PortB";
}

std::string trisName(int value)
{
    return value == 0 ? "TrisA" : "TrisB";
}

std::string bitOperand(OperandKind type, int value)
{
    if (type == OperandKind::Bit) {
        return value < 8 ? "B0,bit" + std::to_string(value) : "B1,bit" + std::to_string(value - 8);
    }
    const std::string base = type == OperandKind::Pin ? "Port" : "Tris";
    // Port A holds five pins, so pin 5 is already the first of port B, "PortB,rb0".
    return value < 5 ? base + "A,ra" + std::to_string(value) : base + "B,rb" + std::to_string(value - 5);
}

std::string GetBitPattern(int bit, bool invert)
{
    const int pattern = 1 << bit;
    // Bit 3 gives b'00001000', inverted b'11110111'; the mask with 0xFF keeps the inverted pattern
    // to one byte.
    return "b'" + DecToBinary(invert ? ~pattern & 0xFF : pattern, 8) + "'";
}

const std::string& CodeGenerator::line(std::size_t index) const
{
    // Reading past the list yields its end marker, so looking ahead needs no bounds check. The
    // string is static because a reference to it is returned.
    static const std::string end = ">E";
    return index < m_program.TokenList.size() ? m_program.TokenList[index] : end;
}

int CodeGenerator::ExtractTokenNumberPIC() const
{
    const std::string& text = line(m_index);
    if (!text.empty() && text[0] == ':') {
        return -1;
    }
    // Only the part before the first space counts, so "16  def_step+" gives 16; text that doesn't
    // start with a number gives 0.
    return std::atoi(text.substr(0, text.find(' ')).c_str());
}

bool CodeGenerator::CheckForDataEnd(std::size_t offset) const
{
    const std::string& text = line(m_index + offset);
    return text == "1  Recip" || text == ">E" || text == "0  def_instr" || text.find(':') != std::string::npos;
}

// From the type line at the cursor; leaves the cursor on the operand's last line.
Operand CodeGenerator::readOperand()
{
    Operand operand;
    operand.type = static_cast<OperandKind>(ExtractTokenNumberPIC());
    ++m_index;
    operand.value = ExtractTokenNumberPIC();
    // A constant word takes three lines, type, value and low part, where the other kinds take two.
    if (operand.type == OperandKind::ConstantWord) {
        ++m_index;
        operand.low = ExtractTokenNumberPIC();
    }
    return operand;
}

void CodeGenerator::SetRamPage(int bank)
{
    // m_bank1 follows the order in which lines are emitted, not the order in which they run. A
    // switch is written only on a change, so it must not be placed where a skip instruction or a
    // jump could pass over it.
    if (bank == 1 && !m_bank1) {
        ins("bsf Status,rp0");
        m_bank1 = true;
    } else if (bank == 0 && m_bank1) {
        ins("bcf Status,rp0");
        m_bank1 = false;
    }
}

std::string CodeGenerator::BitString(int bit) const
{
    return bit < 8 ? "btfsc B0," + std::to_string(bit) : "btfsc B1," + std::to_string(bit - 8);
}

std::string CodeGenerator::PortString(int pin) const
{
    const std::string kind = m_bank1 ? "btfsc Tris" : "btfsc Port";
    return pin < 5 ? kind + "A,ra" + std::to_string(pin) : kind + "B,rb" + std::to_string(pin - 5);
}

void CodeGenerator::ExecuteDef_BitX(int bit)
{
    // W is cleared first because btfsc skips the movlw when the bit is 0, leaving that 0 as the
    // result.
    ins("clrw");
    ins(BitString(bit));
    ins("movlw 1h");
}

void CodeGenerator::BtfscPortDataInit(int pin)
{
    ins("clrw");
    ins(PortString(pin));
    ins("movlw 1h");
}

// W = 0 or 1 from a bit, pin or direction source (the bank is the caller's).
void CodeGenerator::bitLoad(const Operand& source)
{
    if (source.type == OperandKind::Bit) {
        ExecuteDef_BitX(source.value);
    } else {
        BtfscPortDataInit(source.value);
    }
}

// The skip-if-clear test of a bit, pin or direction source (the bank is the caller's).
void CodeGenerator::sourceBitTest(const Operand& source)
{
    ins(source.type == OperandKind::Bit ? BitString(source.value) : PortString(source.value));
}

// Byte, bit, pin, Pins and Directions targets store what W holds, so the result must still be
// there on entry. Word and Port targets fetch both halves from the result registers instead.
void CodeGenerator::MoveDataToTargetRegister(OperandKind type, int value)
{
    const int ram = 12 + value;
    // After a last * or // the result is in Nc, after ** in Nb, else in Na.
    const std::string from = m_lastWordOperator == 4 || m_lastWordOperator == 7 ? "Nc"
                             : m_lastWordOperator == 5                          ? "Nb"
                                                                                : "Na";
    switch (type) {
    case OperandKind::Byte:
        ins("movwf " + RamValToRamString(ram, false));
        break;
    case OperandKind::Word:
        ins("movf " + from + "Lo,w");
        ins("movwf " + RamValToRamString(ram, true));
        ins("movf " + from + "Hi,w");
        ins("movwf " + RamValToRamString(ram + 1, true));
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit: {
        const std::string target = bitOperand(type, value);
        // This leaves W as it is but sets Z from it, so every non-zero result stores a 1, not just
        // the value 1. The bank switch and the bcf below don't alter Z, so the later test still
        // sees it.
        ins("xorlw 0h");
        if (type == OperandKind::DirectionBit) {
            SetRamPage(1);
        }
        ins("bcf " + target);
        ins("btfss Status,Z");
        ins("bsf " + target);
        SetRamPage(0);
        break;
    }
    case OperandKind::Port:
        ins("movf " + from + "Lo,w");
        ins("movwf " + portName(value));
        // A port takes a whole word: the low byte goes to the port and the high byte to its
        // direction register. The high byte is fetched before the bank changes, and W carries it
        // across.
        ins("movf " + from + "Hi,w");
        SetRamPage(1);
        ins("movwf " + trisName(value));
        SetRamPage(0);
        break;
    case OperandKind::Pins:
        ins("movwf " + portName(value));
        break;
    case OperandKind::Directions:
        SetRamPage(1);
        ins("movwf " + trisName(value));
        SetRamPage(0);
        break;
    default:
        break;
    }
}

} // namespace kivolingo
