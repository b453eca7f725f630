#pragma once

#include "SymbolList.h"

#include <string>

namespace kivolingo {

// A register the debug console reads or writes: a byte at one address, or a word whose high byte sits at another.
struct DebugRegister {
    int address = 0;
    int highAddress = -1;

    bool isWord() const { return highAddress >= 0; }
};

// What the Read data and Write data boxes ask for, or why it is refused; an empty box asks for nothing.
struct DataRequest {
    enum class Outcome { Nothing, Refused, Ready };
    Outcome outcome = Outcome::Nothing;
    std::string error;
    DebugRegister target;
    bool showHex = false;
    bool showBinary = false;
    std::string name; // a read's register as the Data Text shows it: upper case, without "$" or "%"
    int value = 0;    // a write's value
};

// porta, portb, trisa, trisb, the byte and word variables and the Symbol names that stand for them (any case).
bool findDebugRegister(const std::string& name, const SymbolList& symbols, DebugRegister& found);

// "$name" shows the value in hex, "%name" in binary, "name" in decimal.
DataRequest parseReadText(const std::string& text, const SymbolList& symbols);
// "name,value": a decimal value, "$" and 1 to 4 hex digits, or "%" and binary digits.
DataRequest parseWriteText(const std::string& text, const SymbolList& symbols);

// A value read, as the Data Text shows it: decimal, "$" and 2 or 4 hex digits, "%" and 8 or 16 binary digits.
std::string formatReadValue(int value, bool word, bool showHex, bool showBinary);

// The Source Code window's own number helpers, apart from the compiler's of the same names.
namespace console {

// The low byte of value as two upper-case hex digits, after the next byte as two more when digits is 4.
std::string MyIntToHex(int value, int digits);
// 1 to 4 hex digits to their value; an empty text, more than 4 characters or another character give -1.
int ConvertToHex(const std::string& text);

} // namespace console

} // namespace kivolingo
