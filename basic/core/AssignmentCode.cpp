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
    return source.type == 6 && source.value / 8 == targetByte;
}

bool isBitLike(int type)
{
    return type == 6 || type == 7 || type == 8;
}

std::string bitTarget(int type, int value)
{
    if (type == 6) {
        return value < 8 ? "B0,bit" + std::to_string(value) : "B1,bit" + std::to_string(value - 8);
    }
    const std::string base = type == 7 ? "Port" : "Tris";
    return value < 5 ? base + "A,ra" + std::to_string(value) : base + "B,rb" + std::to_string(value - 5);
}

} // namespace

void CodeGenerator::assign(int targetType, int targetValue)
{
    ++m_index;
    const Operand source = readOperand();
    if (!CheckForDataEnd(1)) {
        loadFirstOperand(targetType, source);
    } else {
        assignDirect(targetType, targetValue, source);
    }
}

void CodeGenerator::loadFirstOperand(int targetType, const Operand& s)
{
    const std::string sp = portName(s.value);
    const std::string st = trisName(s.value);
    if (targetType == 5 || targetType == 9) {
        switch (s.type) {
        case 2:
        case 3:
            if (s.type == 3) {
                ins("movlw " + hex(s.value));
                ins("movwf NaHi");
            }
            ins("movlw " + hex(s.lowByte()));
            ins("movwf NaLo");
            if (s.type == 2) {
                ins("clrf NaHi");
            }
            return;
        case 4:
            ins("movf " + byteName(s.value) + ",w");
            break;
        case 5:
            ins("movf " + lowName(s.value) + ",w");
            ins("movwf NaLo");
            ins("movf " + highName(s.value) + ",w");
            ins("movwf NaHi");
            return;
        case 6:
        case 7:
            bitLoad(s);
            break;
        case 8:
            SetRamPage(1);
            bitLoad(s);
            SetRamPage(0);
            break;
        case 9:
            ins("movf " + sp + ",w");
            ins("movwf NaLo");
            SetRamPage(1);
            ins("movf " + st + ",w");
            SetRamPage(0);
            ins("movwf NaHi");
            return;
        case 10:
            ins("movf " + sp + ",w");
            break;
        case 11:
            SetRamPage(1);
            ins("movf " + st + ",w");
            SetRamPage(0);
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
        case 2:
        case 3:
            ins(s.nonZero() ? "movlw 1h" : "clrw");
            break;
        case 4:
            ins("clrw");
            ins("movf " + byteName(s.value));
            ins("btfss Status,Z");
            ins("addlw 1h");
            break;
        case 5:
            ins("clrw");
            ins("movf " + lowName(s.value));
            ins("btfss Status,Z");
            ins("addlw 1h");
            ins("movf " + highName(s.value));
            ins("btfss Status,Z");
            ins("iorlw 1h");
            break;
        case 6:
        case 7:
            bitLoad(s);
            break;
        case 8:
            SetRamPage(1);
            bitLoad(s);
            SetRamPage(0);
            break;
        case 9:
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
        case 10:
            ins("clrw");
            ins("movf " + sp);
            ins("btfss Status,Z");
            ins("addlw 1h");
            break;
        case 11:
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
    const bool pinsTarget = targetType == 10;
    switch (s.type) {
    case 2:
        ins(targetType == 4 && s.value == 0 ? "clrw" : "movlw " + hex(s.value));
        break;
    case 3:
        ins("movlw " + hex(s.low));
        break;
    case 4:
        ins("movf " + byteName(s.value) + ",w");
        if (pinsTarget) {
            ins("movwf NaLo");
        }
        break;
    case 5:
        ins("movf " + lowName(s.value) + ",w");
        break;
    case 6:
    case 7:
        bitLoad(s);
        break;
    case 8:
        SetRamPage(1);
        bitLoad(s);
        SetRamPage(0);
        break;
    case 9:
    case 10:
        ins("movf " + sp + ",w");
        if (pinsTarget && s.value == 0) {
            ins("movwf NaLo");
        }
        break;
    case 11:
        SetRamPage(1);
        ins("movf " + st + ",w");
        SetRamPage(0);
        break;
    default:
        break;
    }
}

void CodeGenerator::assignDirect(int targetType, int targetValue, const Operand& s)
{
    switch (targetType) {
    case 4:
        assignByteVariable(targetValue, s);
        break;
    case 5:
        assignWordVariable(targetValue, s);
        break;
    case 6:
    case 7:
    case 8:
        assignBitLike(targetType, targetValue, s);
        break;
    case 9:
        assignPort(targetValue, s);
        break;
    case 10:
        assignPins(targetValue, s);
        break;
    case 11:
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
    case 2:
    case 3:
        if (s.lowByte() == 0) {
            ins("clrf " + t);
        } else {
            ins("movlw " + hex(s.lowByte()));
            ins("movwf " + t);
        }
        break;
    case 4:
    case 5:
        if (s.value != target) {
            ins("movf " + (s.type == 4 ? byteName(s.value) : lowName(s.value)) + ",w");
            ins("movwf " + t);
        }
        break;
    case 6:
    case 7:
    case 8:
        if (readsItsOwnBit(target, s)) {
            bitLoad(s);
            ins("movwf " + t);
            break;
        }
        if (s.type == 8) {
            SetRamPage(1);
        }
        ins("clrf " + t);
        sourceBitTest(s);
        ins("incf " + t);
        SetRamPage(0);
        break;
    case 9:
    case 10:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + t);
        break;
    case 11:
        SetRamPage(1);
        ins("movf " + trisName(s.value) + ",w");
        SetRamPage(0);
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
    const auto store = [&](int value, const std::string& name) {
        if (value == 0) {
            ins("clrf " + name);
        } else {
            ins("movlw " + hex(value));
            ins("movwf " + name);
        }
    };
    switch (s.type) {
    case 2:
        store(s.value, tl);
        ins("clrf " + th);
        break;
    case 3:
        store(s.low, tl);
        store(s.value, th);
        break;
    case 4:
        if (s.value != target) {
            ins("movf " + byteName(s.value) + ",w");
            ins("movwf " + tl);
        }
        ins("clrf " + th);
        break;
    case 5:
        if (s.value != target) {
            ins("movf " + lowName(s.value) + ",w");
            ins("movwf " + tl);
            ins("movf " + highName(s.value) + ",w");
            ins("movwf " + th);
        }
        break;
    case 6:
    case 7:
    case 8:
        if (readsItsOwnBit(target, s)) {
            bitLoad(s);
            ins("movwf " + tl);
            ins("clrf " + th);
            break;
        }
        if (s.type == 8) {
            SetRamPage(1);
        }
        ins("clrf " + tl);
        sourceBitTest(s);
        ins("incf " + tl);
        ins("clrf " + th);
        SetRamPage(0);
        break;
    case 9:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + tl);
        SetRamPage(1);
        ins("movf " + trisName(s.value) + ",w");
        SetRamPage(0);
        ins("movwf " + th);
        break;
    case 10:
        ins("movf " + portName(s.value) + ",w");
        ins("movwf " + tl);
        ins("clrf " + th);
        break;
    case 11:
        SetRamPage(1);
        ins("movf " + trisName(s.value) + ",w");
        SetRamPage(0);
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
    case 2:
    case 3:
        if (s.lowByte() == 0) {
            ins("clrf " + tp);
        } else {
            ins("movlw " + hex(s.lowByte()));
            ins("movwf " + tp);
        }
        if (s.type == 2) {
            allOutputs();
            break;
        }
        SetRamPage(1);
        if (s.value == 0) {
            ins("clrf " + tt);
        } else {
            ins("movlw " + hex(s.value));
            ins("movwf " + tt);
        }
        SetRamPage(0);
        break;
    case 4:
        ins("movf " + byteName(s.value) + ",w");
        ins("movwf " + tp);
        allOutputs();
        break;
    case 5:
        ins("movf " + lowName(s.value) + ",w");
        ins("movwf " + tp);
        ins("movf " + highName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        SetRamPage(0);
        break;
    case 6:
    case 7:
    case 8:
        if (s.type == 8) {
            SetRamPage(1);
        }
        ins("clrw");
        sourceBitTest(s);
        ins("addlw 1h");
        SetRamPage(0);
        ins("movwf " + tp);
        allOutputs();
        break;
    case 9:
        if (s.value != target) {
            ins("movf " + portName(s.value) + ",w");
            ins("movwf " + tp);
            SetRamPage(1);
            ins("movf " + trisName(s.value) + ",w");
            ins("movwf " + tt);
            SetRamPage(0);
        }
        break;
    case 10:
        if (s.value != target) {
            ins("movf " + portName(s.value) + ",w");
            ins("movwf " + tp);
        }
        allOutputs();
        break;
    case 11:
        SetRamPage(1);
        ins("movf " + trisName(s.value) + ",w");
        SetRamPage(0);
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
    case 2:
    case 3:
        if (s.lowByte() == 0) {
            ins("clrf " + tp);
            return;
        }
        ins("movlw " + hex(s.lowByte()));
        break;
    case 4:
        ins("movf " + byteName(s.value) + ",w");
        break;
    case 5:
        ins("movf " + lowName(s.value) + ",w");
        break;
    case 6:
    case 7:
    case 8:
        if (s.type == 8) {
            SetRamPage(1);
        }
        ins("clrw");
        sourceBitTest(s);
        ins("addlw 1h");
        SetRamPage(0);
        break;
    case 9:
    case 10:
        if (s.value == target) {
            return;
        }
        ins("movf " + portName(s.value) + ",w");
        break;
    case 11:
        SetRamPage(1);
        ins("movf " + trisName(s.value) + ",w");
        SetRamPage(0);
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
    case 2:
    case 3:
        SetRamPage(1);
        if (s.lowByte() == 0) {
            ins("clrf " + tt);
        } else {
            ins("movlw " + hex(s.lowByte()));
            ins("movwf " + tt);
        }
        break;
    case 4:
        ins("movf " + byteName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case 5:
        ins("movf " + lowName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case 6:
    case 7:
        ins("clrw");
        sourceBitTest(s);
        ins("addlw 1h");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case 8:
        SetRamPage(1);
        ins("clrw");
        sourceBitTest(s);
        ins("addlw 1h");
        ins("movwf " + tt);
        break;
    case 9:
    case 10:
        ins("movf " + portName(s.value) + ",w");
        SetRamPage(1);
        ins("movwf " + tt);
        break;
    case 11:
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
void CodeGenerator::assignBitLike(int targetType, int target, const Operand& s)
{
    const std::string tbit = bitTarget(targetType, target);
    const bool direction = targetType == 8;
    const std::string sp = portName(s.value);
    const std::string st = trisName(s.value);
    const auto setOnNonZero = [&] {
        ins("btfss Status,Z");
        ins("bsf " + tbit);
    };
    switch (s.type) {
    case 2:
    case 3:
        if (direction) {
            SetRamPage(1);
        }
        ins((s.nonZero() ? "bsf " : "bcf ") + tbit);
        break;
    case 4:
        ins("movf " + byteName(s.value));
        if (direction) {
            SetRamPage(1);
        }
        ins("bcf " + tbit);
        setOnNonZero();
        break;
    case 5:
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
    case 6:
    case 7:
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
    case 8:
        SetRamPage(1);
        if (targetType == 6) {
            ins("bcf " + tbit);
            sourceBitTest(s);
            ins("bsf " + tbit);
            break;
        }
        bitLoad(s);
        if (targetType == 7) {
            SetRamPage(0);
        }
        ins("iorlw 0h");
        ins("bcf " + tbit);
        setOnNonZero();
        break;
    case 9:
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
        if (targetType == 7) {
            SetRamPage(0);
        }
        setOnNonZero();
        SetRamPage(0);
        ins("movf " + sp);
        setOnNonZero();
        break;
    case 10:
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
    case 11:
        if (targetType == 7) {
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
