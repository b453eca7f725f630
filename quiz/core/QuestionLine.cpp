#include "QuestionLine.h"

namespace kivoask {
namespace {

// The characters from pos up to the first of the stop characters (or the end); pos moves onto the stop.
std::string_view takeUntil(std::string_view line, std::size_t& pos, std::string_view stops)
{
    const std::size_t start = std::min(pos, line.size());
    const std::size_t end = std::min(line.find_first_of(stops, start), line.size());
    pos = end;
    return line.substr(start, end - start);
}

std::string choice(std::string_view text)
{
    return std::string(text.substr(0, kChoiceWidth));
}

} // namespace

Question parseQuestionLine(std::string_view line)
{
    Question question;
    std::size_t pos = 0;
    question.text = std::string(takeUntil(line, pos, "(")) + "?";
    ++pos;
    question.choiceA = choice(takeUntil(line, pos, ";"));
    pos += 2; // the ";" and the blank after it
    question.choiceB = choice(takeUntil(line, pos, ";)"));
    if (pos < line.size() && line[pos] == ';') {
        pos += 2;
        question.choiceC = choice(takeUntil(line, pos, ")"));
    }
    ++pos;
    if (pos < line.size() && line[pos] >= '1' && line[pos] <= '3') {
        question.correctAnswer = line[pos] - '0';
    }
    return question;
}

} // namespace kivoask
