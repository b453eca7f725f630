/*
 * Drives question mode through its button handlers, from the Questions click through answers and
 * Next to the score and Exit, and checks state, text, sounds, pictures and messages. The fixture
 * sets up one lesson with questions and one without, and writes a quest.txt into a temporary
 * folder that takes the place of the program's folder. A lesson is chosen with ListBoxChange
 * before the Questions click, and after that Next needs an answer first. Tests of a short, changed
 * or absent file alter it before the click that reads it.
 */
#include "EngineFixture.h"

#include "tutors/engine/core/QuestLayout.h"

#include "platform/testing/Contrast.h"
#include "platform/testing/TempFolder.h"

#include <fstream>

using namespace tutors;
using namespace tutors::testing;

namespace {

// A lesson with three questions from line 5: two with three answers, one with two.
class QuestionModeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        TutorSettings settings = withScript(m_script);
        // The 3 and 5 are the number of questions and the line of the first; the second lesson has
        // none. The rows point at m_script, which is therefore a member and not a local.
        settings.lessons = {{"Asked", "Asked", 100, 3, 5, &m_script}, {"Silent", "Silent", 100, 0, 0, &m_script}};
        // Each row holds the question's line, its answer lines A, B and C, with -1 for no C, and
        // the number of the right answer from 1. The right answers are thus 2, 1 and 3.
        settings.questions = {{5, 1, 2, 3, 2}, {6, 1, 2, -1, 1}, {7, 3, 2, 1, 3}};
        make(settings, true);
        writeFile(8);
    }

    void writeFile(int lines)
    {
        std::ofstream out(m_folder.file("quest.txt"));
        for (int i = 0; i < lines; ++i) {
            // Lines count from 0, so 8 lines give answers 0 to 4 and questions 5 to 7.
            out << (i < 5 ? "answer " : "question ") << i << "\n";
        }
    }

    QuestionMode& quiz() { return m_engine->questions(); }
    QuestionState& quizState() { return m_engine->questions().state(); }

    Script m_script = Script().waits({0});
    platform::testing::TempFolder m_folder;
    // Built from m_folder's path, so m_folder has to be declared before it.
    platform::testing::ProgramFolderOverride m_home{m_folder.path()};
};

} // namespace

TEST_F(QuestionModeTest, EnteringShowsTheFirstQuestionAndItsAnswers)
{
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    EXPECT_TRUE(quizState().QuizMode);
    EXPECT_TRUE(quizState().AwaitAnswer);
    EXPECT_TRUE(m_text.wrote("question 5"));
    EXPECT_TRUE(m_text.wrote("answer 1"));
    EXPECT_TRUE(m_text.wrote("C"));
    // Each answer's letter reads on the black screen: a contrast of at least 4.5 to 1.
    for (const auto& written : m_text.written()) {
        if (written.text == "A" || written.text == "B" || written.text == "C") {
            EXPECT_GE(platform::testing::contrastRatio(written.style.colour, platform::colours::Black), 4.5)
                << written.text;
        }
    }
    EXPECT_EQ(m_sound.playCount("NextSound"), 1);
    m_engine->startSBClick();
    EXPECT_TRUE(state().LessonIdle) << "Start is ignored in question mode";
}

TEST_F(QuestionModeTest, AnswersAreMarkedOnceAndNextNeedsAnAnswer)
{
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    quiz().NextQClick();
    EXPECT_EQ(quizState().QuestionIndex, 0) << "Next without an answer does nothing";
    quiz().QBSBClick();
    // A second answer to the same question changes nothing: B was right, and the wrong count stays
    // 0 after A.
    quiz().QASBClick();
    EXPECT_EQ(quizState().RightCount, 1);
    EXPECT_EQ(quizState().WrongCount, 0);
    EXPECT_EQ(m_sound.playCount("correct"), 1);
    quiz().NextQClick();
    m_text.clear();
    // A two-answer question shows no C and ignores its button.
    EXPECT_EQ(quizState().AnswerLineC, -1);
    quiz().QCSBClick();
    EXPECT_TRUE(quizState().AwaitAnswer);
    quiz().QBSBClick();
    EXPECT_EQ(quizState().WrongCount, 1);
    EXPECT_EQ(m_sound.playCount("Argh"), 1);
}

