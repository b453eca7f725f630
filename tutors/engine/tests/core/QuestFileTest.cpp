/*
 * Checks the reader of the question file, then the shipped file against the tables of the three
 * tutors that use it. A line number in a table is an index, counted from 0, into the vector the
 * reader returns, so the checks come down to ranges, non-empty lines and choices that differ. The
 * tutors' ranges are written out here by hand, so moving lines in the file means changing these
 * numbers along with the tables.
 */
#include "tutors/engine/core/QuestFile.h"
#include "tutors/engine/core/QuestLayout.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

using namespace tutors;

namespace {

std::vector<std::string> shippedFile()
{
    const std::string path = std::string(std::getenv("KIVO_SOURCE_DIR")) + "/tutors/engine/quest.txt";
    const auto lines = QuestFile::load(path);
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function has to return
    // one. After a failure the empty vector makes the caller's size check stop the test.
    EXPECT_TRUE(lines.has_value()) << path;
    return lines.value_or(std::vector<std::string>{});
}

// The tables and blocks are held by reference, so they must outlive the list. Both question bounds
// are inclusive.
struct Tutor {
    const char* name;
    const QuestionTable& table;
    const std::vector<QuestionBlock>& blocks;
    int firstQuestion, lastQuestion;
    std::set<int> extraAnswers; // answer lines beyond the shared 1 .. 115
    int lastSharedAnswer;
};

std::vector<Tutor> tutorsOfTheFile()
{
    return {
        {"KivoPins", pinsQuestions(), pinsBlocks(), 119, 193, {}, 115},
        {"KivoHardware", hardwareQuestions(), hardwareBlocks(), 196, 274, {338}, 103},
        {"KivoAddress", addressQuestions(), addressBlocks(), 277, 333, {335, 336, 337}, 112},
    };
}

} // namespace

TEST(QuestFile, ReadsEveryLineAndDropsCarriageReturns)
{
    // The blank line stays as an empty string: dropping it would shift the number of the lines
    // after it. The last line counts without a newline.
    std::istringstream in("first\r\nsecond\n\nlast");
    const auto lines = QuestFile::read(in);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"first", "second", "", "last"}));
}

TEST(QuestFile, RefusesAFileTooLargeToBeOneAndAMissingFile)
{
    std::istringstream in(std::string(QuestFile::kMaxBytes + 10, 'x'));
    EXPECT_FALSE(QuestFile::read(in));
    EXPECT_FALSE(QuestFile::load("/nonexistent/quest.txt"));
}

TEST(QuestFile, TheShippedFileHoldsEveryLineTheThreeTutorsRead)
{
    const std::vector<std::string> lines = shippedFile();
    // ASSERT, because the question lines below are indexed without a bounds check of their own.
    ASSERT_GE(lines.size(), static_cast<std::size_t>(kQuestFileLines));
    for (const Tutor& tutor : tutorsOfTheFile()) {
        SCOPED_TRACE(tutor.name);
        std::set<int> questionLines;
        for (const QuestionRow& row : tutor.table) {
            SCOPED_TRACE(testing::Message() << "question line " << row.line);
            EXPECT_GE(row.line, tutor.firstQuestion);
            EXPECT_LE(row.line, tutor.lastQuestion);
            EXPECT_FALSE(lines[row.line].empty());
            questionLines.insert(row.line);
            std::vector<int> answers{row.answerA, row.answerB};
            if (row.answerC != -1) {
                answers.push_back(row.answerC);
            }
            // The right answer is a choice number from 1, so a question with two answers cannot
            // name 3.
            EXPECT_LE(row.right, static_cast<int>(answers.size()));
            std::set<std::string> texts;
            for (int answer : answers) {
                const bool shared = answer >= 1 && answer <= tutor.lastSharedAnswer;
                EXPECT_TRUE(shared || tutor.extraAnswers.count(answer)) << "answer line " << answer;
                ASSERT_LT(answer, static_cast<int>(lines.size()));
                EXPECT_FALSE(lines[answer].empty()) << "answer line " << answer;
                texts.insert(lines[answer]);
            }
            // Equal texts fall together in the set: three answers with two alike leave 2 against
            // 3.
            EXPECT_EQ(texts.size(), answers.size()) << "the choices of a question must differ";
        }
        for (const QuestionBlock& block : tutor.blocks) {
            for (int line = block.firstLine; line < block.firstLine + block.count; ++line) {
                EXPECT_TRUE(questionLines.count(line)) << "line " << line << " of a lesson's block has no row";
            }
        }
    }
}

TEST(QuestFile, NoQuestionLineIsAlsoAnAnswer)
{
    std::set<int> questions;
    std::set<int> answers;
    for (const Tutor& tutor : tutorsOfTheFile()) {
        for (const QuestionRow& row : tutor.table) {
            questions.insert(row.line);
            // A missing third answer puts -1 in the set, which no question line equals.
            answers.insert({row.answerA, row.answerB, row.answerC});
        }
    }
    // Compared only after all tutors are gathered, so one tutor's question is also held against
    // another's answers.
    for (int line : questions) {
        EXPECT_FALSE(answers.count(line)) << line;
    }
}
