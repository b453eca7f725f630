/*
 * Checks the options dialog: its start values, the limits of its number boxes, its pages and the
 * ways to open and close it. Opened from the main window the dialog is modal and the opening call
 * returns only once it is closed, so those tests queue a zero timer first and do their work inside
 * the dialog's own event loop. The others show the dialog directly and work on it from outside.
 * Either way the entries are checked in the bench's options after closing, since that is when they
 * are corrected and stored.
 */
#include "bench/ui/OptionsDialog.h"
#include "bench/tests/ui/BenchWindowFixture.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using platform::testing::child;

namespace {

TEST_F(BenchWindowTest, OptionsOpenOnGeneralWithTheirStartValues)
{
    OptionsDialog* dialog = window->optionsDialog();
    bool checked = false;
    // Must be queued before the click below, which does not return while the dialog is open. The
    // callback has to close the dialog, or the test would hang there.
    QTimer::singleShot(0, window.get(), [&] {
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->windowTitle(), "Options");
        EXPECT_EQ(dialog->OptionPage()->tabText(dialog->OptionPage()->currentIndex()), "General");
        EXPECT_EQ(child<QLineEdit>(dialog, "LogicWindow")->text(), "1000");
        EXPECT_EQ(child<QLineEdit>(dialog, "StepEdit")->text(), "5000");
        EXPECT_TRUE(child<QCheckBox>(dialog, "IniteepCB")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "WDTCB")->isChecked());
        child<QCheckBox>(dialog, "WDTCB")->setChecked(true);
        checked = true;
        dialog->close();
    });
    child<QToolButton>(window.get(), "OptionsSB")->click();
    // Without this flag a dialog that never opened would skip all the checks above unnoticed.
    EXPECT_TRUE(checked);
    EXPECT_TRUE(window->bench().options().enableWdt);
}

// Typing is filtered key by key, but the minimum is applied on closing, so that a user can pass
// through small numbers while typing. Here 12 becomes 500 for the step delay, 150 becomes 200 for
// the logic window, and the pasted x1 ends as 200 for the space.
TEST_F(BenchWindowTest, NumberBoxesTakeDigitsOnlyAndTheirMinimumOnClose)
{
    OptionsDialog* dialog = window->optionsDialog();
    dialog->show();
    QLineEdit* step = child<QLineEdit>(dialog, "StepEdit");
    step->clear();
    QTest::keyClicks(step, "12a");
    EXPECT_EQ(step->text(), "12");
    QLineEdit* logic = child<QLineEdit>(dialog, "LogicWindow");
    logic->setText("150");
    QLineEdit* mark = child<QLineEdit>(dialog, "MarkEdit");
    mark->clear();
    // Nine digits typed, seven kept: the box is full after the 7.
    QTest::keyClicks(mark, "123456789");
    EXPECT_EQ(mark->text(), "1234567");
    child<QLineEdit>(dialog, "SpaceEdit")->setText("x1"); // pasted text
    dialog->close();
    const BenchOptions& options = window->bench().options();
    EXPECT_EQ(options.stepDelay, "500");
    EXPECT_EQ(options.logicWindow, "200");
    EXPECT_EQ(options.mark, "1234567");
    EXPECT_EQ(options.space, "200");
    // The box itself takes over the corrected value, not just the stored option.
    dialog->show();
    EXPECT_EQ(step->text(), "500");
    dialog->close();
}

TEST_F(BenchWindowTest, ADoubleClickOpensThePageOfThePartUnderTheMouse)
{
    Circuit& circuit = window->bench().circuit();
    circuit.addPart(PartKind::SquareWave, 210, 210);
    circuit.addPart(PartKind::Led, 350, 210);
    QWidget* board = child<QWidget>(window.get(), "Breadboard");
    struct Case {
        QPoint at;
        QString page; // empty: no dialog
    };
    // A part with settings opens its own page, bare board opens General, and a part without
    // settings, the LED, opens nothing.
    const Case cases[] = {
        {{220, 220}, "Sig Gen"},
        {{100, 300}, "General"},
        {{355, 220}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page.toStdString());
        QString shown;
        // Reads the page and closes the dialog from inside its event loop. If no dialog opens,
        // `shown` stays empty, which is what the LED case expects.
        QTimer::singleShot(0, window.get(), [&] {
            OptionsDialog* dialog = window->optionsDialog();
            if (dialog->isVisible()) {
                shown = dialog->OptionPage()->tabText(dialog->OptionPage()->currentIndex());
                dialog->close();
            }
        });
        QTest::mousePress(board, Qt::LeftButton, {}, c.at);
        QTest::mouseDClick(board, Qt::LeftButton, {}, c.at);
        EXPECT_EQ(shown, c.page);
        // When no dialog opened, the timer may still be pending. It has to fire here, while
        // `shown`, which it holds by reference, is still alive.
        QCoreApplication::processEvents();
    }
}

