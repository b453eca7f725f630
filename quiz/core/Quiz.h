#pragma once

#include "LampChase.h"
#include "QuestionBase.h"
#include "QuestionLine.h"
#include "QuizScreen.h"
#include "WavePlayer.h"
#include "platform/core/Timer.h"

#include <array>
#include <string>

namespace kivoask {

inline constexpr const char* kQuestCaption = "Press here to get a question";
inline constexpr int kQuestionsPerRun = 249;

// The quiz window's state and behaviour: the first tick builds the screen, each press of the button asks a question
// from the base in random order, its choices are revealed by a timer, a click on a box is marked, and every 20
// questions a checkpoint gives the score with a verdict and asks whether to go on.
class Quiz {
public:
    explicit Quiz(QuizScreen& screen);

    // The handlers the window forwards.
    void FormCreate();
    void ApplicationActivate();
    void QuestClick();
    void BgMouseDown(int x, int y);

    platform::Timer& timer1() { return m_timer1; }
    platform::Timer& timer2() { return m_timer2; }
    platform::Timer& timer3() { return m_timer3; }
    platform::Timer& timer4() { return m_timer4; }
    WavePlayer& wrongAnswerPlayer() { return m_players[3]; }
    WavePlayer& verdictPlayer() { return m_players[5]; }

    bool firstTickDone() const { return m_firstTickDone; }
    int askedCount() const { return m_askedCount; }
    int rightCount() const { return m_rightCount; }
    bool asked(int slot) const { return m_askedFlags.at(static_cast<std::size_t>(slot)); }
    int currentSlot() const { return m_currentSlot; }
    const Question& question() const { return m_question; }
    bool awaitAnswer() const { return m_awaitAnswer; }
    bool continueAsked() const { return m_continueAsked; }
    bool quizOver() const { return m_quizOver; }
    bool soundAvailable() const { return m_soundAvailable; }
    bool soundOn() const { return m_soundOn; }
    const std::string& questCaption() const { return m_questCaption; }
    const std::string& questionBoxText() const { return m_questionBoxText; }

private:
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    void Timer4Timer();
    void MediaPlayer4Notify();
    void MediaPlayer6Notify();

    void firstTick();
    void DrawScreen();
    void revealChoice();
    bool UserComment();
    void SayResult(int percent);
    void pickQuestion();
    void setUpContinueQuestion();
    void answer(int box);
    void startLampChase(int frame);
    void playIfSoundOn(int player);
    void showQuestionBox(const std::string& text);
    void captionQuest(const std::string& caption);
    int boxAt(int x, int y) const;

    QuizScreen& m_screen;
    platform::Timer m_timer1{50};
    platform::Timer m_timer2{90};
    platform::Timer m_timer3{250};
    platform::Timer m_timer4{200};
    // MediaPlayer1 .. MediaPlayer8.
    std::array<WavePlayer, 8> m_players;
    LampChase m_chase;

    bool m_firstTickDone = false;
    std::array<bool, kQuestionCount> m_askedFlags{};
    int m_askedCount = 0;
    int m_rightCount = 0;
    int m_blockCount = 0;
    int m_currentSlot = -1;
    Question m_question;
    int m_revealCount = 0;
    bool m_awaitAnswer = false;
    bool m_continueAsked = false;
    bool m_quizOver = false;
    int m_flashToRestore = 0;
    bool m_soundAvailable = false;
    bool m_soundOn = false;
    std::string m_questCaption;
    std::string m_questionBoxText;
};

} // namespace kivoask
