/*
 * Checks parseQuestionLine on well-formed lines, comparing all five fields, and on broken ones,
 * where correctAnswer must stay 0.
 */
#include "quiz/core/QuestionLine.h"

#include <gtest/gtest.h>

using namespace kivoask;

TEST(QuestionLine, ReadsTwoAndThreeChoices)
{
    struct Case {
        const char* line;
        const char* text;
        const char* a;
        const char* b;
        const char* c;
        int correct;
    };
    const Case cases[] = {
        {"How many ports are on the 84(1; 2; 3)2", "How many ports are on the 84?", "1", "2", "3", 2},
        {"Can we have Stack problems if we keep pulling addresses from it(Yes; No)1",
         "Can we have Stack problems if we keep pulling addresses from it?", "Yes", "No", "", 1},
        // The blank after the separator's blank belongs to the choice.
        {"What is the maximum number a RAM location can hold(FEh; 3FFh;  255)3",
         "What is the maximum number a RAM location can hold?", "FEh", "3FFh", " 255", 3},
        {"What happens to the PCLATH after the stack is Popped(Nothing; = PC value; = PC value + 1)1",
         "What happens to the PCLATH after the stack is Popped?", "Nothing", "= PC value", "= PC value + 1", 1},
        // A choice keeps only its first 20 characters.
        {"Q(123456789012345678901234; b)2", "Q?", "12345678901234567890", "b", "", 2},
    };
    for (const Case& t : cases) {
        // Names the failing line in the output, as the checks below are shared by all cases.
        SCOPED_TRACE(t.line);
        const Question q = parseQuestionLine(t.line);
        EXPECT_EQ(q.text, t.text);
        EXPECT_EQ(q.choiceA, t.a);
        EXPECT_EQ(q.choiceB, t.b);
        EXPECT_EQ(q.choiceC, t.c);
        EXPECT_EQ(q.correctAnswer, t.correct);
    }
}

TEST(QuestionLine, ABrokenLineGivesNoRightAnswerAndNoCrash)
{
    // Each line ends early or lacks a digit 1 to 3 after the ")". With "Q(a;" the parser steps to
    // position 5 of a 4-character line, and takeUntil pulls that back to the end, so choice B is
    // empty.
    for (const char* line : {"", "(", "no choices at all", "Q(a", "Q(a; b", "Q(a; b)", "Q(a; b)x", "Q(a;"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(parseQuestionLine(line).correctAnswer, 0);
    }
}
