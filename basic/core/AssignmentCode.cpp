// The first operand of an assignment: loaded as the left operand of an expression, or stored straight into the
// target, by the pair of target type and source type.
#include "CodeGenerator.h"
#include "NumberText.h"

namespace kivolingo {
namespace {

std::string hex(int value)
{
    return MyIntToHex(value, 2);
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
    return RamValToRamString(13 + value, true);
}

// A bit of B0 or B1 stored into the byte that holds it (a word's low byte for a word target): the target is cleared
// first in the usual form, so the bit must be read before.
bool readsItsOwnBit(int targetByte, const Operand& source)
{
    return source.type == OperandKind::Bit && source.value / 8 == targetByte;
}

std::string bitTarget(OperandKind type, int value)
{
    if (type == OperandKind::Bit) {
        return value < 8 ? "B0,bit" + std::to_string(value) : "B1,bit" + std::to_string(value - 8);
    }
    const std::string base = type == OperandKind::Pin ? "Port" : "Tris";
    return value < 5 ? base + "A,ra" + std::to_string(value) : base + "B,rb" + std::to_string(value - 5);
}

} // namespace

void CodeGenerator::storeConstant(int value, const std::string& name)
{
    if (value == 0) {
        ins("clrf " + name);
    } else {
        ins("movlw " + hex(value));
        ins("movwf " + name);
    }
}

void CodeGenerator::loadDirectionsIntoW(int port)
{
    SetRamPage(1);
    ins("movf " + trisName(port) + ",w");
    SetRamPage(0);
}

void CodeGenerator::bitIntoW(const Operand& source)
{
    ins("clrw");
    sourceBitTest(source);
    ins("addlw 1h");
}

void CodeGenerator::assign(OperandKind targetType, int targetValue)
{
    ++m_index;
    const Operand source = readOperand();
    if (!CheckForDataEnd(1)) {
        loadFirstOperand(targetType, source);
    } else {
        assignDirect(targetType, targetValue, source);
    }
}

void CodeGenerator::loadFirstOperand(OperandKind targetType, const Operand& s)
{
    const std::string sp = portName(s.value);
    const std::string st = trisName(s.value);
    if (targetType == OperandKind::Word || targetType == OperandKind::Port) {
        switch (s.type) {
        case OperandKind::ConstantByte:
        case OperandKind::ConstantWord:
            if (s.type == OperandKind::ConstantWord) {
                ins("movlw " + hex(s.value));
                ins("movwf NaHi");
            }
            ins("movlw " + hex(s.lowByte()));
            ins("movwf NaLo");
            if (s.type == OperandKind::ConstantByte) {
                ins("clrf NaHi");
            }
            return;
        case OperandKind::Byte:
            ins("movf " + byteName(s.value) + ",w");
            break;
        case OperandKind::Word:
            ins("movf " + lowName(s.value) + ",w");
            ins("movwf NaLo");
            ins("movf " + highName(s.value) + ",w");
            ins("movwf NaHi");
            return;
        case OperandKind::Bit:
        case OperandKind::Pin:
            bitLoad(s);
            break;
        case OperandKind::DirectionBit:
            SetRamPage(1);
            bitLoad(s);
            SetRamPage(0);
            break;
        case OperandKind::Port:
            ins("movf " + sp + ",w");
            ins("movwf NaLo");
            loadDirectionsIntoW(s.value);
            ins("movwf NaHi");
            return;
        case OperandKind::Pins:
            ins("movf " + sp + ",w");
            break;
        case OperandKind::Directions:
            loadDirectionsIntoW(s.value);
            break;
        default:
            return;
        }
        ins("movwf NaLo");
        ins("clrf NaHi");
        return;
    }
    if (isBitLike(targetType)) {
        switch (s.type) {
        case OperandKind::ConstantByte:
        case OperandKind::ConstantWord:
            ins(s.nonZero() ? "movlw 1h" : "clrw");
            break;
        case OperandKind::Byte:
            ins("clrw");
            ins("movf " + byteName(s.value));
            ins("btfss Status,Z");
            ins("addlw 1h");
            break;
        case OperandKind::Word:
            ins("clrw");
            ins("movf " + lowName(s.value));
            ins("btfss Status,Z");
            ins("addlw 1h");
            ins("movf " + highName(s.value));
            ins("btfss Status,Z");
            ins("iorlw 1h");
            break;
        case OperandKind::Bit:
        case OperandKind::Pin:
            bitLoad(s);
            break;
        case OperandKind::DirectionBit:
            SetRamPage(1);
            bitLoad(s);
            SetRamPage(0);
            break;
        case OperandKind::Port:
            ins("clrw");
            SetRamPage(1);
            ins("movf " + st);
            ins("btfss Status,Z");
            ins("addlw 1h");
            SetRamPage(0);
            ins("movf " + sp);
            ins("btfss Status,Z");
            ins("iorlw 1h");
            break;
        case OperandKind::Pins:
            ins("clrw");
            ins("movf " + sp);
            ins("btfss Status,Z");
            ins("addlw 1h");
            break;
        case OperandKind::Directions:
            SetRamPage(1);
            ins("clrw");
            ins("movf " + st);
            ins("btfss Status,Z");
            ins("addlw 1h");
            SetRamPage(0);
            break;
        default:
            break;
        }
        return;
    }
    // Byte variable, pins and directions targets.
    const bool pinsTarget = targetType == OperandKind::Pins;
    switch (s.type) {
    case OperandKind::ConstantByte:
        ins(targetType == OperandKind::Byte && s.value == 0 ? "clrw" : "movlw " + hex(s.value));
        break;
    case OperandKind::ConstantWord:
        ins("movlw " + hex(s.low));
        break;
    case OperandKind::Byte:
        ins("movf " + byteName(s.value) + ",w");
        if (pinsTarget) {
            ins("movwf NaLo");
        }
        break;
    case OperandKind::Word:
        ins("movf " + lowName(s.value) + ",w");
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
        bitLoad(s);
        break;
    case OperandKind::DirectionBit:
        SetRamPage(1);
        bitLoad(s);
        SetRamPage(0);
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        ins("movf " + sp + ",w");
        if (pinsTarget && s.value == 0) {
            ins("movwf NaLo");
        }
        break;
    case OperandKind::Directions:
        loadDirectionsIntoW(s.value);
        break;
    default:
        break;
    }
}

void CodeGenerator::assignDirect(OperandKind targetType, int targetValue, const Operand& s)
{
    switch (targetType) {
    case OperandKind::Byte:
        assignByteVariable(targetValue, s);
        break;
    case OperandKind::Word:
        assignWordVariable(targetValue, s);
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        assignBitLike(targetType, targetValue, s);
        break;
    case OperandKind::Port:
        assignPort(targetValue, s);
        break;
    case OperandKind::Pins:
        assignPins(targetValue, s);
        break;
    case OperandKind::Directions:
        assignDirections(targetValue, s);
        break;
    default:
        break;
    }
}

void CodeGenerator::assignByteVariable(int target, const Operand& s)
{
    const std::string t = byteName(target);
    switch (s.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        storeConstant(s.lowByte(), t);
        break;
    case OperandKind::Byte:
    case OperandKind::Word:
        if (s.value != target) {
            ins("movf " + (s.type == OperandKind::Byte ? byteName(s.value) : lowName(s.value)) + ",w");
            ins("movwf " + t);
        }
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        if (readsItsOwnBit(target, s)) {
            bitLoad(s);
            ins("movwf " + t);
            break;
        }
        if (s.type == OperandKind::DirectionBit) {
            SetRamPage(1);
        }
        ins("clrf " + t);
        sourceBitTest(s);
        ins("incf " + t);
        SetRamPage(0);
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + t);
        break;
    case OperandKind::Directions:
        loadDirectionsIntoW(s.value);
        ins("movwf " + t);
        break;
    default:
        break;
    }
}

