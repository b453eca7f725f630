#pragma once

#include "LessonState.h"
#include "QuestionTable.h"

#include <string>
#include <vector>

namespace tutors {

class LessonEngine;

// Question mode: the chosen lesson's questions from quest.txt on a drawn blackboard, marked, scored, and
// applauded after a perfect score when sound is on.
class QuestionMode {
public:
    static constexpr const char* kFileName = "quest.txt";

    explicit QuestionMode(LessonEngine& engine) : m_engine(engine) {}

    QuestionState& state() { return m_state; }
    const QuestionState& state() const { return m_state; }
    const std::vector<std::string>& questionList() const { return m_questionList; }
    bool panelShown() const { return m_state.QuizMode; }

    void QuestionsSBClick();
    void QuestionAnswer(int answer);
    void QASBClick() { QuestionAnswer(1); }
    void QBSBClick() { QuestionAnswer(2); }
    void QCSBClick();
    void NextQClick();
    void QExitSBClick();
    void ApplauseNotify();

    void DrawBlackBoard();
    bool DrawQuestion(); // false: the file does not fit the table, and question mode has ended
    void DrawScore(bool final);

private:
    void teacher(const char* picture);

    LessonEngine& m_engine;
    QuestionState m_state;
    std::vector<std::string> m_questionList;
};

} // namespace tutors
