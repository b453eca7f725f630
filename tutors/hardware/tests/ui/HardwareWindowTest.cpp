/*
 * Drives the real hardware tutor window through its widgets and checks the layout, the lessons'
 * interaction and the artwork. A test picks a lesson, clicks Start and ticks the engine's clock by
 * hand, so the run does not depend on real time. Mouse and key events then go to the view or the
 * widgets, and the results are read from the engine's state, from widget properties and from
 * single canvas pixels. Some tests first check the picture files, because the lessons' colour
 * fills depend on the colours drawn there.
 */
#include "tutors/hardware/ui/HardwareWindow.h"
#include "tutors/hardware/core/HardwarePictures.h"

#include "tutors/engine/testing/TutorWindowFixture.h"

#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kivohardware;
using platform::testing::child;

namespace {

class HardwareWindowTest : public tutors::testing::TutorWindowFixture<HardwareWindow> {
protected:
    void tickUntilStep(int step)
    {
        // Stops at exactly this step. If the lesson is already past it, the loop runs on to its
        // limit and reports nothing, so it is the caller's next expectation that shows the miss.
        for (int i = 0; i < 5000 && engine().state().LessonStep != step; ++i) {
            engine().clock().tick();
        }
    }
};

} // namespace

TEST_F(HardwareWindowTest, EveryPictureIsDrawnAtItsSize)
{
    expectEveryPictureAtItsSize(hardwarePictureSizes());
    EXPECT_TRUE(m_window->pictures().image("WDT").has_value()) << "names are matched without regard to case";
}

TEST_F(HardwareWindowTest, TheToolbarAndTheLessonListAreLaidOutAsTheTutorsShare)
{
    EXPECT_EQ(m_window->windowTitle(), "KivoHardware PIC16F84 Hardware Tutor");
    EXPECT_EQ(m_window->width(), 634);
    EXPECT_EQ(m_window->height(), 456);
    for (const char* name :
         {"CloseSB", "stopSB", "startSB", "PauseButt", "QuestionsSB", "NextSB", "SpeedButton1", "SoundSB", "HelpSB"}) {
        EXPECT_NE(m_window->findChild<QToolButton*>(name), nullptr) << name;
    }
    EXPECT_EQ(child<QToolButton>(m_window.get(), "SpeedButton1")->toolTip(), "Skip to interactive");
    auto* list = child<QComboBox>(m_window.get(), "ListBox");
    // Fifteen entries have the indices 0 to 14, while choose() counts lessons from 1: choose(15)
    // plays the entry at index 14, "Interrupts - D".
    ASSERT_EQ(list->count(), 15);
    EXPECT_EQ(list->itemText(0), "Introduction");
    EXPECT_EQ(list->itemText(14), "Interrupts - D");
}

TEST_F(HardwareWindowTest, StartPlaysTheChosenLessonAndClosingIsRefusedUntilStop)
{
    choose(1);
    click("startSB");
    EXPECT_FALSE(engine().state().LessonIdle);
    // isVisibleTo asks whether the panel would show along with its window, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(child<QWidget>(m_window.get(), "OstrelPan")->isVisibleTo(m_window.get()));
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(m_desktop.lastMessage(), "Please stop the animation before closing.");
    click("stopSB");
    EXPECT_TRUE(engine().state().LessonIdle);
    EXPECT_TRUE(m_window->close());
}

TEST_F(HardwareWindowTest, TheTimingDemonstrationWaitsForMoveOnWhichEscPresses)
{
    // isVisible() is true only when the window itself is shown, so the button checks below need
    // this call.
    m_window->show();
    choose(3);
    click("startSB");
    tickUntilStep(39);
    auto* moveOn = child<QPushButton>(m_window.get(), "StopButton");
    ASSERT_TRUE(moveOn->isVisible());
    EXPECT_EQ(moveOn->text(), "Move On");
    EXPECT_EQ(moveOn->geometry(), QRect(524, 114, 97, 25));
    // The key goes to the window, not to the button, so the shortcut has to work without the
    // button being addressed.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    EXPECT_EQ(engine().state().LessonStep, 40);
    // The key press moves the step at once; the button's disappearance is checked after one more
    // tick.
    engine().clock().tick();
    EXPECT_FALSE(moveOn->isVisible());
}

