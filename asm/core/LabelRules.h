#pragma once

#include <string>

namespace kivoasm {

// Whether an assembler accepts the text as a symbol: letters, digits and '_', not starting with a digit.
bool isAssemblerSymbol(const std::string& label);
// The message shown when a label breaks that rule.
std::string badSymbolMessage(const std::string& label);

// An instruction, directive, operator or other word of the assembler's own, in any case.
bool isReservedWord(const std::string& label);
// "NAME is a predefined label and cannot be used"
std::string reservedWordMessage(const std::string& label);

} // namespace kivoasm
