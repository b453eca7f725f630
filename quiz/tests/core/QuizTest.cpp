/*
 * Plays the quiz logic without a window: a RecordingScreen collects the drawing calls in a log,
 * and a FakeDesktop supplies the number of wave outputs and lists the sounds. The fixture builds
 * the quiz behind a fixed random seed. A test then presses the button, clicks at box coordinates
 * and either ticks single timers to check a step or calls settle to let the pending steps run out.
 * The order is press, settle, answer, settle, because clicks count only once all choices are
 * shown. Two tests play a complete run through playWholeRun, one silent and one with wave files
 * that cannot be found.
 */
#include "quiz/core/Quiz.h"
#include "QuizDriver.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/WaveLength.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TempFolder.h"
#include "quiz/core/Verdict.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>

using namespace kivoask;
using namespace kivoask::testing;

namespace {

class QuizTest : public ::testing::Test {
protected:
    // Everything the quiz may depend on is in place before it is built: the wave outputs, the
    // program folder and the random seed, which makes each run draw the same questions. The
    // closing settle takes the quiz past its first tick, so tests begin with a live button.
    void start(int waveOutputs, const std::filesystem::path& home)
    {
        desktop.setWaveOutputs(waveOutputs);
        folder = std::make_unique<platform::testing::ProgramFolderOverride>(home);
        platform::Random::program().setFixedSeed(84);
        quiz = std::make_unique<Quiz>(screen);
        quiz->FormCreate();
        settle(*quiz);
    }
    void startSilent() { start(0, temp.path()); }

    // Asks one question and answers it; returns the slot asked.
    int askAndAnswer(bool right)
    {
        // This works only while the button asks a question. After 20 questions the next press
        // brings the checkpoint instead, so callers stop at 20. The slot is read before the answer
        // is given.
        quiz->QuestClick();
        settle(*quiz);
        EXPECT_TRUE(quiz->awaitAnswer());
        const int slot = quiz->currentSlot();
        answer(*quiz, right);
        settle(*quiz);
        return slot;
    }

    // The tests that need real wave files take their folder from the environment, so KIVO_BIN_DIR
    // has to be set for them.
    static std::filesystem::path binFolder() { return std::getenv("KIVO_BIN_DIR"); }

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder temp;
    platform::ManualClock clock;
    std::unique_ptr<platform::testing::ProgramFolderOverride> folder;
    RecordingScreen screen;
    // Declared last and so destroyed first: the quiz draws on the screen above and must not
    // outlive it.
    std::unique_ptr<Quiz> quiz;
};

// The whole run as a user plays it: every fourth answer wrong, Y at each checkpoint.
struct RunResult {
    // A set drops repeats, so a slot asked twice leaves it smaller than the count of questions
    // asked.
    std::set<int> slots;
    int asked = 0;
    int expectedRight = 0;
    int checkpoints = 0;
};

// Each turn presses the button and ends in one of three ways: the quiz is over, a checkpoint is
// answered with Y, or a question is answered. Problems are reported with ADD_FAILURE and a break,
// since the ASSERT macros need a function that returns void. The break also keeps a stuck quiz
// from looping for ever.
RunResult playWholeRun(Quiz& quiz)
{
    RunResult run;
    while (!quiz.quizOver()) {
        if (quiz.questCaption().empty()) {
            ADD_FAILURE() << "the button is empty while the quiz goes on";
            break;
        }
        quiz.QuestClick();
        settle(quiz);
        // A press can end the quiz instead of asking something, and then no answer is awaited, so
        // this comes before the check below.
        if (quiz.quizOver()) {
            break;
        }
        if (!quiz.awaitAnswer()) {
            ADD_FAILURE() << "no answer awaited after question " << quiz.askedCount();
            break;
        }
        // A checkpoint awaits an answer just as a question does; only continueAsked tells them
        // apart. The continue keeps checkpoints out of the question count and the slots.
        if (quiz.continueAsked()) {
            ++run.checkpoints;
            quiz.BgMouseDown(kBoxX[1], kBoxY);
            settle(quiz);
            continue;
        }
        ++run.asked;
        run.slots.insert(quiz.currentSlot());
        // Questions 4, 8, 12 and so on are answered wrongly, so after 8 questions expectedRight is
        // 6.
        const bool right = run.asked % 4 != 0;
        run.expectedRight += right ? 1 : 0;
        answer(quiz, right);
        settle(quiz);
    }
    return run;
}

} // namespace