TEST_F(HardwareWindowTest, QuestionsAreAskedFromTheShippedFileThroughTheQuestionPanel)
{
    choose(2);
    click("QuestionsSB");
    // A reference, so the later checks of RightCount and QuizMode read the live state and not a
    // copy from before the answers.
    const tutors::QuestionState& quiz = engine().questions().state();
    ASSERT_TRUE(quiz.QuizMode);
    auto* panel = child<QFrame>(m_window.get(), "QuestPanel");
    EXPECT_EQ(panel->x(), 65);
    EXPECT_FALSE(child<QComboBox>(m_window.get(), "ListBox")->isEnabled());
    // Clock Timing's keys: B, C, B, A.
    for (const char* answer : {"QBSB", "QCSB", "QBSB", "QASB"}) {
        SCOPED_TRACE(answer);
        // Checked both before and after each answer, since answering may change the texts on the
        // panel.
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), answer)->click();
        platform::testing::expectTextFits(*m_window);
        child<QToolButton>(m_window.get(), "NextQ")->click();
    }
    EXPECT_EQ(quiz.RightCount, 4);
    child<QToolButton>(m_window.get(), "QExitSB")->click();
    EXPECT_FALSE(quiz.QuizMode);
    // The window is 634 pixels wide, so a panel at x 650 lies wholly outside its right edge: it is
    // parked, not destroyed.
    EXPECT_EQ(panel->x(), 650);
    EXPECT_TRUE(child<QComboBox>(m_window.get(), "ListBox")->isEnabled());
}

TEST_F(HardwareWindowTest, TheReadLessonTakesOnlyDigitsAndShowsTheEepromView)
{
    m_window->show();
    choose(5);
    click("startSB");
    tickUntilStep(22);
    auto* box = child<QLineEdit>(m_window.get(), "EepEdit");
    ASSERT_TRUE(box->isVisible());
    box->clear();
    // Sent as key events so that the box's own filtering of typed input runs: of 6, a, 4 and x
    // only the digits stay, which leaves "64".
    QTest::keyClicks(box, "6a4x");
    EXPECT_EQ(box->text(), "64");
    platform::testing::expectTextFits(*m_window);
    auto* grid = child<QTableWidget>(m_window.get(), "EepGrid");
    EXPECT_EQ(grid->x(), 545);
    EXPECT_EQ(grid->item(0, 0)->text(), "Addr");
    child<QPushButton>(m_window.get(), "StopButton")->click();
    engine().clock().tick();
    // After the button and one tick the first data row has the typed address, while its value
    // column still holds dashes.
    EXPECT_EQ(grid->item(1, 0)->text(), "64");
    EXPECT_EQ(grid->item(1, 1)->text(), "  - -");
    platform::testing::expectTextFits(*m_window);
    // The rectangle is in viewport coordinates and its bottom() is the last row inside it, hence
    // the - 1 below: an item from 80 to 99 needs a viewport at least 100 pixels high.
    const QRect fifthRow = grid->visualItemRect(grid->item(5, 1));
    EXPECT_LE(fifthRow.bottom(), grid->viewport()->height() - 1) << "the fifth row shows whole";
    EXPECT_GE(fifthRow.height(), QFontMetrics(grid->font()).height());
    EXPECT_EQ(engine().state().LessonStep, 22);
    click("stopSB");
    choose(1);
    EXPECT_EQ(grid->x(), 650) << "the title screen parks the view";
}

TEST_F(HardwareWindowTest, TheResetMenuFollowsTheMouseAndTheMclrSwitchGroundsThePin)
{
    m_window->show();
    choose(7);
    click("startSB");
    engine().clock().tick();
    click("SpeedButton1");
    tickUntilStep(105);
    QWidget* bg = m_window->view();
    // Hovering sets SubChoice and the release then opens the entry, so the move has to come before
    // the release.
    QTest::mouseMove(bg, QPoint(100, 120));
    EXPECT_EQ(m_window->tutor().SubChoice, 1);
    QTest::mouseRelease(bg, Qt::LeftButton, {}, QPoint(100, 120));
    ASSERT_EQ(engine().state().LessonStep, 106);
    // The chosen tutorial advances SubStep while LessonStep stays at 106, so tickUntilStep cannot
    // wait for this point.
    for (int i = 0; i < 2000 && engine().state().SubStep != 14; ++i) {
        engine().clock().tick();
    }
    // Refers to the engine's own canvas, so each pixel read shows the picture as it is at that
    // moment.
    const platform::Raster& picture = engine().canvas();
    EXPECT_EQ(picture.pixel(58, 117), platform::colours::Lime) << "the node under the resistor is at ground";
    EXPECT_EQ(picture.pixel(49, 100), platform::colours::Lime);
    EXPECT_EQ(picture.pixel(49, 60), platform::colours::Red) << "the resistor's supply side stays high";
    EXPECT_EQ(picture.pixel(105, 117), platform::colours::Lime);
}