// Escape counts as closing, not as cancelling. The typed 900 lies above the minimum of 500, so it
// must arrive unchanged.
TEST_F(BenchWindowTest, EscapeClosesTheOptionsAndKeepsWhatWasTyped)
{
    OptionsDialog* dialog = window->optionsDialog();
    bool typed = false;
    QTimer::singleShot(0, window.get(), [&] {
        QLineEdit* step = child<QLineEdit>(dialog, "StepEdit");
        step->setFocus();
        // The typing then replaces the start value instead of adding to it.
        step->selectAll();
        QTest::keyClicks(step, "900");
        QTest::keyClick(step, Qt::Key_Escape);
        typed = true;
    });
    child<QToolButton>(window.get(), "OptionsSB")->click(); // returns once the dialog is closed
    EXPECT_TRUE(typed);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(window->bench().options().stepDelay, "900");
}

// The digit filter must let control keys through. The number travels by the clipboard: 4321 is
// copied from one box, pasted over the 77 in the other, and then cut from the first.
TEST_F(BenchWindowTest, TheNumberBoxesTakeTheEditingShortcuts)
{
    OptionsDialog* dialog = window->optionsDialog();
    dialog->show();
    QLineEdit* mark = child<QLineEdit>(dialog, "MarkEdit");
    QLineEdit* space = child<QLineEdit>(dialog, "SpaceEdit");
    mark->setText("4321");
    space->setText("77");
    QTest::keyClick(mark, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(mark->selectedText(), "4321");
    QTest::keyClick(mark, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(space, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(space, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(space->text(), "4321");
    QTest::keyClick(mark, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(mark, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(mark->text(), "");
    QTest::keyClicks(mark, "5b"); // typed letters are still dropped
    EXPECT_EQ(mark->text(), "5");
    dialog->close();
}

TEST_F(BenchWindowTest, TheOptionPagesShowWholeInRowsOfTabsWithTheirGroupCaptions)
{
    OptionsDialog* dialog = window->optionsDialog();
    dialog->show();
    QTabWidget* pages = dialog->OptionPage();
    // Keyed by the page's object name. A page that is not listed makes `at` throw, so a new page
    // needs an entry here, even an empty one.
    const std::map<QString, QStringList> groups{
        {"TabSheet1", {" Window", "Trigger", "Trigger Edge"}},
        {"TabSheet2", {"Gate"}},
        {"TabSheet3", {}},
        {"TabSheet4", {}},
        {"TabSheet5", {"Data", "Parity"}},
    };
    for (int page = 0; page < pages->count(); ++page) {
        const QString name = pages->widget(page)->objectName();
        SCOPED_TRACE(name.toStdString());
        // The tabs are separate tool buttons, named after their page with Tab added.
        auto* tab = child<QToolButton>(dialog, name + "Tab");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->text(), pages->tabText(page));
        // Mapped to the dialog's coordinates, since the button's own position is relative to its
        // parent.
        EXPECT_TRUE(dialog->rect().contains(QRect(tab->mapTo(dialog, QPoint(0, 0)), tab->size())));
        QTest::mouseClick(tab, Qt::LeftButton);
        ASSERT_EQ(pages->currentIndex(), page);
        QStringList titles;
        for (const QGroupBox* group : pages->widget(page)->findChildren<QGroupBox*>()) {
            titles << group->title();
        }
        // Compares the order as well as the captions, in the order in which the page holds its
        // group boxes.
        EXPECT_EQ(titles, groups.at(name));
        platform::testing::expectTextFits(*dialog);
    }
    EXPECT_EQ(child<QLabel>(dialog, "LogicWindowUnit")->text(), "uS");
    EXPECT_EQ(child<QLabel>(dialog, "MarkUnit")->text(), "uS");
    EXPECT_EQ(child<QLabel>(dialog, "SpaceUnit")->text(), "uS");
    dialog->close();
}

} // namespace