TEST_F(QuestionModeTest, TheScoreIsAWholePercentRoundedDown)
{
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    // Against the right answers 2, 1 and 3 this gets two of three, 66.67 percent, shown as 66.
    for (int answer : {2, 1, 1}) {
        quiz().QuestionAnswer(answer);
        quiz().NextQClick();
    }
    EXPECT_TRUE(m_text.wrote("You scored 66%"));
    EXPECT_EQ(m_pictures.requested().back(), "teach4");
    EXPECT_EQ(state().TeacherBlink, -1);
}

TEST_F(QuestionModeTest, APerfectScoreApplaudsOnlyWithSoundOn)
{
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        state().SoundOn = sound;
        m_engine->ListBoxChange(0);
        quiz().QuestionsSBClick();
        for (int answer : {2, 1, 3}) {
            quiz().QuestionAnswer(answer);
            quiz().NextQClick();
        }
        EXPECT_TRUE(m_text.wrote("You scored 100%"));
        EXPECT_EQ(m_pictures.requested().back(), "teach1") << "a pleased teacher, with sound or without";
        // -1 means that the teacher is not blinking; with sound the blink starts at 0 and the
        // clock runs to drive it.
        EXPECT_EQ(state().TeacherBlink, sound ? 0 : -1);
        EXPECT_EQ(m_engine->clock().enabled(), sound);
        if (sound) {
            EXPECT_EQ(m_engine->clock().interval(), 300);
            // Three ticks from 0 leave the blink at 1, so it is not a plain count of ticks.
            ticks(3);
            EXPECT_EQ(state().TeacherBlink, 1);
            // The end of the applause stops the clock, and Exit then puts the blink and the
            // interval back.
            m_sound.finish("Applause");
            EXPECT_FALSE(m_engine->clock().enabled());
        }
        quiz().QExitSBClick();
        EXPECT_FALSE(quizState().QuizMode);
        EXPECT_EQ(state().TeacherBlink, -1);
        EXPECT_EQ(m_engine->clock().interval(), 100);
    }
}

TEST_F(QuestionModeTest, NoQuestionsOrNoFileAreSaidAndNothingElseHappens)
{
    m_engine->ListBoxChange(1);
    quiz().QuestionsSBClick();
    EXPECT_EQ(m_desktop.lastMessage(), "There are no questions for this module.");
    EXPECT_FALSE(quizState().QuizMode);
    // Removed after the engine is built, so the Questions click itself has to find the file gone.
    std::filesystem::remove(m_folder.file("quest.txt"));
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    EXPECT_EQ(m_desktop.lastMessage(), "The questions data file cannot be found.");
    EXPECT_FALSE(quizState().QuizMode);
}

TEST_F(QuestionModeTest, AFileTooShortEndsQuestionModeWithItsMessage)
{
    writeFile(6);
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    quiz().QASBClick();
    quiz().NextQClick();
    EXPECT_EQ(m_desktop.lastMessage(),
              "There is a problem with the questions text file.\nThis tutorial cannot proceed.");
    EXPECT_FALSE(quizState().QuizMode);
    EXPECT_FALSE(quizState().AwaitAnswer);
}

TEST_F(QuestionModeTest, AnAnswerLinePastTheFilesEndIsTheSameProblem)
{
    // The question is on line 5 of a file of seven lines, its answer C on line 7, past the end.
    TutorSettings settings = withScript(m_script);
    settings.lessons = {{"Asked", "Asked", 100, 1, 5, &m_script}};
    settings.questions = {{5, 1, 2, 7, 2}};
    make(settings, true);
    writeFile(7);
    m_engine->ListBoxChange(0);
    // The message comes with this first click, since the answer lines are needed as soon as the
    // question is shown.
    quiz().QuestionsSBClick();
    EXPECT_EQ(m_desktop.lastMessage(),
              "There is a problem with the questions text file.\nThis tutorial cannot proceed.");
    EXPECT_FALSE(quizState().QuizMode);
}

TEST_F(QuestionModeTest, TheFileIsReadAnewAtEachQuestionsClick)
{
    m_engine->ListBoxChange(0);
    quiz().QuestionsSBClick();
    quiz().QExitSBClick();
    {
        // The inner block closes the stream, so the new text is on disk before the next click
        // reads it.
        std::ofstream out(m_folder.file("quest.txt"));
        for (int i = 0; i < 8; ++i) {
            out << "edited " << i << "\n";
        }
    }
    quiz().QuestionsSBClick();
    EXPECT_TRUE(m_text.wrote("edited 5"));
}