// The first tick has already run inside startSilent, so the test only looks at what it left
// behind.
TEST_F(QuizTest, FirstTickBuildsTheScreenAndCaptionsTheButton)
{
    startSilent();
    EXPECT_TRUE(quiz->firstTickDone());
    EXPECT_FALSE(quiz->timer1().enabled());
    EXPECT_EQ(screen.caption, kQuestCaption);
    EXPECT_TRUE(screen.logged("background"));
    EXPECT_TRUE(screen.logged("sound off"));
    EXPECT_TRUE(screen.logged("flash 3"));
    EXPECT_TRUE(screen.logged("score 0"));
    EXPECT_TRUE(screen.logged("show quest"));
    EXPECT_TRUE(desktop.sounds().empty());
}

TEST_F(QuizTest, AQuestionIsShownThenItsChoicesOneByOne)
{
    startSilent();
    quiz->QuestClick();
    EXPECT_EQ(screen.caption, "");
    EXPECT_TRUE(screen.logged("number 1"));
    const Question q = quiz->question();
    EXPECT_EQ(quiz->questionBoxText(), q.text);
    EXPECT_EQ(q.text.back(), '?');
    // The question stands alone for 1300 ms before the first choice, and the next choice follows
    // after 450 ms.
    EXPECT_EQ(quiz->timer1().interval(), 1300);

    // Clicks before all choices are shown do nothing.
    quiz->BgMouseDown(kBoxX[q.correctAnswer], kBoxY);
    quiz->timer1().tick();
    EXPECT_TRUE(screen.logged("choice 1 " + q.choiceA));
    EXPECT_EQ(quiz->timer1().interval(), 450);
    quiz->BgMouseDown(kBoxX[q.correctAnswer], kBoxY);
    // Both early clicks hit the box of the right answer, so a count still at 0 proves that both
    // were ignored.
    EXPECT_EQ(quiz->rightCount(), 0);
    settle(*quiz);
    EXPECT_TRUE(quiz->awaitAnswer());
    EXPECT_TRUE(screen.logged("choice 2 " + q.choiceB));
}

