/*
 * Drives a PinsWindow through its buttons, edit box and mouse, and reads the results back as
 * canvas pixels, widget properties and lesson state. The picture tests paste pictures at fixed
 * places and check their seeds, the points where areas are recoloured, so redrawing or moving a
 * picture can break them. The lesson tests choose a lesson, start it, skip ahead and tick the
 * clock by hand until it stops for the user. The question tests answer through the buttons and
 * compare the counts with the known right keys.
 */
#include "tutors/pins/ui/PinsWindow.h"
#include "tutors/pins/core/PinsPictures.h"

#include "tutors/engine/testing/TutorWindowFixture.h"

#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kivopins;
using namespace platform::colours;
using platform::testing::child;
using tutors::Paste;

namespace {

class PinsWindowTest : public tutors::testing::TutorWindowFixture<PinsWindow> {
protected:
    PinsTutor& tutor() { return m_window->tutor(); }
    platform::Rgb pixel(int x, int y) { return engine().canvas().pixel(x, y); }

    // Plays the lesson without real time passing, until it stops its own clock to wait for the
    // user. The limit of 5000 ticks keeps a lesson that never waits from hanging the test;
    // reaching it reports nothing here, so callers check the state they expect afterwards.
    void tickWhileRunning()
    {
        for (int i = 0; i < 5000 && engine().clock().enabled(); ++i) {
            engine().clock().tick();
        }
    }
};

// Display 0's seeds, bit 0 (segment a) to bit 7 (the point).
constexpr int kSeeds[8][2] = {{543, 274}, {555, 282}, {555, 300}, {543, 310},
                              {534, 300}, {534, 282}, {543, 292}, {562, 311}};

} // namespace

TEST_F(PinsWindowTest, EveryPictureIsDrawnAtItsSize)
{
    expectEveryPictureAtItsSize(pinsPictureSizes());
}

TEST_F(PinsWindowTest, TheWindowListsTheSeventeenLessons)
{
    EXPECT_EQ(m_window->windowTitle(), "KivoPins PIC16F84 I/O Port Tutor");
    EXPECT_EQ(m_window->width(), 634);
    EXPECT_EQ(m_window->height(), 456);
    EXPECT_EQ(child<QToolButton>(m_window.get(), "SkipSB")->toolTip(), "Skip to interactive");
    auto* list = child<QComboBox>(m_window.get(), "ListBox");
    ASSERT_EQ(list->count(), 17);
    // List indexes count from 0 and lesson numbers from 1, so index 8 is lesson 9 and index 16 is
    // lesson 17.
    EXPECT_EQ(list->itemText(0), "Introduction");
    EXPECT_EQ(list->itemText(8), "Read Example");
    EXPECT_EQ(list->itemText(16), "Pullups");
}

TEST_F(PinsWindowTest, TheSegmentsOfTheDisplayPictureLightFromTheirSeeds)
{
    engine().PasteNewPicture("seg7", 400, 200, Paste::Or);
    for (const auto& seed : kSeeds) {
        EXPECT_EQ(pixel(seed[0], seed[1]), Silver) << seed[0] << "," << seed[1];
    }
    // The order matters because each value is drawn over the last. 6 lights bits 1 and 2; 91 is
    // 64+16+8+2+1, so bit 2 must go out again while bit 1 stays lit. 255 followed by 0 then turns
    // every segment on and off.
    for (int value : {6, 91, 255, 0}) {
        SCOPED_TRACE(value);
        tutor().Draw7Segment(value, 0);
        for (int bit = 0; bit < 8; ++bit) {
            EXPECT_EQ(pixel(kSeeds[bit][0], kSeeds[bit][1]), (value >> bit) & 1 ? Lime : Silver) << "bit " << bit;
        }
    }
}

TEST_F(PinsWindowTest, TheLedTheLatchesAndThePinHaveTheirColoursAtTheSeeds)
{
    engine().PasteNewPicture("latall", 115, 120, Paste::Copy);
    EXPECT_EQ(pixel(295, 175), Teal);
    EXPECT_EQ(pixel(435, 175), Silver);
    engine().PasteNewPicture("olatch", 241, 120, Paste::Copy);
    EXPECT_EQ(pixel(262, 175), Teal);
    // The third argument is the colour expected at the seed, which the line before has just
    // confirmed. The fill must stay within the node: the contact at (254, 130) shows whether it
    // has leaked.
    tutor().recolour(262, 175, Teal, Red);
    EXPECT_EQ(pixel(262, 175), Red);
    EXPECT_NE(pixel(254, 130), Red) << "the 5 V contact is apart from the node";
    engine().PasteNewPicture("equip", 482, 288, Paste::Copy);
    EXPECT_EQ(pixel(528, 310), Maroon);
    EXPECT_EQ(pixel(528, 336), Lime);
    engine().PasteNewPicture("led", 444, 170, Paste::Or);
    EXPECT_EQ(pixel(463, 259), Maroon);
    tutor().recolour(463, 259, Maroon, Red);
    EXPECT_EQ(pixel(463, 259), Red);
}