// The RB0 wiring and the LED body are drawn in the colours the SLEEP lesson floods: a press grounds the wiring up
// to the chip's pin, and the service routine lights the LED.
TEST_F(HardwareWindowTest, TheSleepLessonsRb0ButtonGroundsItsWiringAndTheLedLights)
{
    const QImage rb0 = *m_window->pictures().image("rb0");
    // QImage gives a pixel as 0xAARRGGBB. The mask drops the alpha byte, so opaque red,
    // 0xFFFF0000, compares as 0xFF0000.
    EXPECT_EQ(rb0.pixel(49, 43) & 0xFFFFFF, platform::colours::Red);
    EXPECT_EQ(rb0.pixel(96, 43) & 0xFFFFFF, platform::colours::Red);
    EXPECT_EQ(m_window->pictures().image("led")->pixel(19, 88) & 0xFFFFFF, platform::colours::Maroon);
    m_window->show();
    choose(11);
    click("startSB");
    engine().clock().tick();
    click("SpeedButton1");
    tickUntilStep(71);
    QWidget* bg = m_window->view();
    QTest::mouseMove(bg, QPoint(200, 250));
    QTest::mouseRelease(bg, Qt::LeftButton, {}, QPoint(200, 250));
    ASSERT_EQ(engine().state().LessonStep, 72);
    for (int i = 0; i < 5000 && engine().state().SubStep != HardwareTutor::kRb0ButtonWait; ++i) {
        engine().clock().tick();
    }
    EXPECT_TRUE(child<QPushButton>(m_window.get(), "OKButton")->isVisible());
    const platform::Raster& picture = engine().canvas();
    // Pressed and released separately: the wiring must be grounded while the button is held and
    // return to red once it is let go.
    QTest::mousePress(bg, Qt::LeftButton, {}, QPoint(200, 260));
    EXPECT_EQ(picture.pixel(213, 231), platform::colours::Lime);
    EXPECT_EQ(picture.pixel(280, 231), platform::colours::Lime) << "the lead to the chip's pin";
    EXPECT_EQ(picture.pixel(213, 200), platform::colours::Red) << "the supply side of the pull-up stays high";
    QTest::mouseRelease(bg, Qt::LeftButton, {}, QPoint(200, 260));
    EXPECT_EQ(picture.pixel(213, 231), platform::colours::Red);
    for (int i = 0; i < 5000 && engine().state().SubStep != 214; ++i) {
        engine().clock().tick();
    }
    EXPECT_EQ(picture.pixel(377, 314), platform::colours::Red);
    // OK and one tick lead from the tutorial's step 72 back to 71, the step in which the entry was
    // chosen.
    child<QPushButton>(m_window.get(), "OKButton")->click();
    engine().clock().tick();
    EXPECT_EQ(engine().state().LessonStep, 71);
    EXPECT_FALSE(child<QPushButton>(m_window.get(), "OKButton")->isVisible());
}

// The interrupt lessons' LED body is the maroon their fills replace: Interrupts - C's routine lights it.
TEST_F(HardwareWindowTest, TheInterruptLessonsLedIsLitByFill)
{
    const QImage led = *m_window->pictures().image("pbled");
    EXPECT_EQ(led.pixel(8, 58) & 0xFFFFFF, platform::colours::Maroon);
    EXPECT_EQ(led.pixel(10, 57) & 0xFFFFFF, platform::colours::Maroon);
    choose(14);
    click("startSB");
    tickUntilStep(77);
    // The same pixel is read at both steps, so the change from maroon to red can only come from
    // what the lesson drew in between.
    EXPECT_EQ(engine().canvas().pixel(72, 116), platform::colours::Maroon);
    tickUntilStep(165);
    EXPECT_EQ(engine().canvas().pixel(72, 116), platform::colours::Red);
    click("stopSB");
}

// Interrupts - D's push button is the RB0 circuit drawn beside the chip: a press grounds its signal line.
TEST_F(HardwareWindowTest, TheInterruptButtonOfInterruptsDGroundsItsLine)
{
    m_window->show();
    choose(15);
    click("startSB");
    engine().clock().tick();
    click("SpeedButton1");
    tickUntilStep(201);
    QWidget* bg = m_window->view();
    const platform::Raster& picture = engine().canvas();
    // The line is checked before the press too, so the lime below is known to be the press's
    // doing.
    EXPECT_EQ(picture.pixel(51, 246), platform::colours::Red);
    QTest::mousePress(bg, Qt::LeftButton, {}, QPoint(50, 275));
    EXPECT_EQ(picture.pixel(51, 246), platform::colours::Lime);
    EXPECT_EQ(picture.pixel(97, 246), platform::colours::Lime) << "up to the picture's edge";
    QTest::mouseRelease(bg, Qt::LeftButton, {}, QPoint(50, 275));
    EXPECT_EQ(picture.pixel(51, 246), platform::colours::Red);
    // No tick is made between the release and this check: the mouse events themselves advance the
    // step, as the OK click does below.
    EXPECT_EQ(engine().state().LessonStep, 202);
    child<QPushButton>(m_window.get(), "OKButton")->click();
    EXPECT_EQ(engine().state().LessonStep, 203);
    click("stopSB");
    click("stopSB");
    EXPECT_TRUE(engine().state().LessonIdle);
}