TEST_F(QuizTest, ARightAnswerRunsTheLampChaseThenShowsTheScore)
{
    startSilent();
    quiz->QuestClick();
    settle(*quiz);
    screen.log.clear();
    answer(*quiz, true);
    EXPECT_EQ(quiz->rightCount(), 1);
    EXPECT_FALSE(screen.logged("score 1")) << "the score waits for the chase";
    int ticks = 0;
    // Ticked by hand instead of with settle, to count the ticks: 13 along the rows and 5 along the
    // columns make 18.
    while (quiz->timer2().enabled()) {
        quiz->timer2().tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_TRUE(screen.logged("score 1"));
    EXPECT_EQ(screen.caption, kQuestCaption);
    // Two points per tick; the first runs along the top row to the right-hand column, the second the other way.
    ASSERT_EQ(screen.lamps.size(), 36u);
    // Frames are numbered from 1, the arrays below from 0.
    const auto frame = static_cast<std::size_t>(quiz->question().correctAnswer - 1);
    const int x1 = std::array{32, 236, 441}[frame];
    const int x2 = std::array{187, 392, 597}[frame];
    EXPECT_EQ(screen.lamps[0], std::make_pair(x1, 382));
    EXPECT_EQ(screen.lamps[1], std::make_pair(x2, 435));
    // Tick 12, counted from 0, is the last one on the rows. In frame 1 the first point has gone
    // from 32 to 32 + 156 = 188 and the second from 187 to 31. The second then climbs five steps
    // of 13, from 435 to 370.
    EXPECT_EQ(screen.lamps[2 * 12], std::make_pair(x1 + 12 * 13, 382));
    EXPECT_EQ(screen.lamps[2 * 12 + 1], std::make_pair(x2 - 12 * 13, 435));
    EXPECT_EQ(screen.lamps.back(), std::make_pair(x2 - 12 * 13, 435 - 5 * 13));

    // A click after the answer does nothing.
    quiz->BgMouseDown(kBoxX[quiz->question().correctAnswer], kBoxY);
    EXPECT_EQ(quiz->rightCount(), 1);
}

TEST_F(QuizTest, AWrongAnswerDarkensTheFrameUntilTheNextQuestion)
{
    startSilent();
    quiz->QuestClick();
    settle(*quiz);
    const Question q = quiz->question();
    // Only boxes 1 and 2 are used because a question may lack its third choice: a right answer of
    // 1 gives box 2, while 2 or 3 gives box 1.
    const int wrongBox = q.correctAnswer == 1 ? 2 : 1;
    quiz->BgMouseDown(kBoxX[wrongBox], kBoxY);
    EXPECT_EQ(quiz->rightCount(), 0);
    EXPECT_TRUE(screen.logged("bnflash " + std::to_string(wrongBox)));
    EXPECT_EQ(screen.caption, kQuestCaption) << "without sound the button comes back at once";
    EXPECT_FALSE(quiz->timer2().enabled());
    screen.log.clear();
    quiz->QuestClick();
    // The log was cleared before the press, so its first entry shows that the darkened frame is
    // restored before anything else of the new question is drawn.
    EXPECT_EQ(screen.log.front(), "flash " + std::to_string(wrongBox));
}

TEST_F(QuizTest, ClicksOutsideTheBoxesOrOnTheMissingThirdDoNothing)
{
    startSilent();
    // Find a two-choice question.
    for (int i = 0; i < 60; ++i) {
        quiz->QuestClick();
        settle(*quiz);
        if (quiz->question().choiceC.empty()) {
            break;
        }
        answer(*quiz, true);
        settle(*quiz);
    }
    ASSERT_TRUE(quiz->question().choiceC.empty());
    const int right = quiz->rightCount();
    // Besides the missing third box, the points lie in the gap between boxes or just past an edge.
    // For box 1, x 40 and y 389 miss by one pixel, as the click at 41, 390 below shows.
    for (const auto& [x, y] :
         {std::pair{kBoxX[3], kBoxY}, {40, kBoxY}, {200, kBoxY}, {kBoxX[1], 389}, {kBoxX[1], 423}, {588, kBoxY}}) {
        quiz->BgMouseDown(x, y);
        EXPECT_TRUE(quiz->awaitAnswer()) << x << "," << y;
    }
    quiz->BgMouseDown(41, 390);
    EXPECT_FALSE(quiz->awaitAnswer());
    // The click chose box 1, so the score grows only if that was the right answer; the search
    // above may already have scored.
    EXPECT_EQ(quiz->rightCount(), right + (quiz->question().correctAnswer == 1 ? 1 : 0));
}

TEST_F(QuizTest, CheckpointWithSoundOffWritesTheVerdictAndAsksToContinue)
{
    startSilent();
    for (int i = 0; i < 20; ++i) {
        // The first 7 of 20 answers are right: 700 / 20 = 35%, which falls in the verdict band
        // from 10 to 49.
        askAndAnswer(i < 7);
    }
    EXPECT_EQ(quiz->rightCount(), 7);
    quiz->QuestClick();
    EXPECT_EQ(quiz->questionBoxText(), "20 Questions completed with a score of  35%.   "
                                       "Good, but a bit more study. OK.     Do you want to continue?");
    // The checkpoint uses the question box but does not count as a question, so the next press
    // asks number 21.
    EXPECT_EQ(quiz->askedCount(), 20);
    EXPECT_TRUE(quiz->continueAsked());
    EXPECT_EQ(quiz->timer1().interval(), 4500);
    EXPECT_EQ(screen.caption, "");
    settle(*quiz);
    EXPECT_TRUE(screen.logged("choice 1 Y"));
    EXPECT_TRUE(screen.logged("choice 2 N"));
    // Y: the chase on frame 1 without scoring, then ready for question 21.
    quiz->BgMouseDown(kBoxX[1], kBoxY);
    EXPECT_TRUE(quiz->timer2().enabled());
    settle(*quiz);
    EXPECT_EQ(quiz->rightCount(), 7);
    EXPECT_EQ(screen.caption, kQuestCaption);
    quiz->QuestClick();
    EXPECT_EQ(quiz->askedCount(), 21);
}

TEST_F(QuizTest, NoToContinueClosesTheWindow)
{
    startSilent();
    for (int i = 0; i < 20; ++i) {
        askAndAnswer(true);
    }
    quiz->QuestClick();
    settle(*quiz);
    // Box 2 holds the N of the checkpoint.
    quiz->BgMouseDown(kBoxX[2], kBoxY);
    EXPECT_TRUE(screen.closed);
}

TEST_F(QuizTest, WholeRunWithSoundOffAsksEveryQuestionButOneOnce)
{
    startSilent();
    const RunResult run = playWholeRun(*quiz);
    EXPECT_EQ(run.asked, kQuestionsPerRun);
    EXPECT_EQ(quiz->askedCount(), kQuestionsPerRun);
    EXPECT_EQ(run.slots.size(), static_cast<std::size_t>(kQuestionsPerRun));
    // Checkpoints come 20 questions apart: a run of 249, for example, passes 12 multiples of 20,
    // the last being 240.
    EXPECT_EQ(run.checkpoints, 12);
    EXPECT_EQ(quiz->rightCount(), run.expectedRight);
    const int percent = CalcPercent(run.expectedRight, kQuestionsPerRun);
    EXPECT_EQ(quiz->questionBoxText(), "You have completed the entire question base. Your overall score was " +
                                           std::to_string(percent) + "%    " + WriteResult(percent));
    EXPECT_EQ(screen.caption, "");
    // The quiz is over: the button does nothing any more.
    quiz->QuestClick();
    EXPECT_EQ(quiz->askedCount(), kQuestionsPerRun);
    for (int slot = 0; slot < kQuestionCount; ++slot) {
        // The quiz's own marks must agree with the slots seen from outside, so a slot that never
        // came up must be unmarked.
        EXPECT_EQ(quiz->asked(slot), run.slots.count(slot) == 1);
    }
}

// A sound that cannot be played must not leave the button dead after a wrong answer: playWholeRun
// reports a failure as soon as the caption is empty while the quiz goes on.
TEST_F(QuizTest, WholeRunWithFailingSoundsStillFinishes)
{
    start(1, temp.path()); // a device, but no wave files
    EXPECT_TRUE(quiz->soundOn());
    const RunResult run = playWholeRun(*quiz);
    EXPECT_EQ(run.asked, kQuestionsPerRun);
    EXPECT_EQ(run.checkpoints, 12);
    EXPECT_EQ(quiz->rightCount(), run.expectedRight);
    // With sound the verdict is spoken, not written.
    const int percent = CalcPercent(run.expectedRight, kQuestionsPerRun);
    EXPECT_EQ(quiz->questionBoxText(), "You have completed the entire question base. Your overall score was " +
                                           std::to_string(percent) + "%    ");
    EXPECT_FALSE(desktop.sounds().empty());
}

TEST_F(QuizTest, SpokenVerdictEndsByTheLengthOfItsSound)
{
    start(1, binFolder());
    for (int i = 0; i < 20; ++i) {
        askAndAnswer(i < 7);
    }
    // Drops the sounds of the first 20 questions, so the count of one below belongs to the verdict
    // alone.
    desktop.clear();
    quiz->QuestClick();
    EXPECT_EQ(quiz->questionBoxText(), "20 Questions completed with a score of  35%.   ");
    ASSERT_EQ(desktop.sounds().size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.sounds()[0]).filename(), "c.wav");
    EXPECT_TRUE(quiz->verdictPlayer().endTimer().enabled());
    // The wait is taken from the wave file itself, so another recording of the verdict changes it
    // too.
    EXPECT_EQ(quiz->verdictPlayer().endTimer().interval(), platform::waveLengthMs(binFolder() / "c.wav").value());
    // The question whether to continue is held back until the end timer ticks; only then does its
    // own sound, g.wav, follow.
    EXPECT_FALSE(quiz->continueAsked());
    quiz->verdictPlayer().endTimer().tick();
    EXPECT_TRUE(quiz->continueAsked());
    EXPECT_EQ(std::filesystem::path(desktop.sounds().back()).filename(), "g.wav");
    EXPECT_TRUE(quiz->timer1().enabled());
}