void CodeGenerator::assignWordVariable(int target, const Operand& s)
{
    const std::string tl = lowName(target);
    const std::string th = highName(target);
    switch (s.type) {
    case OperandKind::ConstantByte:
        storeConstant(s.value, tl);
        ins("clrf " + th);
        break;
    case OperandKind::ConstantWord:
        storeConstant(s.low, tl);
        storeConstant(s.value, th);
        break;
    case OperandKind::Byte:
        if (s.value != target) {
            ins("movf " + byteName(s.value) + ",w");
            ins("movwf " + tl);
        }
        ins("clrf " + th);
        break;
    case OperandKind::Word:
        if (s.value != target) {
            ins("movf " + lowName(s.value) + ",w");
            ins("movwf " + tl);
            ins("movf " + highName(s.value) + ",w");
            ins("movwf " + th);
        }
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        if (readsItsOwnBit(target, s)) {
            bitLoad(s);
            ins("movwf " + tl);
            ins("clrf " + th);
            break;
        }
        if (s.type == OperandKind::DirectionBit) {
            SetRamPage(1);
        }
        ins("clrf " + tl);
        sourceBitTest(s);
        ins("incf " + tl);
        ins("clrf " + th);
        SetRamPage(0);
        break;
    case OperandKind::Port:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + tl);
        loadDirectionsIntoW(s.value);
        ins("movwf " + th);
        break;
    case OperandKind::Pins:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + tl);
        ins("clrf " + th);
        break;
    case OperandKind::Directions:
        loadDirectionsIntoW(s.value);
        ins("movwf " + tl);
        ins("clrf " + th);
        break;
    default:
        break;
    }
}

