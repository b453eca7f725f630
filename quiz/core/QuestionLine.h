#pragma once

#include <string>
#include <string_view>

namespace kivoask {

constexpr std::size_t kChoiceWidth = 20;

struct Question {
    std::string text; // with its question mark
    std::string choiceA;
    std::string choiceB;
    std::string choiceC; // empty for a two-choice question
    int correctAnswer = 0;
};

// Reads "text(a; b; c)n" or "text(a; b)n" as the quiz shows it: each choice cut to its first 20 characters.
Question parseQuestionLine(std::string_view line);

} // namespace kivoask