TEST_F(QuizTest, ButtonIsDeadWhileTheWrongAnswerSoundPlays)
{
    start(1, binFolder());
    quiz->QuestClick();
    settle(*quiz);
    answer(*quiz, false);
    EXPECT_EQ(screen.caption, "");
    EXPECT_EQ(std::filesystem::path(desktop.sounds().back()).filename(), "zap.wav");
    EXPECT_EQ(quiz->wrongAnswerPlayer().endTimer().interval(), 700);
    // This press falls into the 700 ms of the sound and must not ask a question, so the count
    // stays at 1 until the end timer has ticked.
    quiz->QuestClick();
    EXPECT_EQ(quiz->askedCount(), 1);
    quiz->wrongAnswerPlayer().endTimer().tick();
    EXPECT_EQ(screen.caption, kQuestCaption);
    quiz->QuestClick();
    EXPECT_EQ(quiz->askedCount(), 2);
}

TEST_F(QuizTest, SoundsPlayOnlyWhileSoundIsOn)
{
    start(1, binFolder());
    ASSERT_EQ(desktop.sounds().size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.sounds()[0]).filename(), "vg.wav");
    quiz->BgMouseDown(10, 10);
    EXPECT_FALSE(quiz->soundOn());
    EXPECT_EQ(screen.log.back(), "sound off");
    quiz->QuestClick();
    settle(*quiz);
    // Still only the opening sound: a whole question was asked with the sound off and added none.
    EXPECT_EQ(desktop.sounds().size(), 1u);
    // The icon is hit at 10, 10 and again near its far corner at 39, 29; both clicks switch the
    // sound.
    quiz->BgMouseDown(39, 29);
    EXPECT_TRUE(quiz->soundOn());
    answer(*quiz, true);
    EXPECT_EQ(std::filesystem::path(desktop.sounds().back()).filename(), "wa.wav");
}

