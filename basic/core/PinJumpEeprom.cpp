// High, Low, Toggle, Input, Output, Reverse, Goto, Gosub, Read and Write.
#include "CodeGenerator.h"
#include "NumberText.h"
#include "TextRules.h"

namespace kivolingo {

// Reads the port and pin from the lines after the header, then emits code that changes one bit and
// leaves the rest of the register alone. Port 0 is A and other values count as B, so port 1 with
// pin 3 gives `B,rb3`. A refused pin puts the cursor back on the header.
bool CodeGenerator::pinStatement(int code)
{
    const std::size_t header = m_index;
    ++m_index;
    const int port = ExtractTokenNumberPIC();
    ++m_index;
    const int pin = ExtractTokenNumberPIC() & 7;
    if (port == 0 && pin > 4) {
        m_index = header;
        return refuseStatement("PortA value out of range. [0 - 4]");
    }
    const std::string letter = port == 0 ? "A" : "B";
    const std::string bit = (port == 0 ? "A,ra" : "B,rb") + std::to_string(pin);
    const std::string mask = "movlw b'" + DecToBinary(1 << pin, 8) + "'";
    // The Tris registers sit in bank 1 and the ports in bank 0, so the page is switched back
    // before the port instruction that follows. A clear Tris bit makes the pin an output, a set
    // one an input.
    const auto direction = [&](const char* instruction) {
        SetRamPage(1);
        ins(std::string(instruction) + " Tris" + bit);
        SetRamPage(0);
    };
    switch (code) {
    case 7: // High
        direction("bcf");
        ins(mask);
        ins("iorwf Port" + letter);
        break;
    case 12: // Low
        direction("bcf");
        // Pin 3 gives ~8 & 0xFF = 0xF7: andwf clears that bit and keeps the other seven.
        ins("movlw b'" + DecToBinary(~(1 << pin) & 0xFF, 8) + "'");
        ins("andwf Port" + letter);
        break;
    case 28: // Toggle
        direction("bcf");
        ins(mask);
        ins("xorwf Port" + letter);
        break;
    case 9: // Input
        direction("bsf");
        break;
    case 14: // Output
        direction("bcf");
        break;
    default: // Reverse
        ins(mask);
        SetRamPage(1);
        ins("xorwf Tris" + letter);
        SetRamPage(0);
        break;
    }
    return true;
}

bool CodeGenerator::jumpStatement(bool call)
{
    const std::size_t header = m_index;
    ++m_index;
    // Lookup and jump use the same lower-case spelling, since the assembler tells labels apart by
    // letter case.
    const std::string label = lowerCase(line(m_index));
    if (m_program.symbols.CheckForDefinedAddressLabel(label) < 0) {
        m_index = header;
        return refuseStatement("Undefined address label.");
    }
    ins((call ? "call " : "goto ") + label);
    ins(";");
    return true;
}

// W = the low byte of the operand at the cursor; constants and byte and word variables as the statements name
// them, the other variable kinds as an assignment loads them.
void CodeGenerator::loadByteIntoW()
{
    ++m_index;
    const Operand operand = readOperand();
    switch (operand.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        ins("movlw " + hexByte(operand.lowByte()));
        break;
    case OperandKind::Byte:
    case OperandKind::Word:
        ins("movf " + RamValToRamString(12 + operand.value, operand.type == OperandKind::Word) + ",w");
        break;
    default:
        loadFirstOperand(OperandKind::Byte, operand);
        break;
    }
}

void CodeGenerator::ExecuteRead()
{
    loadByteIntoW();
    ins("movwf EEadr");
    SetRamPage(1);
    // Setting rd puts the byte at EEadr into EEdata, which is then read from bank 0.
    ins("bsf EEcon1,rd");
    SetRamPage(0);
    ins("movf EEdata,w");
    ++m_index;
    const Operand variable = readOperand();
    ins("movwf " + RamValToRamString(12 + variable.value, variable.type == OperandKind::Word));
}

void CodeGenerator::ExecuteWrite()
{
    loadByteIntoW();
    // The address has to leave W for EEadr before the second load puts the data byte there.
    ins("movwf EEadr");
    loadByteIntoW();
    ins("call EEwrit");
    // Asks the runtime library for EEwrit, the routine just called.
    m_flags.EepromWriteNeeded = true;
}

} // namespace kivolingo
