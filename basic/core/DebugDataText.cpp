/*
 * Turns the text of the read and write boxes into a checked register and value, and a value read
 * back into display text. Both parsers start from a request that asks for nothing, return at the
 * first failed check with its message, and mark the request Ready only once the checks have
 * passed. They share one register lookup, which tries the fixed port names before the program's
 * own variables. Nothing is remembered between calls, so the symbols passed in must belong to the
 * program being debugged.
 */
#include "DebugDataText.h"

#include "NumberText.h"
#include "TextRules.h"
#include "TokenClasses.h"

#include <cstdio>

namespace kivolingo {
namespace {

// The header template puts B0 at this same address, so the two have to change together.
constexpr int kFirstVariable = 0x0C;
constexpr int kLargestValue = 0xFFFF;

struct NamedRegister {
    const char* name;
    int address;
};
constexpr NamedRegister kPorts[] = {{"porta", 0x05}, {"portb", 0x06}, {"trisa", 0x85}, {"trisb", 0x86}};

// A decimal value, as the platform's conversion reads it, or -1.
int decimalValue(const std::string& text)
{
    // Six characters leave room for "+65535" and cap the result at 999999, so the sum below cannot
    // overflow; the caller checks the range.
    if (text.empty() || text.size() > 6) {
        return -1;
    }
    std::size_t at = text[0] == '+' ? 1 : 0;
    if (at == text.size()) {
        return -1;
    }
    int value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return -1;
        }
        value = value * 10 + (text[at] - '0');
    }
    return value;
}

// Binary digits to their value; "%" alone is 0, and more than 16 digits can only be out of range.
int binaryValue(const std::string& digits)
{
    int value = 0;
    for (const char c : digits) {
        if (c != '0' && c != '1') {
            return -1;
        }
        value = value * 2 + (c - '0');
        // Stopping here keeps a long text from overflowing the int. The test is on the value and
        // not the length, so leading zeros are accepted.
        if (value > kLargestValue) {
            return kLargestValue + 1;
        }
    }
    return value;
}

// The first character picks the base: "$1F" gives 31, "%101" gives 5 and "12" gives 12. Malformed
// text gives -1, which the caller refuses together with values above 0xFFFF.
int writeValue(const std::string& text)
{
    if (text[0] == '$') {
        return console::ConvertToHex(text.substr(1));
    }
    if (text[0] == '%') {
        return binaryValue(text.substr(1));
    }
    return decimalValue(text);
}

DataRequest refused(const char* message)
{
    DataRequest request;
    request.outcome = DataRequest::Outcome::Refused;
    request.error = message;
    return request;
}

} // namespace

bool findDebugRegister(const std::string& name, const SymbolList& symbols, DebugRegister& found)
{
    const std::string lower = lowerCase(name);
    for (const NamedRegister& port : kPorts) {
        if (lower == port.name) {
            found = {port.address, -1};
            return true;
        }
    }
    std::string ignored;
    const Classified c = DecypherExColonAddInsVar(lower, symbols, ignored);
    if (!c.isVariable() || (c.type != OperandKind::Byte && c.type != OperandKind::Word)) {
        return false;
    }
    // A word's high byte follows its low byte: a value of 2 gives 0x0E and 0x0F, the addresses the
    // header gives W1L and W1H.
    const int address = kFirstVariable + c.value;
    found = {address, c.type == OperandKind::Word ? address + 1 : -1};
    return true;
}

DataRequest parseReadText(const std::string& text, const SymbolList& symbols)
{
    DataRequest request;
    if (text.empty()) {
        return request;
    }
    std::string name = lowerCase(text);
    request.showHex = name[0] == '$';
    request.showBinary = name[0] == '%';
    if (request.showHex || request.showBinary) {
        name.erase(0, 1);
    }
    if (!findDebugRegister(name, symbols, request.target)) {
        return refused("Incorrect read parameter.");
    }
    request.outcome = DataRequest::Outcome::Ready;
    // The prefix is already gone here, so "$portb" sets showHex and is shown as "PORTB".
    request.name = upperCase(name);
    return request;
}

DataRequest parseWriteText(const std::string& text, const SymbolList& symbols)
{
    if (text.empty()) {
        return {};
    }
    const std::size_t comma = text.find(',');
    // Text is needed on both sides of the first comma, which also guarantees writeValue a first
    // character to look at. Blanks are not skipped: "b0, 5" fails as a decimal value.
    if (comma == std::string::npos || comma == 0 || comma + 1 == text.size()) {
        return refused("Write Data syntax error.");
    }
    // The value is checked before the register, so when both are wrong the syntax message is the
    // one reported.
    const int value = writeValue(text.substr(comma + 1));
    if (value < 0 || value > kLargestValue) {
        return refused("Write Data syntax error.");
    }
    DataRequest request;
    if (!findDebugRegister(text.substr(0, comma), symbols, request.target)) {
        return refused("Incorrect write parameter.");
    }
    // Only a word has room for more than a byte: a port or TRIS register would silently get the low byte.
    if (!request.target.isWord() && value > 0xFF) {
        return refused("Variable out of range.");
    }
    request.outcome = DataRequest::Outcome::Ready;
    request.value = value;
    return request;
}

std::string formatReadValue(int value, bool word, bool showHex, bool showBinary)
{
    // Hex wins if both flags are set. The width follows the register and not the value: 10 becomes
    // "$0A" for a byte and "$000A" for a word.
    if (showHex) {
        return "$" + console::MyIntToHex(value, word ? 4 : 2);
    }
    if (showBinary) {
        return "%" + DecToBinary(value, word ? 16 : 8);
    }
    return std::to_string(value);
}

namespace console {

std::string MyIntToHex(int value, int digits)
{
    char text[8];
    if (digits == 4) {
        std::snprintf(text, sizeof text, "%02X%02X", (value >> 8) & 0xFF, value & 0xFF);
    } else {
        std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    }
    return text;
}

int ConvertToHex(const std::string& text)
{
    // Four digits reach 0xFFFF at most, so the result always fits a word.
    if (text.empty() || text.size() > 4) {
        return -1;
    }
    int value = 0;
    for (const char c : text) {
        const int digit = HexToDec(c);
        if (digit < 0) {
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

} // namespace console

} // namespace kivolingo
