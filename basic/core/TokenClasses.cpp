/*
 * Decides what one token of the source means to the compiler. DecypherExColonAddInsVar tries the
 * possible readings in a fixed order and the first match wins, so a symbol the program defines
 * hides a keyword or reserved variable of the same name. The helpers answer -1 for "not one of
 * mine", which lets the next reading have its turn. The literal readers also fill compileError
 * when a token has the form of a literal but a bad value. Names are compared in lower case, while
 * literals are read from the token as typed.
 */
#include "TokenClasses.h"

#include "Lexer.h"
#include "NumberText.h"
#include "TextRules.h"

#include <cstdlib>

namespace kivolingo {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digit after `prefix` when the name is exactly prefix + one digit within 0..highest, else -1.
int singleDigitAfter(const std::string& name, const std::string& prefix, int highest)
{
    // The exact length check makes the last character the one right after the prefix, and keeps
    // "bit12" from passing as "bit" plus a digit.
    if (name.size() != prefix.size() + 1 || name.compare(0, prefix.size(), prefix) != 0) {
        return -1;
    }
    const char digit = name.back();
    return isDigit(digit) && digit - '0' <= highest ? digit - '0' : -1;
}

// b0..b39 and w0..w19: one digit, or two digits whose first is within 1..highestTens.
int registerNumber(const std::string& name, char letter, int highestTens)
{
    if (name.empty() || name[0] != letter) {
        return -1;
    }
    if (name.size() == 2 && isDigit(name[1])) {
        return name[1] - '0';
    }
    // A leading zero is refused, so "b07" gives -1 while "b7" gives 7. With highestTens 3, "b27"
    // gives 2 * 10 + 7 = 27 and "b40" gives -1.
    if (name.size() == 3 && name[1] >= '1' && name[1] - '0' <= highestTens && isDigit(name[2])) {
        return (name[1] - '0') * 10 + name[2] - '0';
    }
    return -1;
}

// Covers bit0 to bit15 in two tries. "bit12" is too long for the first, then matches the prefix
// "bit1" with digit 2 and gives 10 + 2 = 12; "bit16" fails both because 6 is above 5.
int bitNumber(const std::string& name)
{
    const int single = singleDigitAfter(name, "bit", 9);
    if (single >= 0) {
        return single;
    }
    const int teen = singleDigitAfter(name, "bit1", 5);
    return teen >= 0 ? 10 + teen : -1;
}

// Reads the digits after the "$", so "1F" gives 1 * 16 + 15 = 31. Empty input gives -1 without a
// message; the other refusals set one.
int hexLiteral(const std::string& digits, std::string& compileError)
{
    if (digits.empty()) {
        return -1;
    }
    // Four digits keep the value within 65535. Leading zeros count towards the limit too, so
    // "00001" is refused.
    if (digits.size() > 4) {
        compileError = "Number out of range. [$FFFF]";
        return -1;
    }
    int value = 0;
    for (char c : digits) {
        const int digit = HexToDec(c);
        if (digit < 0) {
            compileError = "Expecting hex digit. [0..F]";
            return -1;
        }
        value = value * 16 + digit;
    }
    return value;
}

// Same contract as hexLiteral, with at most 16 digits. The length is tested before the digits, so
// an overlong text with a wrong character gets the range message.
int binaryLiteral(const std::string& digits, std::string& compileError)
{
    if (digits.empty()) {
        return -1;
    }
    if (digits.size() > 16) {
        compileError = "Number out of range. [65535]";
        return -1;
    }
    if (digits.find_first_not_of("01") != std::string::npos) {
        compileError = "Expecting binary digit. [0 or 1]";
        return -1;
    }
    return std::atoi(BinaryToDec(digits).c_str());
}

// Accepts 0 to 65535 and tells two kinds of failure apart: a token that starts with a digit was
// meant as a number and gets a message, while other text gives a plain -1 because it may still be
// a separator or an unknown name.
int decimalLiteral(const std::string& token, std::string& compileError)
{
    long value = 0;
    bool allDigits = !token.empty();
    for (char c : token) {
        if (!isDigit(c)) {
            allDigits = false;
            break;
        }
        value = value * 10 + (c - '0');
        // Stopping at the first value past the limit keeps the sum small however long the token
        // is, so it can't overflow.
        if (value > 65535) {
            allDigits = false;
            break;
        }
    }
    if (allDigits) {
        return static_cast<int>(value);
    }
    if (startsWithDigit(token)) {
        compileError = "Number out of range. [65535]";
    }
    return -1;
}

} // namespace

