/*
 * Runs a quiz on the blackboard for the chosen lesson, with the engine's canvas, sounds and clock.
 * QuestionsSBClick loads the file, resets the scores and draws the first question; QuestionAnswer
 * marks one answer, and NextQClick moves on or shows the final score. AwaitAnswer makes the two
 * alternate: an answer counts only while it is set, and Next works only once it is cleared. The
 * table gives line numbers into the loaded list, so DrawQuestion checks them before drawing and
 * leaves the quiz if one is out of range.
 */
#include "QuestionMode.h"

#include "LessonEngine.h"
#include "QuestFile.h"

#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"

namespace tutors {

// The answers' letters are blue, light enough to read on the black screen (pure blue is barely seen there).
constexpr platform::Rgb kAnswerLetter = 0x5A8CFF;

using namespace platform::colours;

namespace {
constexpr int kBoardWidth = 535;
constexpr int kBoardHeight = 375;
constexpr int kTeacherX = 520;
constexpr int kTeacherY = 82;
constexpr int kAnswerRows[] = {270, 300, 330};

// Returns a reference, so the fallback for an index out of range is a static string that outlives
// the call.
const std::string& lineOr(const std::vector<std::string>& lines, int line)
{
    static const std::string kNone;
    return line >= 0 && static_cast<std::size_t>(line) < lines.size() ? lines[static_cast<std::size_t>(line)] : kNone;
}
} // namespace

void QuestionMode::QuestionsSBClick()
{
    const LessonState& lesson = m_engine.state();
    // Starts only outside a quiz, with a lesson chosen and its script at step 0.
    if (m_state.QuizMode || lesson.LessonStep != 0 || lesson.LessonNo == 0) {
        return;
    }
    if (m_state.QuestionCount == 0) {
        platform::showMessage("There are no questions for this module.", platform::MessageType::Information);
        return;
    }
    platform::makeProgramFolderCurrent();
    std::optional<std::vector<std::string>> lines = QuestFile::load((platform::programFolder() / kFileName).string());
    if (!lines) {
        platform::showMessage("The questions data file cannot be found.", platform::MessageType::Error);
        return;
    }
    m_questionList = std::move(*lines);
    m_engine.setOstrelVisible(false);
    m_state.QuestionIndex = 0;
    m_state.RightCount = 0;
    m_state.WrongCount = 0;
    DrawBlackBoard();
    // On failure DrawQuestion has already left the quiz through QExitSBClick, so the flags below
    // must not be set.
    if (!DrawQuestion()) {
        return;
    }
    m_state.AwaitAnswer = true;
    m_state.QuizMode = true;
    m_engine.playIfOn("NextSound");
}

void QuestionMode::DrawBlackBoard()
{
    // Centres the board across the window and in the space below the toolbar: x0 is (634 - 535) /
    // 2 = 49 and y0 is 53 + (456 - 53 - 375) / 2 = 67.
    const int x0 = (LessonEngine::kClientWidth - kBoardWidth) / 2;
    const int y0 =
        LessonEngine::kToolbarHeight + (LessonEngine::kClientHeight - LessonEngine::kToolbarHeight - kBoardHeight) / 2;
    platform::Raster& bg = m_engine.canvas();
    bg.fill(Black);
    bg.line(x0 + 5, y0 + 50, x0 + 5, y0 + 302, Gray, 10);
    bg.line(x0 + 531, y0 + 50, x0 + 531, y0 + 302, Gray, 9);
    m_engine.PasteThePicture("bbdup", x0, y0, Paste::Copy);
    m_engine.PasteThePicture("bbddn", x0, y0 + 304, Paste::Copy);
}

bool QuestionMode::DrawQuestion()
{
    platform::Raster& bg = m_engine.canvas();
    // Wipes the last question, its answers and the tick or cross beside them, but not the score
    // above, which DrawScore repaints.
    bg.fillRect(73, 160, 560, 368, Black);
    const int line = m_state.FirstQuestionLine + m_state.QuestionIndex;
    const std::optional<QuestionRow> row = findQuestion(m_engine.settings().questions, line);
    // A file too short for the table, or a line the table lacks, must not be drawn as a question.
    const auto inFile = [this](int index) {
        return index >= 0 && static_cast<std::size_t>(index) < m_questionList.size();
    };
    // An answerC of -1 marks a question with two answers, so it is accepted here, while any other
    // index must lie within the file.
    if (!row || !inFile(line) || !inFile(row->answerA) || !inFile(row->answerB) ||
        (row->answerC != -1 && !inFile(row->answerC))) {
        platform::showMessage("There is a problem with the questions text file.\nThis tutorial cannot proceed.",
                              platform::MessageType::Error);
        QExitSBClick();
        return false;
    }
    m_engine.textPainter().wrapped(bg, 73, 180, 560, 250, m_questionList[static_cast<std::size_t>(line)],
                                   TextStyle{12, true, Lime, Black});
    m_state.AnswerLineA = row->answerA;
    m_state.AnswerLineB = row->answerB;
    m_state.AnswerLineC = row->answerC;
    m_state.CorrectAnswer = row->right;
    m_engine.font(12, kAnswerLetter);
    m_engine.brush(Black);
    m_engine.write(90, 270, "A");
    m_engine.write(90, 300, "B");
    if (m_state.AnswerLineC != -1) {
        m_engine.write(90, 330, "C");
    }
    m_engine.font(12, White);
    m_engine.write(140, 270, lineOr(m_questionList, m_state.AnswerLineA));
    m_engine.write(140, 300, lineOr(m_questionList, m_state.AnswerLineB));
    if (m_state.AnswerLineC != -1) {
        m_engine.write(140, 330, lineOr(m_questionList, m_state.AnswerLineC));
    }
    DrawScore(false);
    return true;
}

void QuestionMode::DrawScore(bool final)
{
    const int y = final ? 140 : 90;
    m_engine.PasteThePicture("cross", 275, y, Paste::Copy);
    m_engine.PasteThePicture("tick", 325, y, Paste::Copy);
    TextPainter& painter = m_engine.textPainter();
    // Centres a number between left and right, in a band 30 pixels high that starts 30 below the
    // icons. A text 10 wide between 268 and 298 starts at x = 278.
    const auto centred = [&](int left, int right, int number, platform::Rgb colour) {
        const TextStyle style{12, true, colour, Black};
        const std::string text = std::to_string(number);
        const int x = left + (right - left - painter.width(text, style)) / 2;
        const int top = y + 30 + (30 - painter.height(style)) / 2;
        painter.text(m_engine.canvas(), x, top, text, style);
    };
    centred(268, 298, m_state.WrongCount, Red);
    centred(320, 350, m_state.RightCount, Lime);
}

void QuestionMode::QuestionAnswer(int answer)
{
    // The range check also protects the index into kAnswerRows: answer 2 puts its mark at y = 300,
    // level with B.
    if (!m_state.AwaitAnswer || answer < 1 || answer > 3) {
        return;
    }
    const int y = kAnswerRows[answer - 1];
    if (answer == m_state.CorrectAnswer) {
        m_engine.playIfOn("correct");
        m_engine.PasteThePicture("tick", 400, y, Paste::Copy);
        teacher("teach5");
        ++m_state.RightCount;
    } else {
        m_engine.PasteThePicture("cross", 400, y, Paste::Copy);
        teacher("teach4");
        ++m_state.WrongCount;
        m_engine.playIfOn("Argh");
    }
    // Closes the question, so another click cannot score it twice, and lets NextQClick go on.
    m_state.AwaitAnswer = false;
}

void QuestionMode::QCSBClick()
{
    // C is ignored for a question with two answers, where it would otherwise count as wrong.
    if (m_state.AnswerLineC != -1) {
        QuestionAnswer(3);
    }
}

void QuestionMode::NextQClick()
{
    if (m_state.AwaitAnswer || !m_state.QuizMode) {
        return;
    }
    ++m_state.QuestionIndex;
    // The index equals the count just once, when the final score is drawn. Further clicks push it
    // past the count, and neither branch runs.
    if (m_state.QuestionIndex < m_state.QuestionCount) {
        m_engine.playIfOn("NextSound");
        if (!DrawQuestion()) {
            return;
        }
        m_state.AwaitAnswer = true;
        teacher("teach1");
    } else if (m_state.QuestionIndex == m_state.QuestionCount) {
        DrawBlackBoard();
        DrawScore(true);
        const TextStyle style{12, true, Lime, Black};
        const std::string score =
            "You scored " + std::to_string(m_state.RightCount * 100 / m_state.QuestionCount) + "%";
        TextPainter& painter = m_engine.textPainter();
        painter.text(m_engine.canvas(), (LessonEngine::kClientWidth - painter.width(score, style)) / 2, 300, score,
                     style);
        if (m_state.RightCount != m_state.QuestionCount) {
            teacher("teach4");
        } else if (m_engine.state().SoundOn) {
            // The answer sounds are stopped first so that they do not overlap the applause. The
            // clock is then switched on at 300 ms with TeacherBlink at 0.
            m_engine.sound().stop("correct");
            m_engine.sound().stop("Argh");
            m_engine.state().TeacherBlink = 0;
            teacher("teach1");
            m_engine.setInterval(300);
            m_engine.clock().setEnabled(true);
            m_engine.playIfOn("Applause");
        } else {
            teacher("teach1"); // a full score pleases the teacher, applause or not
        }
    }
}

void QuestionMode::QExitSBClick()
{
    m_engine.sound().stop("Applause");
    m_state.QuizMode = false;
    m_state.AwaitAnswer = false;
    m_engine.DrawCurrentScreen();
    // Undoes what a full score set up: the blink is turned off, the clock stopped and the 300 ms
    // interval replaced. DrawQuestion also comes here when a question cannot be drawn, even before
    // QuizMode is set.
    m_engine.state().TeacherBlink = -1;
    m_engine.clock().setEnabled(false);
    m_engine.setInterval(100);
}

void QuestionMode::ApplauseNotify()
{
    // Stops only the clock; TeacherBlink and the interval stay as they are until QExitSBClick
    // resets them.
    m_engine.clock().setEnabled(false);
}

void QuestionMode::teacher(const char* picture)
{
    m_engine.PasteThePicture(picture, kTeacherX, kTeacherY, Paste::Copy);
}

} // namespace tutors
