/*
 * Checks how one BASIC source line is cut into tokens and how the scanning helpers read characters
 * and tokens. ParseLine returns the tokens with an ok flag and an error text. CountFollowingQuotes
 * and ScanForMathOperator take their position by reference and move it over what they consumed, so
 * the tests check the position as well as the result.
 */
#include "basic/core/Lexer.h"

#include <gtest/gtest.h>

using namespace kivolingo;

namespace {

using Tokens = std::vector<std::string>;

TEST(Lexer, SplitsLinesIntoTokensEndedByTwoColons)
{
    struct Case {
        std::string line;
        Tokens tokens;
    };
    // A line with any token gets two closing colons; blank and comment lines give no tokens at
    // all. A written colon comes back as two when something follows it, even a remark, so "b0 = 3
    // : rem" ends in four, but as one at the end of the line, so "loop:" ends in three. Strings
    // keep their quotes, spaces and commas, and operators such as ** stay separate characters.
    const Case cases[] = {
        {"high portb 1", {"high", "portb", "1", ":", ":"}},
        {"loop: b0 = b0 + 1", {"loop", ":", ":", "b0", "=", "b0", "+", "1", ":", ":"}},
        {"for b2 = 1 to 10 ' count", {"for", "b2", "=", "1", "to", "10", ":", ":"}},
        {"rem anything at all", {}},
        {"", {}},
        {"   \t  ", {}},
        {"REM", {}},
        {"remark", {"remark", ":", ":"}},
        {"b0 = 3 : rem set", {"b0", "=", "3", ":", ":", ":", ":"}},
        {"b0 = 3 : rem", {"b0", "=", "3", ":", ":", ":", ":"}},
        {"high\tportb 1", {"high", "portb", "1", ":", ":"}},
        {"serout (\"a\tb\")", {"serout", "(", "\"a\tb\"", ")", ":", ":"}},
        {"serout (\"a, b\")", {"serout", "(", "\"a, b\"", ")", ":", ":"}},
        {"serout (\"abc", {"serout", "(", "\"abc", ":", ":"}},
        {"loop:", {"loop", ":", ":", ":"}},
        {"b0 = b1 ** b2 // 3", {"b0", "=", "b1", "*", "*", "b2", "/", "/", "3", ":", ":"}},
        {"if b0<>1 then x", {"if", "b0", "<", ">", "1", "then", "x", ":", ":"}},
        {"a#&|^b", {"a", "#", "&", "|", "^", "b", ":", ":"}},
        {"x=$1F+%101;!._", {"x", "=", "$1F", "+", "%101;!._", ":", ":"}},
        // Three quotes open a string holding one quote; three inside close it with one more.
        {"\"\"\"a\"\"\" b", {"\"\"a\"\"", "b", ":", ":"}},
        {"serout (\"a\"\"\"b\")", {"serout", "(", "\"a\"b\"", ")", ":", ":"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LexedLine lexed = ParseLine(c.line);
        EXPECT_TRUE(lexed.ok) << lexed.error;
        EXPECT_EQ(lexed.tokens, c.tokens);
    }
}

TEST(Lexer, RefusesARunOfExactlyTwoQuotes)
{
    // One quote opens or closes a string and three include a quote character, so a run of two has
    // no meaning, be it at the start of a string, inside one or as the whole line.
    for (const char* line : {"serout (\"\")", "x = \"a\"\" b\"", "\"\""}) {
        SCOPED_TRACE(line);
        const LexedLine lexed = ParseLine(line);
        EXPECT_FALSE(lexed.ok);
        EXPECT_EQ(lexed.error, "Missmatched text quotes.");
    }
}

TEST(Lexer, KnowsItsEighteenSeparators)
{
    int count = 0;
    // Counting up to 255 also covers the characters that are negative where char is signed.
    for (int c = 1; c < 256; ++c) {
        count += ScanForSeperatorOperator(static_cast<char>(c)) ? 1 : 0;
    }
    EXPECT_EQ(count, 18);
    // These stay inside a word, which keeps $1F and %101 whole. The tab is not among the eighteen
    // although it does split tokens.
    for (char c : std::string(".$%!;_\tA0")) {
        EXPECT_FALSE(ScanForSeperatorOperator(c)) << c;
    }
}

TEST(Lexer, CountsTheQuotesThatFollow)
{
    // The position is that of the first quote, which is not counted: two more follow, and the
    // position ends on the last of them, at 3.
    std::size_t position = 1;
    EXPECT_EQ(CountFollowingQuotes("a\"\"\"b", position), 2);
    EXPECT_EQ(position, 3u);
    position = 0;
    EXPECT_EQ(CountFollowingQuotes("\"b", position), 0);
    EXPECT_EQ(position, 0u);
}

TEST(Lexer, ScansAssignmentOperators)
{
    struct Case {
        Tokens tokens;
        int code;
        std::size_t indexAfter;
    };
    // A two-character operator arrives as two tokens, so the index moves to the second, and the
    // caller finds it on the operator's last token. A pair that forms no operator, such as & &,
    // reads as its first character alone. With no operator the code is -1 and the index stays.
    const Case cases[] = {
        {{"+", "b1"}, 2, 0},  {{"-", "b1"}, 3, 0},       {{"*", "b1"}, 4, 0},  {{"*", "*", "b2"}, 5, 1},
        {{"/", "b1"}, 6, 0},  {{"/", "/", "b1"}, 7, 1},  {{"&", "b1"}, 8, 0},  {{"&", "/", "b1"}, 9, 1},
        {{"|", "b1"}, 10, 0}, {{"|", "/", "b1"}, 11, 1}, {{"^", "b1"}, 12, 0}, {{"^", "/", "b1"}, 13, 1},
        {{"&", "&"}, 8, 0},   {{"*", "/"}, 4, 0},        {{"b1", ":"}, -1, 0}, {{":", ":"}, -1, 0},
        {{"=", "1"}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens[0] + " " + c.tokens[1]);
        std::size_t index = 0;
        EXPECT_EQ(ScanForMathOperator(c.tokens, index), c.code);
        EXPECT_EQ(index, c.indexAfter);
    }
}

} // namespace
