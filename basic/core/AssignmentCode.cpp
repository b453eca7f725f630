// The first operand of an assignment: loaded as the left operand of an expression, or stored straight into the
// target, by the forms of the target's table.
#include "AssignmentForms.h"
#include "CodeGenerator.h"
#include "NumberText.h"

#include <string_view>

namespace kivolingo {
namespace {

// The three kinds of register an operand can live in. Equal numbers in different kinds are
// different registers, so kinds are compared before values.
enum class Register { Ram, Latch, Direction };

Register registerOf(OperandKind kind)
{
    switch (kind) {
    case OperandKind::Pin:
    case OperandKind::Port:
    case OperandKind::Pins:
        return Register::Latch;
    case OperandKind::DirectionBit:
    case OperandKind::Directions:
        return Register::Direction;
    default:
        return Register::Ram;
    }
}

// Whether the source names the register, or the bit, that the target writes: for a byte or word target a bit
// source counts when it belongs to the target's (low) byte.
bool sameRegister(OperandKind targetType, int target, const Operand& source)
{
    if (registerOf(source.type) != registerOf(targetType)) {
        return false;
    }
    // Two bits, or two whole registers, compare by value. A bit source for a wider target is
    // numbered as register * 8 + bit, so bit 259 is bit 3 of register 32 (259 / 8 = 32) and
    // matches target 32.
    if (isBitLike(targetType) || !isBitLike(source.type)) {
        return source.value == target;
    }
    return source.value / 8 == target;
}

// Tells whether a form's condition is met, which makes emitAssignment() use its otherLines. Never
// always gives false, so such a form has just its main lines.
bool holds(AssignmentForm::When when, OperandKind targetType, int target, const Operand& source)
{
    switch (when) {
    case AssignmentForm::When::SameRegister:
        return sameRegister(targetType, target, source);
    case AssignmentForm::When::Zero:
        return !source.nonZero();
    case AssignmentForm::When::PortA:
        return source.value == 0;
    case AssignmentForm::When::Never:
        break;
    }
    return false;
}

// The register names of a form: each names a register of the source's or of the target's value.
struct RegisterName {
    std::string_view name;
    std::string (*text)(int value);
    bool ofTarget;
};

const RegisterName kRegisterNames[] = {
    {"S", byteName, false},  {"SL", lowName, false}, {"SH", highName, false}, {"SP", portName, false},
    {"ST", trisName, false}, {"T", byteName, true},  {"TL", lowName, true},   {"TH", highName, true},
    {"TP", portName, true},  {"TT", trisName, true},
};

// The text of one operand of a form's line; any word that is not a name stands for itself.
std::string operandText(std::string_view name, OperandKind targetType, int target, const Operand& source)
{
    // A word constant is split over two members: value holds the high byte and low the low byte. A
    // byte constant is in value, which is why K and KH read the same member.
    if (name == "K" || name == "KH") {
        return hexByte(source.value);
    }
    if (name == "KL") {
        return hexByte(source.low);
    }
    if (name == "TBIT") {
        return bitOperand(targetType, target);
    }
    for (const RegisterName& r : kRegisterNames) {
        if (r.name == name) {
            return r.text(r.ofTarget ? target : source.value);
        }
    }
    // Literal operands such as W pass through unchanged, so a literal in a form must not be
    // spelled like one of the names above.
    return std::string(name);
}

} // namespace

void CodeGenerator::storeConstant(int value, const std::string& name)
{
    // Clearing takes one instruction instead of two and leaves W untouched, while any other value
    // goes through W and overwrites it.
    if (value == 0) {
        ins("clrf " + name);
    } else {
        ins("movlw " + hexByte(value));
        ins("movwf " + name);
    }
}

void CodeGenerator::assign(OperandKind targetType, int targetValue)
{
    ++m_index;
    const Operand source = readOperand();
    // If the assignment ends after this operand, it can be stored straight into the target;
    // otherwise it is only loaded, as the left side of the expression that follows.
    if (!CheckForDataEnd(1)) {
        loadFirstOperand(targetType, source);
    } else {
        assignDirect(targetType, targetValue, source);
    }
}

void CodeGenerator::assignDirect(OperandKind targetType, int target, const Operand& source)
{
    emitAssignment(directForms(targetType), targetType, target, source);
}

void CodeGenerator::loadFirstOperand(OperandKind targetType, const Operand& source)
{
    // The target is passed as 0 because loading does not write it yet; these forms should not
    // depend on a target name.
    emitAssignment(firstOperandForms(targetType), targetType, 0, source);
}

void CodeGenerator::emitAssignment(std::span<const AssignmentForm> forms, OperandKind targetType, int target,
                                   const Operand& source)
{
    // The first form whose source set contains the operand's type wins, so the order of a table
    // matters when sets overlap. A type that no form lists emits nothing.
    for (const AssignmentForm& form : forms) {
        if ((form.sources & sourceSet(source.type)) != 0) {
            const bool other = holds(form.when, targetType, target, source);
            emitFormLines(other ? form.otherLines : form.lines, targetType, target, source);
            return;
        }
    }
}

// Turns a form's text into instructions, one line at a time. A line is a bank switch, one of two
// bit macros, a constant store, or a plain instruction whose operands are replaced by
// operandText().
void CodeGenerator::emitFormLines(std::string_view lines, OperandKind targetType, int target, const Operand& source)
{
    while (!lines.empty()) {
        // Lines are separated by " / ", three characters. In "movf S,W / movwf T" the separator is
        // found at 8, so the first line is "movf S,W" and the rest starts at 11.
        const std::size_t end = lines.find(" / ");
        const std::string_view line = lines.substr(0, end);
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 3);
        if (line == "[bank1]" || line == "[bank0]") {
            SetRamPage(line == "[bank1]" ? 1 : 0);
        } else if (line == "BITLOAD") {
            bitLoad(source);
        } else if (line == "SBIT") {
            sourceBitTest(source);
        } else if (line.starts_with("store ")) {
            const std::string_view operands = line.substr(6);
            const std::size_t comma = operands.find(',');
            const std::string_view constant = operands.substr(0, comma);
            // Only KL picks the low byte; any other constant name stores value. In "store KL,TL"
            // the low byte goes to the register named by TL.
            storeConstant(constant == "KL" ? source.low : source.value,
                          operandText(operands.substr(comma + 1), targetType, target, source));
        } else {
            const std::size_t space = line.find(' ');
            std::string text(line.substr(0, space));
            // Each pass copies the separator at from and then the translated operand after it. For
            // "movf S,W" the passes add " " with the source's register name, then "," with W. A
            // line without a space skips the loop and is emitted as it stands.
            for (std::size_t from = space; from != std::string_view::npos;) {
                const std::size_t comma = line.find(',', from + 1);
                text += line[from] == ' ' ? " " : ",";
                text += operandText(line.substr(from + 1, comma - from - 1), targetType, target, source);
                from = comma;
            }
            ins(text);
        }
    }
}

} // namespace kivolingo
