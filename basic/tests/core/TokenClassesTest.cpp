/*
 * Checks how single tokens of the Basic source are sorted into classes with a type and a value.
 * Tables of spellings run through DecypherExColonAddInsVar, first with an empty symbol list and
 * then with one filled by hand, so reserved names are tested apart from a program's own symbols.
 * Refusals are told by the error string, which the caller passes in and which stays empty when a
 * token is merely not a literal. Baud mode names have a lookup of their own.
 */
#include "basic/core/TokenClasses.h"

#include <gtest/gtest.h>

using namespace kivolingo;

namespace {

TEST(TokenClasses, ReservedVariablesByTheirExactSpellings)
{
    struct Case {
        const char* token;
        int tokenClass;
        int type;
        int value;
    };
    // Values are positions in shared storage. Word n starts at byte 2n, so W19 gives 38 and covers
    // b38 and b39, the last bytes. Port A has five pins, so port B continues at 5 and bpin7 gives
    // 5 + 7 = 12. A leading zero, as in b05, is no variable.
    const Case cases[] = {
        {"B12", 6, 4, 12},
        {"b12", 6, 4, 12},
        {"b0", 6, 4, 0},
        {"b39", 6, 4, 39},
        {"b40", 0, 0, 0},
        {"b", 0, 0, 0},
        {"bx", 0, 0, 0},
        {"bad", 0, 0, 0},
        {"b05", 0, 0, 0},
        {"W19", 6, 5, 38},
        {"w0", 6, 5, 0},
        {"w20", 0, 0, 0},
        {"bit15", 6, 6, 15},
        {"bit0", 6, 6, 0},
        {"bit16", 0, 0, 0},
        {"apin4", 6, 7, 4},
        {"apin5", 0, 0, 0},
        {"bpin7", 6, 7, 12},
        {"bdir0", 6, 8, 5},
        {"adir4", 6, 8, 4},
        {"PortA", 6, 9, 0},
        {"portb", 6, 9, 1},
        {"apins", 6, 10, 0},
        {"bpins", 6, 10, 1},
        {"adirs", 6, 11, 0},
        {"BDIRS", 6, 11, 1},
        {"high", 5, 0, 7},
        {"SetUpSerial", 5, 0, 26},
        {"write", 5, 0, 31},
        {":", 8, 0, 0},
        {",", 9, 0, 0},
        {"$", 11, 0, 0},
        {"%", 11, 0, 0},
        {"@", 11, 0, 0},
        {"\"A\"", 7, 0, 65},
        {"\"ab\"", 10, 0, 0},
        {"65535", 7, 0, 65535},
        {"$00FF", 7, 0, 255},
        {"%1111111111111111", 7, 0, 65535},
    };
    SymbolList symbols;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        std::string error;
        const Classified got = DecypherExColonAddInsVar(c.token, symbols, error);
        EXPECT_EQ(got.tokenClass, c.tokenClass);
        if (c.tokenClass == classReserved) {
            EXPECT_EQ(typeNumber(got.type), c.type);
        }
        // In the other classes the table's value is a filler and is not compared.
        if (c.tokenClass == classReserved || c.tokenClass == classLiteral || c.tokenClass == classKeyword) {
            EXPECT_EQ(got.value, c.value);
        }
    }
}

TEST(TokenClasses, RefusedLiteralsAndStringsSayWhy)
{
    struct Case {
        const char* token;
        const char* error;
    };
    // The last two rows are refused as literals without a message: a lone $ and a plain name are
    // not faulty numbers. 12ab, which starts as a number, does get the range message.
    const Case cases[] = {
        {"$12345", "Number out of range. [$FFFF]"},
        {"$G1", "Expecting hex digit. [0..F]"},
        {"%10102", "Expecting binary digit. [0 or 1]"},
        {"%11111111111111111", "Number out of range. [65535]"},
        {"65536", "Number out of range. [65535]"},
        {"12ab", "Number out of range. [65535]"},
        {"99999999999999999999", "Number out of range. [65535]"},
        {"\"abc", "Unterminated string"},
        {"\"", "Unterminated string"},
        {"\"\"", "Empty string error."},
        {"$", ""},
        {"ab12", ""},
    };
    SymbolList symbols;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        // A fresh string per row keeps one row's message from satisfying the next.
        std::string error;
        const Classified got = DecypherExColonAddInsVar(c.token, symbols, error);
        EXPECT_NE(got.tokenClass, classLiteral);
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_EQ(ConvertNumericalToDecimal("\"ab\"", error), -1);
    EXPECT_EQ(error, "Expecting character. [X]");
    // Cleared so that the final check proves that a lone prefix returns -1 without setting a
    // message.
    error.clear();
    EXPECT_EQ(ConvertNumericalToDecimal("$", error), -1);
    EXPECT_EQ(ConvertNumericalToDecimal("%", error), -1);
    EXPECT_EQ(error, "");
}

TEST(TokenClasses, SymbolsAndLabelsFromTheSymbolList)
{
    SymbolList symbols;
    // Entries come in pairs, a name and then its definition: a for a label, n for a number, v for
    // a variable. In v0712 the type is 07, a pin, and the value 12, the same pin as bpin7.
    for (const char* line : {"loop", "a0", "Led", "v0712", "Limit", "n300", "twice", "a0"}) {
        symbols.add(line);
    }
    std::string error;
    const Classified led = DecypherExColonAddInsVar("LED", symbols, error);
    EXPECT_EQ(led.tokenClass, classSymbolVariable);
    EXPECT_EQ(led.type, OperandKind::Pin);
    EXPECT_EQ(led.value, 12);
    const Classified limit = DecypherExColonAddInsVar("limit", symbols, error);
    EXPECT_EQ(limit.tokenClass, classSymbolConstant);
    EXPECT_EQ(limit.value, 300);
    EXPECT_EQ(DecypherExColonAddInsVar("Loop", symbols, error).tokenClass, classLabel);
    // The result is the index of the name's own line, counted from 0. A name of another kind gives
    // -1, as the next two checks show.
    EXPECT_EQ(symbols.CheckForDefinedAddressLabel("twice"), 6);
    EXPECT_EQ(symbols.CheckForDefinedNumericalLabel("loop"), -1);
    EXPECT_EQ(symbols.CheckForDefinedVariableLabel("limit"), -1);
}

TEST(TokenClasses, BaudModeSymbols)
{
    struct Case {
        const char* token;
        int mode;
    };
    // The mode is a base plus the speed's place in 2400, 1200, 600, 300. The bases are T 0, N 4,
    // OT 8 and ON 12, so OT1200 is 8 + 1 = 9 and ON600 is 12 + 2 = 14.
    const Case cases[] = {{"T2400", 0},  {"t300", 3},   {"N2400", 4},  {"N300", 7}, {"OT1200", 9}, {"ON600", 14},
                          {"ON300", 15}, {"T9600", -1}, {"X2400", -1}, {"N", -1},   {"O2400", -1}, {"", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(GetBaudConstant(c.token), c.mode) << c.token;
    }
}

} // namespace
