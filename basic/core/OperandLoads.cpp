// Loading an expression's operand, for byte and word expressions alike: its low byte into W, or into NbLo as the
// second argument of the multiply and divide routines.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {

std::string bitRegister(OperandKind type, int value)
{
    if (type == OperandKind::Bit) {
        return value < 8 ? "B0" : "B1";
    }
    // Pins 0 to 4 are on port A and the rest on port B, so pin 6 gives PortB.
    const int port = value < 5 ? 0 : 1;
    return type == OperandKind::Pin ? portName(port) : trisName(port);
}

void CodeGenerator::loadOperandLow(const Operand& o, bool maskedBit)
{
    switch (o.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        ins("movlw " + hexByte(o.lowByte()));
        break;
    case OperandKind::Byte:
    case OperandKind::Word:
        // RamValToRamString takes an address that starts at 12, hence the offset: a word operand
        // of value 2 becomes address 14 and is read as W1L.
        ins("movf " + RamValToRamString(12 + o.value, o.type == OperandKind::Word) + ",w");
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        if (maskedBit) {
            loadMaskedBit(o, bitRegister(o.type, o.value));
        } else {
            loadTestedBit(o);
        }
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        ins("movf " + portName(o.value) + ",w");
        break;
    case OperandKind::Directions:
        SetRamPage(1);
        ins("movf " + trisName(o.value) + ",w");
        SetRamPage(0);
        break;
    default:
        break;
    }
}

void CodeGenerator::loadMaskedBit(const Operand& o, const std::string& reg)
{
    const int bit = o.type == OperandKind::Bit ? o.value % 8 : o.value < 5 ? o.value : o.value - 5;
    if (o.type == OperandKind::DirectionBit) {
        SetRamPage(1);
    }
    ins("movf " + reg + ",w");
    SetRamPage(0);
    // andlw sets Z when the bit is 0, and btfss then skips the movlw, so W ends as 0 or 1 whatever
    // the bit's position.
    ins("andlw " + GetBitPattern(bit, false));
    ins("btfss Status,Z");
    ins("movlw 1h");
}

void CodeGenerator::loadTestedBit(const Operand& o)
{
    // The bank is chosen first because PortString names Tris or Port by the bank in force.
    if (o.type == OperandKind::DirectionBit) {
        SetRamPage(1);
    }
    ins("clrw");
    sourceBitTest(o);
    // This must directly follow the bit test, which skips one instruction; the bank switch
    // therefore waits until after it.
    ins("movlw 1h");
    SetRamPage(0);
}

void CodeGenerator::loadNbLo(const Operand& o)
{
    if (!isBitLike(o.type)) {
        loadOperandLow(o, false);
        ins("movwf NbLo");
        return;
    }
    // The 0 or 1 is built in NbLo itself: cleared while bank 0 is in force, then raised by the one
    // instruction that the bit test may skip.
    ins("clrf NbLo");
    if (o.type == OperandKind::DirectionBit) {
        SetRamPage(1);
    }
    sourceBitTest(o);
    ins("incf NbLo");
    SetRamPage(0);
}

} // namespace kivolingo
