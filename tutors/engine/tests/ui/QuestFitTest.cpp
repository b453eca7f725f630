#include "tutors/engine/core/QuestFile.h"
#include "tutors/engine/core/QuestLayout.h"
#include "tutors/engine/ui/QtTextPainter.h"

#include <QFontMetrics>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tutors;

// On the blackboard a question is word-wrapped into 487 x 70 pixels and an answer is one line from x 140 to the
// board's inner edge at 560, both in 12-point bold type.
TEST(QuestFit, EveryQuestionFitsItsBoxAndEveryAnswerItsLine)
{
    const std::string path = std::string(std::getenv("KIVO_SOURCE_DIR")) + "/tutors/engine/quest.txt";
    const auto lines = QuestFile::load(path);
    ASSERT_TRUE(lines);
    const QFontMetrics metrics(QtTextPainter::fontFor({12, true, 0, {}}));
    for (const QuestionTable* table : {&hardwareQuestions(), &addressQuestions(), &pinsQuestions()}) {
        for (const QuestionRow& row : *table) {
            const QString question = QString::fromStdString(lines->at(row.line));
            const QRect needed = metrics.boundingRect(QRect(0, 0, 487, 1000), Qt::TextWordWrap, question);
            EXPECT_LE(needed.height(), 70) << row.line << ": " << question.toStdString();
            for (int answer : {row.answerA, row.answerB, row.answerC}) {
                if (answer != -1) {
                    const QString text = QString::fromStdString(lines->at(answer));
                    EXPECT_LE(metrics.horizontalAdvance(text), 560 - 140) << answer << ": " << text.toStdString();
                }
            }
        }
    }
}
