/*
 * Drives the real tutor window through its Qt widgets and compares what they show with the state
 * of the tutor and engine behind them. Clicks and keys go in at the widgets, while lesson time
 * passes only when a test ticks the engine's clock. Where a test sets the tutor's controls
 * directly, refresh() has to follow before the widgets are used. Pictures, entry boxes, quizzes,
 * the logo strip and the 7-segment display are covered, partly by fixed steps and coordinates that
 * must follow the lesson scripts and the artwork.
 */
#include "tutors/address/ui/AddressWindow.h"

#include "tutors/address/core/AddressPictures.h"
#include "tutors/engine/ui/RasterImage.h"

#include "tutors/engine/testing/TutorWindowFixture.h"

#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kivoaddress;
using platform::testing::child;

namespace {

class AddressWindowTest : public tutors::testing::TutorWindowFixture<AddressWindow> {
protected:
};

} // namespace

TEST_F(AddressWindowTest, EveryPictureIsDrawnAtItsSize)
{
    expectEveryPictureAtItsSize(addressPictureSizes());
}

TEST_F(AddressWindowTest, TheWindowListsTheElevenLessonsAndParksItsControlsOutOfSight)
{
    EXPECT_EQ(m_window->windowTitle(), "KivoAddress PIC16F84 Address Mode Tutor");
    EXPECT_EQ(m_window->width(), 634);
    EXPECT_EQ(m_window->height(), 456);
    EXPECT_EQ(child<QToolButton>(m_window.get(), "SkipSB")->toolTip(), "Skip to interactive");
    auto* list = child<QComboBox>(m_window.get(), "ListBox");
    ASSERT_EQ(list->count(), 11);
    EXPECT_EQ(list->itemText(0), "Introduction");
    EXPECT_EQ(list->itemText(10), "Goto - Call - PCL");
    for (const char* name : {"LButt", "RButt", "OKButt", "StatEdit", "InsEdit", "FSREdit", "PCLAEdit"}) {
        auto* control = child<QWidget>(m_window.get(), name);
        EXPECT_GE(control->y(), m_window->height()) << name;
        EXPECT_FALSE(control->isVisibleTo(m_window.get())) << name;
    }
}