TEST_F(HardwareWindowTest, TheOpenLessonListIsNavyWithWhiteText)
{
    m_window->show();
    auto* list = child<QComboBox>(m_window.get(), "ListBox");
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    // Moves the highlight to the first row, so that the fourth row, sampled below, shows its
    // normal colours.
    view->setCurrentIndex(view->model()->index(0, 0));
    const QImage shown = view->viewport()->grab().toImage();
    // Clipped to the grabbed image, so the loops do not ask for pixels outside it.
    const QRect item = view->visualRect(view->model()->index(3, 0)).intersected(shown.rect());
    int white = 0;
    for (int x = item.left(); x <= item.right(); ++x) {
        for (int y = item.top(); y <= item.bottom(); ++y) {
            // Lightness runs from 0 to 255; above 200 the strokes of white letters count, while
            // navy and the darker blends at their edges do not.
            white += shown.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
    }
    // One pixel in from the item's left edge, to sample the background and not a letter.
    EXPECT_EQ(shown.pixelColor(item.left() + 1, item.center().y()), QColor(Qt::darkBlue)) << "navy behind the items";
    EXPECT_GT(white, 20) << "the lesson's name in white";
    list->hidePopup();
}

// The needle's frames, pasted whole at (39, 20) over the dial, show the dial around the needle, and the dial's
// own needle is the first frame's: no black box, no second needle.
TEST_F(HardwareWindowTest, TheSpeedometersNeedleFramesMatchItsDial)
{
    const QImage dial = *m_window->pictures().image("speedo");
    const QImage left = *m_window->pictures().image("speedo2");
    const QImage right = *m_window->pictures().image("speedo3");
    const QPoint at(289 - 250, 200 - 180); // where the lesson pastes them over the dial
    int differing = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            // Every pixel of the first frame is compared, so a frame with a background of its own
            // or a shifted needle would give a count above zero.
            differing += dial.pixel(at + QPoint(x, y)) != left.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(right.pixelColor(0, 0), dial.pixelColor(at));
    EXPECT_NE(right.pixelColor(0, 0), QColor(Qt::black));
    // These columns and rows end at x 29 and y 19, above and to the left of where the frames
    // start, so no frame would cover a needle drawn here.
    for (int y = 4; y < 20; ++y) {
        for (int x = 8; x < 30; ++x) {
            EXPECT_NE(dial.pixelColor(x, y), QColor(Qt::white)) << "a needle outside the frames at " << x << "," << y;
        }
    }
}

// The write's literals are lifted whole from the listing: the sprite begins at the "0" of "0x55" and "0xAA", as the
// suite's face draws them, not three pixels into it.
TEST_F(HardwareWindowTest, TheWritesLiteralsAreLiftedWhole)
{
    HardwareTutor& tutor = m_window->tutor();
    choose(6);
    click("startSB");
    for (const char* typed : {"3", "9"}) {
        // A visible box is not enough: the clock must also have stopped, which marks the lesson as
        // waiting for its input. The two values answer two such waits.
        for (int i = 0; i < 5000 && !(tutor.EepEdit.visible && !engine().clock().enabled()); ++i) {
            engine().clock().tick();
        }
        ASSERT_TRUE(tutor.EepEdit.visible);
        // Sets the tutor's own field and calls its handler directly, so no widget takes part in
        // the entry.
        tutor.EepEdit.caption = typed;
        tutor.StopButtonClick();
        engine().clock().tick();
    }
    // Each pair is a step and the y of its text row, in rising order of steps because the lesson
    // only ticks forward here.
    for (const auto& [step, y] : {std::pair{121, 287}, std::pair{134, 317}}) {
        tickUntilStep(step);
        ASSERT_EQ(engine().state().LessonStep, step);
        const int x = engine().state().SpriteX;
        // Looks for one yellow pixel in the columns left to right, both included, over 13 rows:
        // for y 287 these are 285 to 297.
        const auto yellowIn = [&](int left, int right) {
            for (int column = left; column <= right; ++column) {
                for (int row = y - 2; row < y + 11; ++row) {
                    if (engine().canvas().pixel(column, row) == platform::colours::Yellow) {
                        return true;
                    }
                }
            }
            return false;
        };
        // A sprite taken too far to the right would leave part of the "0" in the two columns
        // before it, so these must be free of yellow while the first three columns of the sprite
        // hold some.
        EXPECT_FALSE(yellowIn(x - 2, x - 1)) << "nothing of the literal left of the sprite at step " << step;
        EXPECT_TRUE(yellowIn(x, x + 2)) << "the literal's first digit in the sprite at step " << step;
    }
}