// The result is an index into kKeywords, whose order matches the Keyword enum: "goto" gives 6,
// which is kwGoto. Adding or moving a keyword means changing both lists alike. The argument must
// already be in lower case.
int CheckForInstructionLabel(const std::string& lowerToken)
{
    for (std::size_t i = 0; i < kKeywords.size(); ++i) {
        if (lowerCase(kKeywords[i]) == lowerToken) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Writes `type` only when a name matches, so the caller's value survives a -1. Expects a
// lower-case name.
int ReturnReservedVariableValue(const std::string& lowerToken, OperandKind& type)
{
    // A numbered family of names: `number` extracts the digit part or gives -1, and the result is
    // that number * scale + offset.
    struct Family {
        int (*number)(const std::string&);
        OperandKind type;
        int scale;
        int offset;
    };
    // Words have scale 2 because each covers two bytes: w3 gives 6, the number of its low byte.
    // The B pins and directions start at 5, after the A side's 0 to 4, so bpin2 gives 2 + 5 = 7.
    static const Family families[] = {
        {[](const std::string& n) { return registerNumber(n, 'b', 3); }, OperandKind::Byte, 1, 0},
        {[](const std::string& n) { return registerNumber(n, 'w', 1); }, OperandKind::Word, 2, 0},
        {bitNumber, OperandKind::Bit, 1, 0},
        {[](const std::string& n) { return singleDigitAfter(n, "apin", 4); }, OperandKind::Pin, 1, 0},
        {[](const std::string& n) { return singleDigitAfter(n, "bpin", 7); }, OperandKind::Pin, 1, 5},
        {[](const std::string& n) { return singleDigitAfter(n, "adir", 4); }, OperandKind::DirectionBit, 1, 0},
        {[](const std::string& n) { return singleDigitAfter(n, "bdir", 7); }, OperandKind::DirectionBit, 1, 5},
    };
    for (const Family& family : families) {
        const int number = family.number(lowerToken);
        if (number >= 0) {
            type = family.type;
            return number * family.scale + family.offset;
        }
    }
    // Names that stand for a whole port rather than a numbered part; the value is 0 for the A side
    // and 1 for the B side.
    struct Whole {
        const char* name;
        OperandKind type;
        int value;
    };
    static const Whole wholes[] = {{"porta", OperandKind::Port, 0},       {"portb", OperandKind::Port, 1},
                                   {"apins", OperandKind::Pins, 0},       {"bpins", OperandKind::Pins, 1},
                                   {"adirs", OperandKind::Directions, 0}, {"bdirs", OperandKind::Directions, 1}};
    for (const Whole& whole : wholes) {
        if (lowerToken == whole.name) {
            type = whole.type;
            return whole.value;
        }
    }
    return -1;
}

// The first character picks the reader: "$" hex, "%" binary, a quote a character, anything else
// decimal. A result of -1 comes with a message only if the token had the form of a literal.
int ConvertNumericalToDecimal(const std::string& token, std::string& compileError)
{
    if (token.empty()) {
        return -1;
    }
    if (token[0] == '$') {
        return hexLiteral(token.substr(1), compileError);
    }
    if (token[0] == '%') {
        return binaryLiteral(token.substr(1), compileError);
    }
    if (token[0] == '"') {
        if (token.size() == 3 && token[2] == '"') {
            // The cast keeps bytes from 80h up positive; as a negative char they would look like
            // the -1 of a failure.
            return static_cast<unsigned char>(token[1]);
        }
        compileError = "Expecting character. [X]";
        return -1;
    }
    return decimalLiteral(token, compileError);
}

// Maps a mode prefix and a rate to 0..15, or -1. Each prefix owns four numbers in the order of
// `rates`: "N1200" gives 4 + 1 = 5 and "OT300" gives 8 + 3 = 11. The rate must match in full, so
// trailing characters are refused.
int GetBaudConstant(const std::string& token)
{
    const std::string lower = lowerCase(token);
    int base = -1;
    std::size_t rateAt = 1;
    if (lower.rfind("ot", 0) == 0) {
        base = 8;
        rateAt = 2;
    } else if (lower.rfind("on", 0) == 0) {
        base = 12;
        rateAt = 2;
    } else if (lower.rfind("n", 0) == 0) {
        base = 4;
    } else if (lower.rfind("t", 0) == 0) {
        base = 0;
    }
    if (base < 0) {
        return -1;
    }
    const std::string rate = lower.substr(rateAt);
    const char* rates[] = {"2400", "1200", "600", "300"};
    for (int i = 0; i < 4; ++i) {
        if (rate == rates[i]) {
            return base + i;
        }
    }
    return -1;
}

// A refusal comes back as classUnknown with compileError set, and a token that fits nothing as
// classUnknown without a new message. compileError is not cleared here, so it should be empty on
// entry for that difference to show.
Classified DecypherExColonAddInsVar(const std::string& token, const SymbolList& symbols, std::string& compileError)
{
    Classified result;
    if (token == "$" || token == "%" || token == "@") {
        result.tokenClass = classRadixAlone;
        return result;
    }
    if (!token.empty() && token[0] == '"') {
        // The size test is needed for a lone quote, whose first and last character are the same
        // one.
        if (token.size() < 2 || token.back() != '"') {
            compileError = "Unterminated string";
            return result;
        }
        result.stringText = token.substr(1, token.size() - 2);
        if (result.stringText.empty()) {
            compileError = "Empty string error.";
            return result;
        }
        // Only two or more characters make a string. A single one, such as "A" in quotes, falls
        // through to the literal reader below and becomes the constant 65, with stringText still
        // set.
        if (result.stringText.size() >= 2) {
            result.tokenClass = classString;
            return result;
        }
    }
    if (token == ":") {
        result.tokenClass = classColon;
        return result;
    }
    const std::string lower = lowerCase(token);
    if (const int at = symbols.CheckForDefinedNumericalLabel(lower); at >= 0) {
        result.tokenClass = classSymbolConstant;
        // The number starts after the first character of the value line, hence the + 1.
        result.value = std::atoi(symbols.valueLine(at).c_str() + 1);
        return result;
    }
    if (const int at = symbols.CheckForDefinedVariableLabel(lower); at >= 0) {
        const std::string& value = symbols.valueLine(at);
        result.tokenClass = classSymbolVariable;
        // A variable's value line holds its kind in characters 1 and 2 and its value from
        // character 3 on. With "0412" after the first character, the kind is 4 (Byte) and the
        // value 12.
        result.type = static_cast<OperandKind>(std::atoi(value.substr(1, 2).c_str()));
        result.value = std::atoi(value.c_str() + 3);
        return result;
    }
    if (symbols.CheckForDefinedAddressLabel(lower) >= 0) {
        result.tokenClass = classLabel;
        return result;
    }
    if (const int keyword = CheckForInstructionLabel(lower); keyword >= 0) {
        result.tokenClass = classKeyword;
        result.value = keyword;
        return result;
    }
    if (const int value = ReturnReservedVariableValue(lower, result.type); value >= 0) {
        result.tokenClass = classReserved;
        result.value = value;
        return result;
    }
    // Takes the token as typed, not `lower`, so that a quoted "A" stays 65 instead of turning into
    // 97.
    if (const int value = ConvertNumericalToDecimal(token, compileError); value >= 0) {
        result.tokenClass = classLiteral;
        result.value = value;
        return result;
    }
    if (token.size() == 1 && ScanForSeperatorOperator(token[0])) {
        result.tokenClass = classSeparator;
    }
    return result;
}

} // namespace kivolingo
