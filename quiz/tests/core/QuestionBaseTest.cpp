/*
 * Checks the built-in question table as data: each line's format, the totals of choices and
 * answers, some lines by slot, and that no question or choice is repeated. The format test reads
 * the raw lines, while the totals and repeat tests go through parseQuestionLine and so judge what
 * the quiz would show.
 */
#include "quiz/core/QuestionBase.h"
#include "quiz/core/QuestionLine.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>

using namespace kivoask;

namespace {

// The line format, strictly: a question without "(", then two or three choices of 1..20 characters without ";"
// or ")", separated by "; ", closed by ")" and the right choice's number, nothing after it.
const std::regex kLineFormat(R"(([^(]+)\(([^;)]{1,20}); ([^;)]{1,20})(?:; ([^;)]{1,20}))?\)([123]))");

struct Counts {
    int twoChoice = 0;
    int threeChoice = 0;
    std::map<int, int> byAnswer;
};

} // namespace

TEST(QuestionBase, EveryLineKeepsTheFormat)
{
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        // A named string, because match keeps iterators into it and the checks below read them.
        const std::string line(questionBase()[static_cast<std::size_t>(slot)]);
        SCOPED_TRACE("slot " + std::to_string(slot) + ": " + line);
        std::smatch match;
        // Groups 4 and 5 are read below, so a line that fails to match ends the test here.
        ASSERT_TRUE(std::regex_match(line, match, kLineFormat));
        EXPECT_LE(line.size(), 200u);
        EXPECT_EQ(line.find('?'), std::string::npos) << "the quiz adds the question mark";
        // Group 4 is the optional third choice; for "(Yes; No)1" it stays unmatched and group 5
        // holds 1.
        const bool twoChoice = !match[4].matched;
        if (twoChoice) {
            EXPECT_NE(match[5], "3") << "a two-choice line cannot have choice 3 right";
        }
    }
}

TEST(QuestionBase, HasThePlannedMixOfChoicesAndAnswers)
{
    Counts counts;
    for (const std::string_view line : questionBase()) {
        const Question question = parseQuestionLine(line);
        (question.choiceC.empty() ? counts.twoChoice : counts.threeChoice)++;
        counts.byAnswer[question.correctAnswer]++;
    }
    // Both splits cover the whole table: 98 + 152 = 250 and 98 + 107 + 45 = 250. A changed
    // question that shifts either split needs new numbers here.
    EXPECT_EQ(counts.twoChoice, 98);
    EXPECT_EQ(counts.threeChoice, 152);
    EXPECT_EQ(counts.byAnswer[1], 98);
    EXPECT_EQ(counts.byAnswer[2], 107);
    EXPECT_EQ(counts.byAnswer[3], 45);
    // A line without a valid answer would add key 0 and make this 4.
    EXPECT_EQ(counts.byAnswer.size(), 3u);
}

TEST(QuestionBase, FixedSlotsHoldTheirLines)
{
    const std::map<int, std::string_view> fixed{
        {0, "How many ports are on the 84(1; 2; 3)2"},
        {1, "How many bits are available on PortA(5; 8; 13)1"},
        {2, "To reset the processor, MCLR must be(Hi; Lo; Open)2"},
        {7, "If the PC = 01FFh, what is the value of PCL(FFh; 01h; 1Fh)1"},
        {8, "How does the PC get a value from the stack after a RETLW instruction(popped; pushed)1"},
        {12, "What happens to the PCLATH after the stack is Popped(Nothing; = PC value; = PC value + 1)1"},
        {236, "What is the maximum number a RAM location can hold(FEh; 3FFh;  255)3"},
        {249, "Can we have Stack problems if we keep pulling addresses from it(Yes; No)1"},
    };
    for (const auto& [slot, line] : fixed) {
        EXPECT_EQ(questionBase()[static_cast<std::size_t>(slot)], line) << "slot " << slot;
    }
}

TEST(QuestionBase, NoQuestionIsAskedTwice)
{
    std::set<std::string> seen;
    for (const std::string_view line : questionBase()) {
        const Question question = parseQuestionLine(line);
        // insert reports false for a text already in the set; choices are ignored, so one question
        // with two sets of choices also fails.
        EXPECT_TRUE(seen.insert(question.text).second) << "asked twice: " << question.text;
    }
}

TEST(QuestionBase, ChoicesOfALineDiffer)
{
    for (const std::string_view line : questionBase()) {
        const Question q = parseQuestionLine(line);
        EXPECT_NE(q.choiceA, q.choiceB) << line;
        if (!q.choiceC.empty()) {
            EXPECT_NE(q.choiceA, q.choiceC) << line;
            EXPECT_NE(q.choiceB, q.choiceC) << line;
        }
    }
}