TEST_F(AddressWindowTest, EntryBoxesTakeOnlyBinaryDigitsAndEnterPressesOk)
{
    m_window->show();
    AddressTutor& tutor = m_window->tutor();
    // Tops above 456, the window's height, bring the parked controls into the window without
    // playing a lesson up to its entry step.
    tutor.InsEdit.top = 406;
    tutor.StatEdit.top = 428;
    tutor.OKButt.top = 407;
    m_window->refresh();
    auto* ins = child<QLineEdit>(m_window.get(), "InsEdit");
    auto* stat = child<QLineEdit>(m_window.get(), "StatEdit");
    ins->clear();
    // The keys are judged one by one: a, the space, 2 and x are dropped and the digits around them
    // stay, which leaves 101.
    QTest::keyClicks(ins, "1a0 2x1");
    EXPECT_EQ(ins->text(), "101");
    stat->clear();
    QTest::keyClicks(stat, "71");
    EXPECT_EQ(stat->text(), "1");
    // The keys that move and delete go through: the value is mended where the cursor is.
    QTest::keyClick(ins, Qt::Key_Home);
    // From 101, Delete at the start leaves 01, and a 1 typed after the 0 makes 011. Backspace
    // before the last digit takes the middle 1, and 00 typed there gives 0001.
    QTest::keyClick(ins, Qt::Key_Delete);
    QTest::keyClick(ins, Qt::Key_Right);
    QTest::keyClicks(ins, "1");
    QTest::keyClick(ins, Qt::Key_End);
    QTest::keyClick(ins, Qt::Key_Left);
    QTest::keyClick(ins, Qt::Key_Backspace);
    QTest::keyClicks(ins, "00");
    EXPECT_EQ(ins->text(), "0001");
    QTest::keyClick(ins, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(ins, "1");
    EXPECT_EQ(ins->text(), "1") << "all selected, then typed over";
    QTest::keyClicks(ins, "01");
    ins->selectAll();
    ins->insert("1x01");
    EXPECT_EQ(ins->text(), "101") << "a pasted text that is not binary is refused";
    // Full, every box shows its digits whole.
    ins->setText("1111111");
    stat->setText("1");
    platform::testing::expectTextFits(*m_window);
    const int step = engine().state().LessonStep;
    QTest::keyClick(ins, Qt::Key_Return);
    // The entries 1 and 1111111 would make 255. OK puts 0000101 in the box instead, which is 5,
    // and the 1 in StatEdit adds 128, so the address is 133.
    EXPECT_EQ(tutor.EnteredAddress, 133);
    EXPECT_EQ(ins->text(), "0000101");
    EXPECT_EQ(engine().state().LessonStep, step + 1);
    EXPECT_FALSE(child<QPushButton>(m_window.get(), "OKButt")->isEnabled());
    QTest::keyClick(ins, Qt::Key_Return); // OK is disabled until the lesson wants the next entry
    EXPECT_EQ(engine().state().LessonStep, step + 1);
}

TEST_F(AddressWindowTest, StartPlaysTheChosenLessonAndQuestionsComeFromTheShippedFile)
{
    choose(1);
    click("QuestionsSB");
    EXPECT_EQ(m_desktop.lastMessage(), "There are no questions for this module.");
    choose(3);
    click("QuestionsSB");
    // A reference to the engine's live quiz state, so it stays current through all three quizzes
    // below.
    const tutors::QuestionState& quiz = engine().questions().state();
    ASSERT_TRUE(quiz.QuizMode);
    // RAM Address's keys: B, B, A, C, B.
    for (const char* answer : {"QBSB", "QBSB", "QASB", "QCSB", "QBSB"}) {
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), answer)->click();
        // The fit is checked again because answering may change the texts in sight before NextQ
        // moves on.
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), "NextQ")->click();
    }
    EXPECT_EQ(quiz.RightCount, 5);
    child<QToolButton>(m_window.get(), "QExitSB")->click();
    // Goto - Call's keys A, C, B, B; Modify PCL Value's B, B, C, B, C, A.
    const std::vector<std::pair<int, std::vector<const char*>>> keys{
        {9, {"QASB", "QCSB", "QBSB", "QBSB"}}, {10, {"QBSB", "QBSB", "QCSB", "QBSB", "QCSB", "QASB"}}};
    for (const auto& [lesson, answers] : keys) {
        SCOPED_TRACE(lesson);
        choose(lesson);
        click("QuestionsSB");
        ASSERT_TRUE(quiz.QuizMode);
        for (const char* answer : answers) {
            platform::testing::expectTextFits(*m_window);
            child<QToolButton>(m_window.get(), answer)->click();
            platform::testing::expectTextFits(*m_window);
            child<QToolButton>(m_window.get(), "NextQ")->click();
        }
        // The count starts afresh with each quiz: 4 and then 6 are expected, not added to the 5
        // from RAM Address.
        EXPECT_EQ(quiz.RightCount, static_cast<int>(answers.size()));
        child<QToolButton>(m_window.get(), "QExitSB")->click();
    }
    choose(1);
    click("startSB");
    EXPECT_FALSE(engine().state().LessonIdle);
    // The window refuses to close while a lesson runs, and accepts as soon as Stop has been
    // clicked.
    EXPECT_FALSE(m_window->close());
    click("stopSB");
    EXPECT_TRUE(m_window->close());
}

TEST_F(AddressWindowTest, DirectAddressing2ShowsItsEntriesAndMovesTheLogoStripBelowTheRoad)
{
    m_window->show();
    choose(5);
    click("startSB");
    auto* logo = child<QWidget>(m_window.get(), "OstrelPan");
    EXPECT_EQ(logo->y(), 378);
    // The limit of 500 ticks keeps a stalled script from hanging the test; the checks after the
    // loop fail instead.
    for (int i = 0; i < 500 && engine().state().LessonStep != 146; ++i) {
        engine().clock().tick();
    }
    // The strip has moved down 65 pixels, from above the entry box to below it: the box fills rows
    // 405 to 419.
    EXPECT_EQ(logo->y(), 443);
    auto* ins = child<QLineEdit>(m_window.get(), "InsEdit");
    EXPECT_TRUE(ins->isVisible());
    EXPECT_EQ(ins->geometry(), QRect(320, 405, 57, 15)) << "a pixel past its place above and below";
    EXPECT_EQ(ins->text(), "0000101");
    child<QPushButton>(m_window.get(), "OKButt")->click();
    EXPECT_EQ(engine().state().LessonStep, 147);
    // Stop hides the box and puts the strip back at once, without a tick.
    click("stopSB");
    EXPECT_FALSE(ins->isVisible());
    EXPECT_EQ(logo->y(), 378);
}

