#pragma once

#include <optional>
#include <vector>

namespace tutors {

// Which quest.txt line is a question, which lines hold its answers and which answer is right (1 A, 2 B, 3 C).
struct QuestionRow {
    int line;
    int answerA;
    int answerB;
    int answerC; // -1: a two-answer question
    int right;
};

using QuestionTable = std::vector<QuestionRow>;

std::optional<QuestionRow> findQuestion(const QuestionTable& table, int line);

} // namespace tutors
