/*
 * Answers what the pad and the code grid need to know about an instruction by looking it up in the
 * shared instruction set, so nothing is stored twice.
 */
#include "InstructionTable.h"

#include "lib/pic/InstructionSet.h"

#include <cctype>

namespace kivoasm {

std::string mnemonicOf(const InstructionForm& form)
{
    std::string text = kivosim::mnemonic(form.instruction);
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string patternOf(const InstructionForm& form)
{
    return kivosim::formOf(form.instruction).pattern;
}

OperandKind operandKindOf(const InstructionForm& form)
{
    // The three file forms give the same kind; a bit number or destination has to be recognised by
    // other means, such as isBitInstruction.
    switch (kivosim::formOf(form.instruction).operands) {
    case kivosim::OperandForm::File:
    case kivosim::OperandForm::FileDest:
    case kivosim::OperandForm::FileBit:
        return OperandKind::File;
    case kivosim::OperandForm::Literal:
        return OperandKind::Literal;
    case kivosim::OperandForm::Address:
        return OperandKind::Address;
    case kivosim::OperandForm::None:
        break;
    }
    return OperandKind::None;
}

} // namespace kivoasm
