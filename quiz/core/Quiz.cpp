/*
 * Drives a quiz run as a chain of timer ticks, button presses and clicks, with the current
 * question and score held here and the drawing left to the screen. A press picks a question, timer
 * 1 reveals its choices, and a click on a box is marked; a lamp chase or the wrong-answer sound
 * then gives the button its caption back. An empty caption is what blocks a further press, so a
 * route to the next question has to end by restoring it. Checkpoints reuse the same reveal and
 * click path with Y and N as the choices.
 */
#include "Quiz.h"

#include "Verdict.h"
#include "platform/core/Clock.h"
#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/Random.h"

namespace kivoask {
namespace {

// These values index m_players, so their order must match the constructor's list; the header's
// accessors also use 3 (Wrong) and 5 (Verdict) as plain numbers.
enum Player { NewQuestion, Reveal, Welcome, Wrong, Right, Verdict, ContinueQuestion, Bell };

constexpr int kCheckpointEvery = 20;

struct BoxSpan {
    int left;
    int right; // inclusive
};
constexpr std::array<BoxSpan, 3> kBoxSpans{{{41, 177}, {245, 382}, {452, 587}}};

} // namespace

Quiz::Quiz(QuizScreen& screen)
    : m_screen(screen), m_players{WavePlayer("ppp.wav"), WavePlayer("yes.wav"), WavePlayer("vg.wav"),
                                  WavePlayer("zap.wav"), WavePlayer("wa.wav"),  WavePlayer(),
                                  WavePlayer("g.wav"),   WavePlayer("bell.wav")}
{
    m_timer1.setOnTick([this] { Timer1Timer(); });
    m_timer2.setOnTick([this] { Timer2Timer(); });
    m_timer3.setOnTick([this] { Timer3Timer(); });
    m_timer4.setOnTick([this] { Timer4Timer(); });
    m_timer1.setEnabled(true);
    m_timer3.setEnabled(true);
}

void Quiz::FormCreate()
{
    platform::makeProgramFolderCurrent();
    m_rightCount = 0;
    m_askedCount = 0;
    m_firstTickDone = false;
    m_awaitAnswer = false;
    m_flashToRestore = 0;
    m_quizOver = false;
}

void Quiz::ApplicationActivate()
{
    platform::sleepMs(500);
    m_screen.pasteMultyOutside();
}

void Quiz::Timer1Timer()
{
    if (!m_firstTickDone) {
        firstTick();
    } else {
        revealChoice();
    }
}

void Quiz::firstTick()
{
    m_timer1.setEnabled(false);
    m_firstTickDone = true;
    m_askedFlags.fill(false);
    DrawScreen();
    captionQuest(kQuestCaption);
}

void Quiz::DrawScreen()
{
    m_screen.drawBackground();
    m_soundAvailable = platform::desktop().waveOutputCount() > 0;
    m_soundOn = m_soundAvailable;
    m_screen.drawSoundIcon(m_soundOn);
    showQuestionBox({});
    for (int frame = 1; frame <= 3; ++frame) {
        m_screen.drawFrame(frame, FrameLook::Flash);
    }
    m_screen.drawScore(0);
    m_screen.showQuestButton();
    m_blockCount = 0;
    m_continueAsked = false;
    playIfSoundOn(Welcome);
}

void Quiz::QuestClick()
{
    if (m_questCaption.empty()) {
        return;
    }
    if (m_flashToRestore != 0) {
        m_screen.drawFrame(m_flashToRestore, FrameLook::Flash);
        m_flashToRestore = 0;
    }
    captionQuest({});
    // Runs before m_askedCount goes up, so a checkpoint scores only the questions already
    // answered.
    if (UserComment()) {
        return;
    }
    playIfSoundOn(NewQuestion);
    ++m_askedCount;
    m_screen.drawQuestionNumber(m_askedCount);
    pickQuestion();
    showQuestionBox(m_question.text);
    m_revealCount = 0;
    m_timer1.setInterval(1300);
    m_screen.fillAnswerBoxes();
    m_timer1.setEnabled(true);
}

void Quiz::pickQuestion()
{
    auto& random = platform::Random::program();
    random.seedFromClock();
    int slot = random.below(kQuestionsPerRun);
    // Takes the next free slot after a used one, wrapping from 249 to 0. UserComment ends the run
    // at 249 questions, so at least one of the 250 flags is still clear here and the loop stops.
    while (m_askedFlags[static_cast<std::size_t>(slot)]) {
        slot = (slot + 1) % kQuestionCount;
    }
    m_askedFlags[static_cast<std::size_t>(slot)] = true;
    m_currentSlot = slot;
    m_question = parseQuestionLine(questionBase()[static_cast<std::size_t>(slot)]);
}

void Quiz::revealChoice()
{
    playIfSoundOn(Reveal);
    switch (m_revealCount) {
    case 0:
        m_timer1.setInterval(450);
        m_screen.drawChoice(1, m_question.choiceA);
        break;
    case 1:
        m_screen.drawChoice(2, m_question.choiceB);
        // With no third choice the reveal ends here, and only now do clicks on the boxes count.
        if (m_question.choiceC.empty()) {
            m_timer1.setEnabled(false);
            m_awaitAnswer = true;
        }
        break;
    default:
        m_screen.drawChoice(3, m_question.choiceC);
        m_timer1.setEnabled(false);
        m_awaitAnswer = true;
        break;
    }
    ++m_revealCount;
}

bool Quiz::UserComment()
{
    if (m_askedCount == kQuestionsPerRun) {
        const int percent = CalcPercent(m_rightCount, m_askedCount);
        std::string text = "You have completed the entire question base. Your overall score was " +
                           std::to_string(percent) + "%" + "    ";
        m_quizOver = true;
        if (m_soundOn) {
            SayResult(percent);
        } else {
            text += WriteResult(percent);
        }
        showQuestionBox(text);
        captionQuest({});
        return true;
    }
    // The count goes up on each press that gets here, so presses 1 to 20 ask questions and press
    // 21 becomes the checkpoint. Returning true tells QuestClick to ask nothing.
    if (++m_blockCount != kCheckpointEvery + 1) {
        return false;
    }
    m_blockCount = 0;
    const int percent = CalcPercent(m_rightCount, m_askedCount);
    std::string text = "20 Questions completed with a score of  " + std::to_string(percent) + "%.   ";
    if (m_soundOn) {
        SayResult(percent);
    } else {
        text += WriteResult(percent) + "    Do you want to continue?";
        m_screen.fillAnswerBoxes();
        setUpContinueQuestion();
    }
    showQuestionBox(text);
    captionQuest({});
    return true;
}

void Quiz::SayResult(int percent)
{
    m_players[Verdict].setFileName(verdictWave(percent));
    m_players[Verdict].playThenNotify([this] { MediaPlayer6Notify(); });
}

void Quiz::MediaPlayer6Notify()
{
    m_screen.fillAnswerBoxes();
    // After the last question the verdict stands alone: no Y or N is offered, and the empty
    // caption keeps the button idle.
    if (!m_quizOver) {
        playIfSoundOn(ContinueQuestion);
        setUpContinueQuestion();
    }
}

void Quiz::setUpContinueQuestion()
{
    m_continueAsked = true;
    // Overwrites the last question's choices so that revealChoice and boxAt serve Y and N too; the
    // empty choiceC makes it a two-box question. correctAnswer keeps its old value, which is why
    // answer tests m_continueAsked first.
    m_question.choiceA = "Y";
    m_question.choiceB = "N";
    m_question.choiceC.clear();
    m_revealCount = 0;
    m_timer1.setInterval(4500);
    m_timer1.setEnabled(true);
}

int Quiz::boxAt(int x, int y) const
{
    // The lower edge is exclusive: y 390 to 422 hits. (313, 405) gives box 2, and (520, 405) gives
    // box 3 only when there is a third choice, else 0.
    if (y < 390 || y >= 423) {
        return 0;
    }
    for (std::size_t i = 0; i < kBoxSpans.size(); ++i) {
        if (x >= kBoxSpans[i].left && x <= kBoxSpans[i].right) {
            const int box = static_cast<int>(i) + 1;
            return box == 3 && m_question.choiceC.empty() ? 0 : box;
        }
    }
    return 0;
}

void Quiz::BgMouseDown(int x, int y)
{
    if (y < 30 && x < 40 && m_soundAvailable) {
        m_soundOn = !m_soundOn;
        m_screen.drawSoundIcon(m_soundOn);
    }
    if (!m_awaitAnswer) {
        return;
    }
    if (const int box = boxAt(x, y); box != 0) {
        // Cleared before marking, so a second click on the same question is not counted.
        m_awaitAnswer = false;
        answer(box);
    }
}

void Quiz::answer(int box)
{
    if (m_continueAsked) {
        m_continueAsked = false;
        if (box == 1) {
            startLampChase(1);
            playIfSoundOn(Bell);
        } else {
            m_screen.closeWindow();
        }
        return;
    }
    if (box == m_question.correctAnswer) {
        ++m_rightCount;
        playIfSoundOn(Right);
        startLampChase(box);
        return;
    }
    // With sound on, the caption returns when the sound ends, so the next question cannot start
    // over it; muted, it returns at once.
    if (m_soundOn) {
        m_players[Wrong].playThenNotify([this] { MediaPlayer4Notify(); });
    } else {
        captionQuest(kQuestCaption);
    }
    m_screen.drawFrame(box, FrameLook::WrongAnswer);
    m_flashToRestore = box;
}

void Quiz::MediaPlayer4Notify()
{
    captionQuest(kQuestCaption);
}

void Quiz::startLampChase(int frame)
{
    m_chase.start(frame);
    m_timer2.setEnabled(true);
}

void Quiz::Timer2Timer()
{
    const bool last = m_chase.tick([this](int x, int y) { m_screen.lightLamp(x, y); });
    if (last) {
        m_screen.drawScore(m_rightCount);
        m_timer2.setEnabled(false);
        captionQuest(kQuestCaption);
    }
}

void Quiz::Timer3Timer()
{
    // Timers 3 and 4 take turns: this one waits for the window to lose focus, timer 4 for its
    // return, so pasteBlank runs once per return.
    if (!m_screen.isActiveWindow()) {
        m_timer3.setEnabled(false);
        m_timer4.setEnabled(true);
    }
}

void Quiz::Timer4Timer()
{
    if (m_screen.isActiveWindow()) {
        m_timer3.setEnabled(true);
        m_timer4.setEnabled(false);
        m_screen.pasteBlank();
    }
}

void Quiz::playIfSoundOn(int player)
{
    if (m_soundOn) {
        m_players[static_cast<std::size_t>(player)].play();
    }
}

void Quiz::showQuestionBox(const std::string& text)
{
    m_questionBoxText = text;
    m_screen.drawQuestionBox(text);
}

void Quiz::captionQuest(const std::string& caption)
{
    m_questCaption = caption;
    m_screen.setQuestCaption(caption);
}

} // namespace kivoask