TEST_F(QuizTest, WithoutAWaveDeviceTheSoundIconDoesNothing)
{
    startSilent();
    EXPECT_FALSE(quiz->soundAvailable());
    screen.log.clear();
    quiz->BgMouseDown(10, 10);
    EXPECT_FALSE(quiz->soundOn());
    // An empty log shows that the icon is not even redrawn.
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(QuizTest, AfterTheWindowWasAwayTheBlankIsRedrawn)
{
    startSilent();
    // The manual clock lets the 500 ms wait pass without real time. It is a member of the fixture,
    // so the global clock is put back before the test object goes away.
    platform::setClock(&clock);
    quiz->ApplicationActivate();
    platform::setClock(nullptr);
    EXPECT_EQ(clock.tickCount(), 500u);
    EXPECT_TRUE(screen.logged("multy"));

    // Two timers take turns. Timer 3 notices that the window is inactive and hands over to timer
    // 4, which does nothing until the window is active again; then it redraws the blank and hands
    // back.
    screen.active = false;
    quiz->timer3().tick();
    EXPECT_FALSE(quiz->timer3().enabled());
    EXPECT_TRUE(quiz->timer4().enabled());
    quiz->timer4().tick();
    EXPECT_FALSE(screen.logged("blank"));
    screen.active = true;
    quiz->timer4().tick();
    EXPECT_TRUE(quiz->timer3().enabled());
    EXPECT_FALSE(quiz->timer4().enabled());
    EXPECT_TRUE(screen.logged("blank"));
}