// A port is a word: its latch is the low byte, its direction register the high byte.
void CodeGenerator::assignPort(int target, const Operand& s)
{
    const std::string tp = portName(target);
    const std::string tt = trisName(target);
    const auto allOutputs = [&] {
        SetRamPage(1);
        ins("clrf " + tt);
        SetRamPage(0);
    };
    switch (s.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        storeConstant(s.lowByte(), tp);
        if (s.type == OperandKind::ConstantByte) {
            allOutputs();
            break;
        }
        SetRamPage(1);
        storeConstant(s.value, tt);
        SetRamPage(0);
        break;
    case OperandKind::Byte:
        ins("movf " + byteName(s.value) + ",w");
        ins("movwf " + tp);
        allOutputs();
        break;
    case OperandKind::Word:
        ins("movf " + lowName(s.value) + ",w");
        ins("movwf " + tp);
        ins("movf " + highName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        SetRamPage(0);
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        if (s.type == OperandKind::DirectionBit) {
            SetRamPage(1);
        }
        bitIntoW(s);
        SetRamPage(0);
        ins("movwf " + tp);
        allOutputs();
        break;
    case OperandKind::Port:
        if (s.value != target) {
            ins("movf " + portName(s.value) + ",w");
            ins("movwf " + tp);
            SetRamPage(1);
            ins("movf " + trisName(s.value) + ",w");
            ins("movwf " + tt);
            SetRamPage(0);
        }
        break;
    case OperandKind::Pins:
        if (s.value != target) {
            ins("movf " + portName(s.value) + ",w");
            ins("movwf " + tp);
        }
        allOutputs();
        break;
    case OperandKind::Directions:
        loadDirectionsIntoW(s.value);
        ins("movwf " + tp);
        allOutputs();
        break;
    default:
        break;
    }
}

void CodeGenerator::assignPins(int target, const Operand& s)
{
    const std::string tp = portName(target);
    switch (s.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        if (s.lowByte() == 0) {
            ins("clrf " + tp);
            return;
        }
        ins("movlw " + hex(s.lowByte()));
        break;
    case OperandKind::Byte:
        ins("movf " + byteName(s.value) + ",w");
        break;
    case OperandKind::Word:
        ins("movf " + lowName(s.value) + ",w");
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
    case OperandKind::DirectionBit:
        if (s.type == OperandKind::DirectionBit) {
            SetRamPage(1);
        }
        bitIntoW(s);
        SetRamPage(0);
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        if (s.value == target) {
            return;
        }
        ins("movf " + portName(s.value) + ",w");
        break;
    case OperandKind::Directions:
        loadDirectionsIntoW(s.value);
        break;
    default:
        return;
    }
    ins("movwf " + tp);
}

void CodeGenerator::assignDirections(int target, const Operand& s)
{
    const std::string tt = trisName(target);
    switch (s.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        SetRamPage(1);
        storeConstant(s.lowByte(), tt);
        break;
    case OperandKind::Byte:
        ins("movf " + byteName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case OperandKind::Word:
        ins("movf " + lowName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
        bitIntoW(s);
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case OperandKind::DirectionBit:
        SetRamPage(1);
        bitIntoW(s);
        ins("movwf " + tt);
        break;
    case OperandKind::Port:
    case OperandKind::Pins:
        ins("movf " + portName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case OperandKind::Directions:
        if (s.value != target) {
            SetRamPage(1);
            ins("movf " + trisName(s.value) + ",w");
            ins("movwf " + tt);
        }
        break;
    default:
        break;
    }
    SetRamPage(0);
}

// Bit, pin and direction targets become 1 when the source is not zero.
void CodeGenerator::assignBitLike(OperandKind targetType, int target, const Operand& s)
{
    const std::string tbit = bitTarget(targetType, target);
    const bool direction = targetType == OperandKind::DirectionBit;
    const std::string sp = portName(s.value);
    const std::string st = trisName(s.value);
    const auto setOnNonZero = [&] {
        ins("btfss Status,Z");
        ins("bsf " + tbit);
    };
    switch (s.type) {
    case OperandKind::ConstantByte:
    case OperandKind::ConstantWord:
        if (direction) {
            SetRamPage(1);
        }
        ins((s.nonZero() ? "bsf " : "bcf ") + tbit);
        break;
    case OperandKind::Byte:
        ins("movf " + byteName(s.value));
        if (direction) {
            SetRamPage(1);
        }
        ins("bcf " + tbit);
        setOnNonZero();
        break;
    case OperandKind::Word:
        if (direction) {
            ins("movf " + lowName(s.value));
            SetRamPage(1);
            ins("bcf " + tbit);
            setOnNonZero();
            SetRamPage(0);
            ins("movf " + highName(s.value));
            SetRamPage(1);
            setOnNonZero();
            break;
        }
        ins("bcf " + tbit);
        ins("movf " + lowName(s.value));
        setOnNonZero();
        ins("movf " + highName(s.value));
        setOnNonZero();
        break;
    case OperandKind::Bit:
    case OperandKind::Pin:
        if (direction) {
            bitLoad(s);
            ins("iorlw 0h");
            SetRamPage(1);
            ins("bcf " + tbit);
            setOnNonZero();
            break;
        }
        if (s.type == targetType && s.value == target) {
            // Cleared first, the bit would read back as 0.
            bitLoad(s);
            ins("iorlw 0h");
            ins("bcf " + tbit);
            setOnNonZero();
            break;
        }
        ins("bcf " + tbit);
        sourceBitTest(s);
        ins("bsf " + tbit);
        break;
    case OperandKind::DirectionBit:
        SetRamPage(1);
        if (targetType == OperandKind::Bit) {
            ins("bcf " + tbit);
            sourceBitTest(s);
            ins("bsf " + tbit);
            break;
        }
        bitLoad(s);
        if (targetType == OperandKind::Pin) {
            SetRamPage(0);
        }
        ins("iorlw 0h");
        ins("bcf " + tbit);
        setOnNonZero();
        break;
    case OperandKind::Port:
        if (direction) {
            SetRamPage(1);
            ins("bcf " + tbit);
            ins("movf " + st);
            setOnNonZero();
            SetRamPage(0);
            ins("movf " + sp);
            SetRamPage(1);
            setOnNonZero();
            break;
        }
        ins("bcf " + tbit);
        SetRamPage(1);
        ins("movf " + st);
        if (targetType == OperandKind::Pin) {
            SetRamPage(0);
        }
        setOnNonZero();
        SetRamPage(0);
        ins("movf " + sp);
        setOnNonZero();
        break;
    case OperandKind::Pins:
        if (direction) {
            ins("movf " + sp);
            SetRamPage(1);
            ins("bcf " + tbit);
            setOnNonZero();
            break;
        }
        ins("bcf " + tbit);
        ins("movf " + sp);
        setOnNonZero();
        break;
    case OperandKind::Directions:
        if (targetType == OperandKind::Pin) {
            ins("bcf " + tbit);
            SetRamPage(1);
            ins("movf " + st);
            SetRamPage(0);
            setOnNonZero();
            break;
        }
        SetRamPage(1);
        ins("bcf " + tbit);
        ins("movf " + st);
        setOnNonZero();
        break;
    default:
        break;
    }
    SetRamPage(0);
}

} // namespace kivolingo
