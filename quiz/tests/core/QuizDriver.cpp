/*
 * Lets tests play the quiz without waiting: settle ticks the enabled timers by hand, and answer
 * clicks a box as a user would.
 */
#include "QuizDriver.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kivoask::testing {

bool RecordingScreen::logged(const std::string& entry) const
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

void settle(Quiz& quiz)
{
    // The bound turns a timer that never stops into a test failure instead of a hang.
    for (int guard = 0; guard < 1000; ++guard) {
        if (quiz.timer2().enabled()) {
            quiz.timer2().tick();
        } else if (quiz.wrongAnswerPlayer().endTimer().enabled()) {
            quiz.wrongAnswerPlayer().endTimer().tick();
        } else if (quiz.verdictPlayer().endTimer().enabled()) {
            quiz.verdictPlayer().endTimer().tick();
        } else if (quiz.timer1().enabled()) {
            quiz.timer1().tick();
        } else {
            return;
        }
    }
    FAIL() << "the quiz never settled";
}

void answer(Quiz& quiz, bool right)
{
    const Question& q = quiz.question();
    const int choices = q.choiceC.empty() ? 2 : 3;
    // A wrong pick is the next box, wrapping round: with three choices 3 gives 1, with two choices
    // 1 gives 2.
    const int box = right ? q.correctAnswer : q.correctAnswer % choices + 1;
    quiz.BgMouseDown(kBoxX[box], kBoxY);
}

} // namespace kivoask::testing