// Lesson 11 lights each segment by a flood fill from its seed: each seed lies on a silver area of its own.
TEST_F(AddressWindowTest, EachDisplaySegmentIsASilverAreaOfItsOwnAtItsSeed)
{
    const std::optional<QImage> image = m_window->pictures().image("seg7");
    ASSERT_TRUE(image.has_value());
    const platform::Raster display = tutors::toRaster(*image);
    // The seeds on the screen, with the display drawn at (400, 240): a to g.
    const int seeds[7][2] = {{544, 314}, {556, 324}, {556, 341}, {544, 350}, {535, 341}, {535, 324}, {544, 332}};
    for (int segment = 0; segment < 7; ++segment) {
        SCOPED_TRACE(segment);
        // Each fill works on a fresh copy, so a segment lit earlier cannot hide a leak into its
        // neighbour.
        platform::Raster lit = display;
        const int x = seeds[segment][0] - 400;
        const int y = seeds[segment][1] - 240;
        ASSERT_EQ(lit.pixel(x, y), platform::colours::Silver);
        // The bars measure 13 by 5 or 5 by 11 pixels, 65 or 55 in all, so a result above 20 means
        // more than a speck was filled.
        EXPECT_GT(lit.floodFillSurface(x, y, platform::colours::Silver, platform::colours::Lime), 20);
        for (int other = 0; other < 7; ++other) {
            if (other != segment) {
                EXPECT_EQ(lit.pixel(seeds[other][0] - 400, seeds[other][1] - 240), platform::colours::Silver)
                    << "segment " << other << " lit with it";
            }
        }
    }
}

// Lesson 11 through the window: OK steps the program, MOVWF PortB lights the real display's segments of 0, and
// the PCLATH box takes only binary digits and keeps PCLATH's five bits.
TEST_F(AddressWindowTest, GotoCallPclLightsTheDisplayAndTakesANewPclath)
{
    m_window->show();
    choose(11);
    click("startSB");
    auto* ok = child<QPushButton>(m_window.get(), "OKButt");
    // Clicks OK whenever it can be pressed and otherwise lets time pass, for at most 5000 rounds.
    // It returns whether the step was reached, so the caller can assert it.
    const auto okUntil = [&](int step) {
        for (int i = 0; i < 5000 && engine().state().LessonStep != step; ++i) {
            if (ok->isVisible() && ok->isEnabled()) {
                ok->click();
            }
            // The click may itself have reached the wanted step, and a further tick could carry
            // the lesson past it.
            if (engine().state().LessonStep != step) {
                engine().clock().tick();
            }
        }
        return engine().state().LessonStep == step;
    };
    ASSERT_TRUE(okUntil(92));
    const int seeds[7][2] = {{544, 314}, {556, 324}, {556, 341}, {544, 350}, {535, 341}, {535, 324}, {544, 332}};
    // A 0 lights segments a to f, indexes 0 to 5, and leaves the middle bar g, index 6, silver.
    for (int segment = 0; segment < 7; ++segment) {
        EXPECT_EQ(engine().canvas().pixel(seeds[segment][0], seeds[segment][1]),
                  segment < 6 ? platform::colours::Lime : platform::colours::Silver)
            << "segment " << segment;
    }
    ASSERT_TRUE(okUntil(119));
    auto* pclath = child<QLineEdit>(m_window.get(), "PCLAEdit");
    EXPECT_TRUE(pclath->isVisible());
    EXPECT_EQ(pclath->geometry(), QRect(197, 254, 65, 16));
    pclath->clear();
    QTest::keyClicks(pclath, "1a1111 1112");
    // Eight of the typed characters are ones; the a, the space and the 2 are dropped.
    EXPECT_EQ(pclath->text(), "11111111");
    engine().clock().tick();
    ok->click();
    engine().clock().tick();
    EXPECT_FALSE(pclath->isVisible());
    // The box accepts eight digits but PCLATH keeps the low five, so 11111111 comes back as
    // 00011111. The script has meanwhile gone back from step 119 to 29 to run on with the new
    // value.
    EXPECT_EQ(pclath->text(), "00011111");
    EXPECT_EQ(engine().state().LessonStep, 29);
    click("stopSB");
    // Stop does not end this lesson at once: it jumps to step 220, from which the closing scene
    // plays.
    EXPECT_EQ(engine().state().LessonStep, 220);
}
