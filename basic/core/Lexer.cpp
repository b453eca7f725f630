/*
 * Splits a line of source text into the tokens the parser reads, and recognises operators in the
 * resulting list. ParseLine first turns tabs into blanks and sets aside empty and comment lines,
 * then walks the characters, collecting a word until a separator ends it. Quotes switch to a
 * string state in which other separators are ordinary text. ScanForMathOperator works later on the
 * finished tokens, joining two single-character tokens where they form one operator.
 */
#include "Lexer.h"

#include "TextRules.h"

#include <string_view>

namespace kivolingo {
namespace {

// The tab is not in this list, which is why tabs are replaced before the line is split.
constexpr std::string_view kSeparators = " \"'#&()*+,-/:<=>^|";
constexpr const char* kMismatchedQuotes = "Missmatched text quotes.";

// Tabs outside strings act as blanks; inside a string they are part of its text.
std::string tabsToBlanks(const std::string& text)
{
    std::string result = text;
    bool inString = false;
    for (char& c : result) {
        if (c == '"') {
            inString = !inString;
        } else if (c == '\t' && !inString) {
            c = ' ';
        }
    }
    return result;
}

bool isComment(const std::string& line)
{
    return lowerCase(line.substr(0, line.find(' '))) == "rem";
}

} // namespace

bool ScanForSeperatorOperator(char c)
{
    return kSeparators.find(c) != std::string_view::npos;
}

int CountFollowingQuotes(const std::string& text, std::size_t& position)
{
    int count = 0;
    while (position + 1 < text.size() && text[position + 1] == '"') {
        ++position;
        ++count;
    }
    return count;
}

LexedLine ParseLine(const std::string& lineText)
{
    LexedLine result;
    const std::string line = trimmed(tabsToBlanks(lineText));
    // Such a line succeeds with no tokens at all, not even the closing ":" pair.
    if (line.empty() || isComment(line)) {
        return result;
    }
    auto& tokens = result.tokens;
    std::string word;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!ScanForSeperatorOperator(c) || (inString && c != '"')) {
            word += c;
            continue;
        }
        if (c == '"') {
            const int run = CountFollowingQuotes(line, i) + 1;
            // Exactly two quotes in a row are refused wherever they stand, so an empty string
            // cannot be written.
            if (run == 2) {
                result.ok = false;
                result.error = kMismatchedQuotes;
                return result;
            }
            if (!inString) {
                if (!word.empty()) {
                    tokens.push_back(word);
                }
                // A longer opening run holds the opening quote and run - 2 quotes of text: three
                // quotes start the word with two.
                word.assign(run == 1 ? 1 : run - 1, '"');
                inString = true;
                continue;
            }
            if (run > 2) {
                word.append(run - 2, '"');
                // Inside a string, a run of three or more adds run - 2 quotes to the text and
                // closes the string only before a separator or the line end. So "a"""b" stays one
                // string holding a"b, while "a""" ends after a".
                const bool runEndsWord = i + 1 >= line.size() || ScanForSeperatorOperator(line[i + 1]);
                if (!runEndsWord) {
                    continue;
                }
            }
            tokens.push_back(word + '"');
            word.clear();
            inString = false;
            continue;
        }
        const bool remark = lowerCase(word) == "rem";
        if (!word.empty() && !remark) {
            tokens.push_back(word);
        }
        word.clear();
        if (c != ' ' && c != '\'') {
            tokens.emplace_back(1, c);
            // A colon between statements becomes the same pair that closes a line: a:b gives a, :,
            // :, b, :, :. A colon at the very end adds one token before the closing pair.
            if (c == ':' && i + 1 < line.size()) {
                tokens.emplace_back(1, c);
            }
        }
        if (c == '\'' || remark) {
            break;
        }
    }
    // A "rem" that ends the line starts a comment with nothing in it.
    if (!word.empty() && (inString || lowerCase(word) != "rem")) {
        // A string still open at the line end is passed on without a closing quote, and ok stays
        // true.
        tokens.push_back(word);
    }
    tokens.emplace_back(":");
    tokens.emplace_back(":");
    return result;
}

int ScanForMathOperator(const std::vector<std::string>& tokens, std::size_t& index)
{
    const std::string& token = tokens[index];
    if (token.size() != 1) {
        return -1;
    }
    const char c = token[0];
    if (c == '+') {
        return 2;
    }
    if (c == '-') {
        return 3;
    }
    const std::string_view doubled = "*/&|^";
    const auto position = doubled.find(c);
    if (position == std::string_view::npos) {
        return -1;
    }
    // Each operator takes two codes, the even one for the single form: * is 4 and ** is 5, / is 6
    // and // is 7, & is 8 and &/ is 9.
    const int single = 4 + 2 * static_cast<int>(position);
    const char second = c == '*' ? '*' : '/';
    // Blanks leave no token, so "* *" is also taken as "**".
    if (index + 1 < tokens.size() && tokens[index + 1] == std::string(1, second)) {
        ++index;
        return single + 1;
    }
    return single;
}

} // namespace kivolingo
