#pragma once

#include <string>
#include <vector>

namespace kivolingo {

// Cuts one editor line into tokens: words, numbers, strings (with their quotes) and separator characters. Every
// line that holds a statement ends with two ":" tokens, so the parser meets an end of statement at every line end.
struct LexedLine {
    bool ok = true;
    std::string error; // "Missmatched text quotes." when refused
    std::vector<std::string> tokens;
};

LexedLine ParseLine(const std::string& lineText);

bool ScanForSeperatorOperator(char c);

// Counts the quotes that directly follow the quote at `position` (0-based) and moves `position` onto the last
// quote of the run.
int CountFollowingQuotes(const std::string& text, std::size_t& position);

// The code of the assignment operator that starts at tokens[index] (2 "+" .. 13 "^/"), or -1. A two-token
// operator leaves `index` on its second token.
int ScanForMathOperator(const std::vector<std::string>& tokens, std::size_t& index);

} // namespace kivolingo
