/*
 * Drives the main window with mouse events aimed at window coordinates, so a control that is
 * hidden, covered or cut off fails even when its handler works. Every helper click goes through
 * clickAt, which acts on whatever childAt finds; drawnCentre first checks a button's face, and
 * clickButton, openPage and takePart build on the two. A click on RunSB returns only when the run
 * stops, so its stop has to be armed beforehand, just as file choices and answers are queued
 * before the click that asks for them.
 */
#include "bench/tests/ui/BenchWindowFixture.h"
#include "bench/ui/BreadboardView.h"
#include "bench/ui/EepromWindow.h"
#include "bench/ui/ListWindow.h"
#include "bench/ui/OptionsDialog.h"
#include "bench/ui/TerminalWindow.h"
#include "bench/ui/WatchWindow.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::blinkProgram;
using kivobench::testing::codeLine;
using platform::testing::child;

namespace {

// A student's mouse: it reaches only what the window draws at a point, and clicks that.
class ReachTest : public BenchWindowTest {
protected:
    // Until the window is shown, isVisible is false for its children and childAt has nothing
    // visible to find.
    ReachTest() { window->show(); }

    // Whatever the window shows at that point takes the click, as a real press would reach it.
    void clickAt(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // childAt gives the deepest visible child under the point, which need not be the one the
        // caller meant, so a covering widget would receive the click.
        QWidget* target = window->childAt(at);
        // A failed ASSERT leaves only this helper; the calling test carries on, so callers check
        // the effect of the click themselves.
        ASSERT_NE(target, nullptr) << "nothing drawn at " << at.x() << "," << at.y();
        const QPoint local = target->mapFrom(window.get(), at);
        // The move comes before the press, as with a real pointer: the breadboard reports
        // positions from its move events, and a bare press and release would skip that.
        QMouseEvent move(QEvent::MouseMove, QPointF(local), target->mapToGlobal(QPointF(local)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QTest::mouseClick(target, button, {}, local);
    }

    // The button's whole face is drawn and nothing lies over it; returns its centre in the window.
    QPoint drawnCentre(const QWidget* button)
    {
        const QRect face(button->mapTo(window.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
        EXPECT_TRUE(window->rect().contains(face)) << button->objectName().toStdString();
        const QPoint inset(2, 2);
        // QRect's right and bottom are the last pixels inside, so all four probes lie two pixels
        // within the face. A 24 by 24 button at (10,10) covers 10 to 33 and is probed at (12,12),
        // (31,31), (12,31) and (31,12).
        for (const QPoint corner :
             {face.topLeft() + inset, face.bottomRight() - inset, QPoint(face.left(), face.bottom()) + QPoint(2, -2),
              QPoint(face.right(), face.top()) + QPoint(-2, 2)}) {
            EXPECT_EQ(window->childAt(corner), button)
                << button->objectName().toStdString() << " is covered at " << corner.x() << "," << corner.y();
        }
        return face.center();
    }

    void clickButton(const char* name) { clickAt(drawnCentre(child<QToolButton>(window.get(), name))); }

    // The parts bar's page with that caption, opened by a click on its tab.
    void openPage(const QString& caption)
    {
        auto* bar = child<QTabWidget>(window.get(), "ComponentBar");
        for (int tab = 0; tab < bar->count(); ++tab) {
            if (bar->tabText(tab) == caption) {
                // tabRect is in the tab bar's own coordinates, hence the check against the bar's
                // rect and the mapping to the window before the click.
                const QRect drawn = bar->tabBar()->tabRect(tab);
                EXPECT_TRUE(bar->tabBar()->rect().contains(drawn)) << caption.toStdString() << " tab is cut off";
                clickAt(bar->tabBar()->mapTo(window.get(), drawn.center()));
                // The index must follow from the click itself; nothing here sets the page
                // directly.
                ASSERT_EQ(bar->currentIndex(), tab);
                return;
            }
        }
        FAIL() << "no page " << caption.toStdString();
    }

    void takePart(const QString& page, const char* button, QPoint at)
    {
        openPage(page);
        clickButton(button);
        // The button's click only picks the part up; the next click on the board puts it down, so
        // without this check a dead button would show up later as a missing part.
        ASSERT_TRUE(window->editor().placing()) << button;
        clickAt(at);
    }

    // Clicks a drawn button from inside the run loop once the chip has run that many cycles.
    void clickWhenCycles(const char* name, std::uint64_t cycles)
    {
        // A zero interval timer fires on each turn of the event loop, including the turns taken
        // inside a run. The window owns it, so it goes with the window if the count is never
        // reached.
        auto* timer = new QTimer(window.get());
        QObject::connect(timer, &QTimer::timeout, window.get(), [this, timer, name, cycles] {
            // The chip moves on by many cycles between two turns, so an exact match could be
            // missed.
            if (window->bench().engine().chip().cycles() >= cycles) {
                // Stopped before the click, because handling the click may turn the event loop
                // again and fire a second one.
                timer->stop();
                clickButton(name);
            }
        });
        timer->start(0);
    }
};

TEST_F(ReachTest, EveryCommandButtonIsDrawnWholeAndTakesAClickWhereItIsDrawn)
{
    const char* commands[] = {"LoadSB", "LdComSB", "SaveSB", "SchemSB", "ClrSB",   "OptionsSB", "HelpSB",
                              "RunSB",  "PauseSB", "StepSB", "StopSB",  "WatchSB", "EepShowSB", "CWindSB"};
    for (const char* name : commands) {
        SCOPED_TRACE(name);
        auto* button = child<QToolButton>(window.get(), name);
        ASSERT_NE(button, nullptr);
        // The mapped point is one below the button's last row, so a value of 56 still means the
        // button ends at row 55.
        EXPECT_LE(button->mapTo(window.get(), QPoint(0, button->height())).y(), 56) << "reaches into the board";
        // The spy is attached before the click and must count exactly one: zero is a lost click,
        // two a doubled one.
        QSignalSpy clicked(button, &QToolButton::clicked);
        if (std::string_view(name) == "OptionsSB") {
            // Queued ahead, since the click does not return while a modal dialog is open; the
            // dialog's own event loop then runs the reject.
            QTimer::singleShot(0, window->optionsDialog(), &QDialog::reject);
        }
        if (std::string_view(name) == "RunSB") {
            clickWhenCycles("StopSB", 10);
        }
        desktop.answerNext(platform::Answer::Cancel);
        clickButton(name);
        EXPECT_EQ(clicked.count(), 1);
    }
}

TEST_F(ReachTest, TheMainWindowsTextsFitOnEveryPartsPage)
{
    auto* bar = child<QTabWidget>(window.get(), "ComponentBar");
    for (int tab = 0; tab < bar->count(); ++tab) {
        SCOPED_TRACE(bar->tabText(tab).toStdString());
        // Only the current page's widgets are visible, so each page has to be opened before its
        // texts can be judged.
        openPage(bar->tabText(tab));
        platform::testing::expectTextFits(*window);
    }
}

TEST_F(ReachTest, TheSideWindowsAndTheConverterBarShowTheirTextsWhole)
{
    window->bench().circuit().addPart(PartKind::Converter, 210, 210);
    // The part went straight into the circuit, past the editor, so the window has to be told to
    // catch up.
    window->redrawBoard();
    platform::testing::expectTextFits(*window);
    clickButton("WatchSB");
    clickButton("EepShowSB");
    clickButton("CWindSB");
    for (QWidget* side :
         std::initializer_list<QWidget*>{window->watchWindow(), window->eepromWindow(), window->listWindow()}) {
        SCOPED_TRACE(side->objectName().toStdString());
        EXPECT_TRUE(side->isVisible());
        platform::testing::expectTextFits(*side);
    }
}

TEST_F(ReachTest, TheTerminalsLampCaptionsStandClearOfItsRxFrame)
{
    window->bench().circuit().addPart(PartKind::AsyncLink, 210, 210);
    window->redrawBoard();
    TerminalWindow* terminal = window->terminalWindow();
    ASSERT_TRUE(terminal->isVisible());
    platform::testing::expectTextFits(*terminal);
    for (const char* name : {"Label4", "Label5", "Label6", "Label3"}) {
        const auto* label = child<QLabel>(terminal, name);
        // Text can spill out of its label and a label can be wider than its text, so both are
        // measured. A caption at x 200 may be 47 wide, ending at 247, but not 48.
        const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        EXPECT_LT(textRight, 248) << name << " runs into the Rx frame";
        EXPECT_LE(label->geometry().right(), 247) << name;
    }
}

TEST_F(ReachTest, EveryPartButtonShowsAPictureAndItsNameAndStartsItsPartWhereItIsDrawn)
{
    auto* bar = child<QTabWidget>(window.get(), "ComponentBar");
    int buttons = 0;
    for (int tab = 0; tab < bar->count(); ++tab) {
        openPage(bar->tabText(tab));
        for (QToolButton* button : bar->widget(tab)->findChildren<QToolButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_FALSE(button->text().isEmpty());
            bool number = false;
            // toInt sets the flag only when the whole caption reads as a number: "12" would fail
            // here, "LED" passes.
            button->text().toInt(&number);
            EXPECT_FALSE(number) << "a kind number, not a name";
            clickAt(drawnCentre(button));
            EXPECT_TRUE(window->editor().placing());
            clickAt({300, 300}, Qt::RightButton); // a right click on the board lets the part go
            EXPECT_FALSE(window->editor().placing());
            ++buttons;
        }
    }
    // Counted over all pages, so a kind left without a button shows as a total that is too low.
    EXPECT_EQ(buttons, kPartKinds);
}

TEST_F(ReachTest, AStudentBuildsRunsAndSavesACircuitByClickingOnly)
{
    takePart("Chip", "PICSB", {7, 56}); // RB7 at (126, 441)
    takePart("Display", "LedSB", {210, 371});
    takePart("Resistor", "resGSB", {280, 399});
    ASSERT_EQ(window->bench().circuit().ComponentTotal(), 3);
    EXPECT_EQ(window->bench().circuit().component(0).Top, 56) << "the processor lies inside the board";
    // The first four clicks lay one wire, from RB7 over two corners to the LED's upper end; the
    // last two join its lower end to the resistor. That makes the two wires asserted below.
    for (const QPoint at :
         {QPoint(126, 441), QPoint(168, 442), QPoint(168, 372), QPoint(210, 372), QPoint(210, 399), QPoint(280, 400)}) {
        clickAt(at);
    }
    ASSERT_EQ(window->bench().circuit().WireCount(), 2);

    desktop.chooseNext(folder.write("blink.lst", blinkProgram()).string());
    clickButton("LoadSB");
    ASSERT_EQ(window->windowTitle(), "KivoBench    List File = blink    ");

    clickWhenCycles("StopSB", 5000);
    clickButton("RunSB");
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_GE(window->bench().engine().chip().cycles(), 5000u);
    EXPECT_TRUE(window->runControl().idle());

    desktop.chooseNext(folder.file("blink.cct").string());
    clickButton("SaveSB");
    EXPECT_FALSE(window->editor().schematicChanged());
    const std::string saved = folder.read("blink.cct");
    // Only the text ahead of EndImage is compared. In each group of five numbers the first is the
    // left edge and the third the top: the chip's 7 and 56 are the point where it was dropped.
    EXPECT_EQ(saved.substr(0, saved.find("EndImage")), "Component List\r\n7\r\n128\r\n56\r\n447\r\n13\r\n"
                                                       "203\r\n217\r\n369\r\n401\r\n10\r\n"
                                                       "274\r\n286\r\n397\r\n443\r\n27\r\n");
    EXPECT_EQ(window->windowTitle(), "KivoBench    List File = blink    Circuit File = blink    ");
}

} // namespace