TEST_F(PinsWindowTest, TheInputStageSwitchesTurnTheOutputRedAndBackToLime)
{
    engine().PasteNewPicture("flswit", 255, 170, Paste::Copy);
    EXPECT_EQ(pixel(365, 227), Lime);
    tutor().FloatRedOn();
    // Each call has to do two things: recolour the output at (365, 227) and move the black gap.
    // Red leaves the gap at y 250 and green leaves it at y 200, while both rails keep their
    // colours throughout.
    EXPECT_EQ(pixel(365, 227), Red);
    EXPECT_EQ(pixel(362, 200), Red);
    EXPECT_EQ(pixel(362, 250), Black);
    EXPECT_EQ(pixel(354, 30 + 170), Red) << "the 5 V rail";
    EXPECT_EQ(pixel(354, 90 + 170), Lime) << "the 0 V rail";
    tutor().FloatGreenOn();
    EXPECT_EQ(pixel(365, 227), Lime);
    EXPECT_EQ(pixel(362, 250), Lime);
    EXPECT_EQ(pixel(362, 200), Black);
    EXPECT_EQ(pixel(354, 30 + 170), Red);
}

TEST_F(PinsWindowTest, TheOpenCollectorPinAndTheSupplyLedStartGreenAndMaroon)
{
    engine().PasteNewPicture("openc", 255, 170, Paste::Copy);
    EXPECT_EQ(pixel(354, 198), Green);
    EXPECT_EQ(pixel(345, 220), Lime) << "the switch, open";
    engine().PasteNewPicture("led5", 400, 59, Paste::Copy);
    EXPECT_EQ(pixel(416, 110), Maroon);
}

TEST_F(PinsWindowTest, TheSwitchBarsShowThePortAInputs)
{
    engine().PasteNewPicture("pbsw", 380, 240, Paste::Copy);
    // 21: RA0, RA2 and RA4 at the supply side.
    for (int row = 0; row < 5; ++row) {
        // The rows are 26 pixels apart, so row 4 is at y 359. Even rows are high because 21 is
        // binary 10101, with bits 0, 2 and 4 set.
        const int y = 255 + 26 * row;
        const bool high = row % 2 == 0;
        EXPECT_EQ(pixel(530, y), high ? Red : Black) << "row " << row;
        EXPECT_EQ(pixel(430, y), high ? Black : Lime) << "row " << row;
        EXPECT_EQ(pixel(421, y), Teal) << "row " << row;
    }
    // The inputs are set to match the pasted picture before the switch is moved. Row 0 then goes
    // from the supply side at x 530 to the 0 V side at x 430.
    tutor().PortAInputs = 21;
    tutor().SetSwitchPosition(0);
    EXPECT_EQ(pixel(430, 255), Lime);
    EXPECT_EQ(pixel(530, 255), Black);
}

