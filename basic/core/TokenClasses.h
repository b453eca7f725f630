#pragma once

#include "SymbolList.h"

#include <array>
#include <string>

namespace kivolingo {

// The language's keywords, numbered as the parser and the statement headers number them.
inline constexpr std::array<const char*, 32> kKeywords = {
    "Branch", "Button", "DebugMode",   "End",      "For",    "Gosub",  "Goto",   "High",
    "If",     "Input",  "Let",         "Lookdown", "Lookup", "Low",    "Next",   "Output",
    "Pause",  "Pulsin", "Pulsout",     "Pwm",      "Random", "Read",   "Return", "Reverse",
    "Serin",  "Serout", "SetUpSerial", "Sleep",    "Sound",  "Symbol", "Toggle", "Write"};

enum Keyword {
    kwBranch,
    kwButton,
    kwDebugMode,
    kwEnd,
    kwFor,
    kwGosub,
    kwGoto,
    kwHigh,
    kwIf,
    kwInput,
    kwLet,
    kwLookdown,
    kwLookup,
    kwLow,
    kwNext,
    kwOutput,
    kwPause,
    kwPulsin,
    kwPulsout,
    kwPwm,
    kwRandom,
    kwRead,
    kwReturn,
    kwReverse,
    kwSerin,
    kwSerout,
    kwSetUpSerial,
    kwSleep,
    kwSound,
    kwSymbol,
    kwToggle,
    kwWrite
};

// What an operand group of the statement list holds, numbered as its type line ("4  def_vbyte").
enum class OperandKind {
    ConstantByte = 2,
    ConstantWord = 3,
    Byte = 4,
    Word = 5,
    Bit = 6,
    Pin = 7,
    DirectionBit = 8,
    Port = 9,
    Pins = 10,
    Directions = 11,
};

// The number of the kind's type line.
constexpr int typeNumber(OperandKind kind)
{
    return static_cast<int>(kind);
}

// A bit, pin or direction bit: one bit of a register, read as 0 or 1.
constexpr bool isBitLike(OperandKind kind)
{
    return kind == OperandKind::Bit || kind == OperandKind::Pin || kind == OperandKind::DirectionBit;
}

enum TokenClass {
    classUnknown = 0,
    classSymbolConstant = 1,
    classSymbolVariable = 2,
    classLabel = 3,
    classKeyword = 5,
    classReserved = 6,
    classLiteral = 7,
    classColon = 8,
    classSeparator = 9,
    classString = 10,
    classRadixAlone = 11,
};

struct Classified {
    int tokenClass = classUnknown;
    int value = 0;          // TokenValue
    OperandKind type{};     // TokenType of a variable
    std::string stringText; // the text between the quotes of a string

    bool isConstant() const { return tokenClass == classSymbolConstant || tokenClass == classLiteral; }
    bool isVariable() const { return tokenClass == classSymbolVariable || tokenClass == classReserved; }
    bool isByteOrWord() const { return isVariable() && (type == OperandKind::Byte || type == OperandKind::Word); }
};

// Classifies one token; a refusal of its own (a bad literal or string) is left in `compileError`.
Classified DecypherExColonAddInsVar(const std::string& token, const SymbolList& symbols, std::string& compileError);

int CheckForInstructionLabel(const std::string& lowerToken);
// The value of a reserved variable name (a word's is the number of its low byte) with its type, or -1.
int ReturnReservedVariableValue(const std::string& lowerToken, OperandKind& type);
int ConvertNumericalToDecimal(const std::string& token, std::string& compileError);
int GetBaudConstant(const std::string& token);

} // namespace kivolingo
