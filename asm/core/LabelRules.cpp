/*
 * Judges label texts by two separate rules, the spelling of a symbol and the list of words already
 * taken, and builds the message for each. Neither check calls the other, so a caller that wants
 * both has to make both: "goto" is a well-formed symbol and still reserved.
 */
#include "LabelRules.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kivoasm {
namespace {

// The instruction words and, since the .asm file goes to gpasm, its directives, operators and register words.
constexpr std::string_view kReservedWords[] = {
    "F",      "W",        "ADDWF",    "ANDWF",      "CLRF",      "CLRW",      "COMF",      "DECF",      "DECFSZ",
    "INCF",   "INCFSZ",   "IORWF",    "MOVF",       "MOVWF",     "NOP",       "RLF",       "RRF",       "SUBWF",
    "SWAPF",  "XORWF",    "BCF",      "BSF",        "BTFSS",     "BTFSC",     "ADDLW",     "ANDLW",     "CALL",
    "CLRWDT", "GOTO",     "IORLW",    "MOVLW",      "RETFIE",    "RETLW",     "RETURN",    "SLEEP",     "SUBLW",
    "XORLW",  "OPTION",   "TRIS",     "ACCESS_OVR", "BANKISEL",  "BANKSEL",   "CBLOCK",    "CODE",      "CODE_PACK",
    "CONFIG", "CONSTANT", "DA",       "DATA",       "DB",        "DE",        "DT",        "DW",        "ELIF",
    "ELSE",   "END",      "ENDC",     "ENDIF",      "ENDM",      "ENDW",      "EQU",       "ERROR",     "ERRORLEVEL",
    "EXITM",  "EXPAND",   "EXTERN",   "FILL",       "GLOBAL",    "HIGH",      "IDATA",     "IDATA_ACS", "IF",
    "IFDEF",  "IFNDEF",   "INCLUDE",  "LIST",       "LOCAL",     "LOW",       "MACRO",     "MESSG",     "NOEXPAND",
    "NOLIST", "ORG",      "PAGE",     "PAGESEL",    "PAGESELW",  "PROCESSOR", "RADIX",     "RES",       "SET",
    "SPACE",  "SUBTITLE", "TITLE",    "UDATA",      "UDATA_ACS", "UDATA_OVR", "UDATA_SHR", "UPPER",     "VARIABLE",
    "WHILE",  "__BADRAM", "__CONFIG", "__FUSES",    "__IDLOCS",  "__MAXRAM",  "__MAXROM",
};

} // namespace

// The label is upper-cased and compared as a whole, so "Goto" is refused while "GOTO1" passes.
// Words added to the list must be in upper case, or they will never match.
bool isReservedWord(const std::string& label)
{
    std::string word = label;
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::toupper(c); });
    return std::find(std::begin(kReservedWords), std::end(kReservedWords), word) != std::end(kReservedWords);
}

std::string reservedWordMessage(const std::string& label)
{
    return label + " is a predefined label and cannot be used";
}

// "_a1" passes; "1a", "a-b" and an empty text do not.
bool isAssemblerSymbol(const std::string& label)
{
    if (label.empty() || std::isdigit(static_cast<unsigned char>(label[0]))) {
        return false;
    }
    for (char c : label) {
        const auto u = static_cast<unsigned char>(c);
        // Codes above 127 are refused before std::isalnum is asked, because its answer for them
        // depends on the locale.
        if (u > 127 || !(std::isalnum(u) || c == '_')) {
            return false;
        }
    }
    return true;
}

std::string badSymbolMessage(const std::string& label)
{
    return label + " is not a valid label. Use letters, digits and _ only, and do not begin with a digit.";
}

} // namespace kivoasm