TEST_F(PinsWindowTest, TheWriteExampleTakesTheUsersValueThroughItsControls)
{
    // The window must be shown, since Qt reports a child as visible only when its parents are
    // visible too.
    m_window->show();
    choose(8);
    click("startSB");
    click("SkipSB");
    tickWhileRunning();
    auto* panel = child<QFrame>(m_window.get(), "ControlPanel");
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), QRect(20, 280, 146, 33));
    auto* box = child<QLineEdit>(m_window.get(), "PortEdit");
    EXPECT_EQ(box->text(), "91");
    platform::testing::expectTextFits(*m_window);
    box->clear();
    // The letter is dropped and the digits around it are kept, so typing carries on after a wrong
    // key.
    QTest::keyClicks(box, "7x9");
    EXPECT_EQ(box->text(), "79");
    // The keys that move, select and delete go through; a pasted value must be digits.
    QTest::keyClick(box, Qt::Key_Home);
    // From 79, Home and Delete leave 9; End and Left put the cursor before it, and typing 1 gives
    // 19.
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClicks(box, "1");
    EXPECT_EQ(box->text(), "19");
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    // Unlike a typed letter, a bad paste is refused as a whole. The old text and its selection
    // both survive, which is why the next key replaces everything.
    box->insert("2a");
    EXPECT_EQ(box->text(), "19") << "a pasted text with a letter is refused";
    QTest::keyClicks(box, "7");
    EXPECT_EQ(box->text(), "7") << "all selected, then typed over";
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, "79");
    child<QPushButton>(m_window.get(), "WriteSB")->click();
    // 79 is 64+8+4+2+1, so bits 0 to 3 and bit 6 are lit and the rest are silver.
    for (int bit = 0; bit < 8; ++bit) {
        EXPECT_EQ(pixel(kSeeds[bit][0], kSeeds[bit][1]), (79 >> bit) & 1 ? Lime : Silver) << "bit " << bit;
    }
    // Writing with an empty box must be harmless: no message appears, and the lesson can still be
    // ended with its exit button.
    box->clear();
    child<QPushButton>(m_window.get(), "WriteSB")->click();
    EXPECT_TRUE(m_desktop.messages().empty());
    child<QPushButton>(m_window.get(), "ExWriteSB")->click();
    EXPECT_TRUE(engine().state().LessonIdle);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(PinsWindowTest, TheReadExampleSwitchesAnswerTheMouse)
{
    m_window->show();
    choose(9);
    click("startSB");
    click("SkipSB");
    tickWhileRunning();
    ASSERT_EQ(tutor().pictureInput, PinsTutor::PictureInput::Switches);
    // The click falls on the bar of row 0, so only bit 0 changes: 21 becomes 20. The lesson must
    // then come back to waiting for the switches.
    QTest::mouseClick(m_window->view(), Qt::LeftButton, {}, QPoint(430, 250));
    EXPECT_EQ(tutor().PortAInputs, 20);
    tickWhileRunning();
    EXPECT_EQ(tutor().pictureInput, PinsTutor::PictureInput::Switches);
    click("stopSB");
}

TEST_F(PinsWindowTest, QuestionsAreAskedFromTheShippedFile)
{
    choose(2);
    click("QuestionsSB");
    // A reference to the live state, so RightCount below is read after the last answer without
    // fetching it again.
    const tutors::QuestionState& quiz = engine().questions().state();
    ASSERT_TRUE(quiz.QuizMode);
    // Latches # 1's keys: C, A, B, C.
    for (const char* answer : {"QCSB", "QASB", "QBSB", "QCSB"}) {
        SCOPED_TRACE(answer);
        // The text is checked twice for each question, before and after the answer, because
        // answering can change what the window shows.
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), answer)->click();
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), "NextQ")->click();
    }
    EXPECT_EQ(quiz.RightCount, 4);
    child<QToolButton>(m_window.get(), "QExitSB")->click();
    choose(8);
    click("QuestionsSB");
    EXPECT_EQ(m_desktop.lastMessage(), "There are no questions for this module.");
}

TEST_F(PinsWindowTest, TheTimerInterruptAndPullupLessonsAskTheirQuestions)
{
    struct Case {
        int lessonNo;
        std::string keys; // the right answers in turn
    };
    // Each key string gives both the number of questions and the answers: BABAA means five
    // questions, all answered rightly. The counts must start afresh for each lesson, or lesson 15
    // would end with 12 right instead of 7.
    for (const Case& c : {Case{14, "BABAA"}, Case{15, "BAAACBA"}, Case{16, "BAAABA"}, Case{17, "CABBA"}}) {
        SCOPED_TRACE(c.lessonNo);
        choose(c.lessonNo);
        click("QuestionsSB");
        const tutors::QuestionState& quiz = engine().questions().state();
        ASSERT_TRUE(quiz.QuizMode);
        EXPECT_EQ(quiz.QuestionCount, static_cast<int>(c.keys.size()));
        for (char key : c.keys) {
            platform::testing::expectTextFits(*m_window);
            child<QToolButton>(m_window.get(), QString("Q%1SB").arg(key))->click();
            platform::testing::expectTextFits(*m_window);
            child<QToolButton>(m_window.get(), "NextQ")->click();
        }
        EXPECT_EQ(quiz.RightCount, static_cast<int>(c.keys.size()));
        child<QToolButton>(m_window.get(), "QExitSB")->click();
    }
}
