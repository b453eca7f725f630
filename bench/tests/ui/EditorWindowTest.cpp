#include "bench/tests/ui/BenchWindowFixture.h"
#include "bench/ui/BreadboardView.h"
#include "bench/ui/ConverterBar.h"
#include "bench/ui/TerminalWindow.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TextFit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <set>

using namespace kivobench;
using kivobench::testing::BenchWindowTest;
using kivobench::testing::blinkProgram;
using platform::testing::child;

namespace {

class EditorWindowTest : public BenchWindowTest {
protected:
    BreadboardView* board() { return child<BreadboardView>(window.get(), "Breadboard"); }

    // A mouse move straight to the board (QTest's needs a window on a screen).
    void move(QPoint at)
    {
        QMouseEvent event(QEvent::MouseMove, QPointF(at), board()->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(board(), &event);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        move(at);
        QTest::mouseClick(board(), button, modifiers, at);
    }
    // Takes a part from the tool bar and drops it with its grid point at `at`.
    void place(const char* button, QPoint at)
    {
        child<QToolButton>(window.get(), button)->click();
        ASSERT_TRUE(window->editor().placing());
        click(at);
    }
};

TEST_F(EditorWindowTest, BuildSaveClearLoadAndRun)
{
    // The processor fits between the tool strip and the board's foot: RB7 at (126, 441).
    place("PICSB", {7, 56});
    place("LedSB", {210, 371});  // anode at (210, 371), cathode at (210, 399)
    place("resGSB", {280, 399}); // pull-down pin at (280, 399)
    ASSERT_EQ(window->bench().circuit().ComponentTotal(), 3);
    EXPECT_EQ(window->bench().circuit().component(0).Top, 56);
    // RB7 out to x = 168 (clear of the other port pins), up to the anode's row, then across to it.
    click({126, 441});
    ASSERT_TRUE(window->editor().wiring());
    click({168, 442});
    click({168, 372});
    click({210, 372});
    // The cathode across to the pull-down.
    click({210, 399});
    click({280, 400});
    ASSERT_FALSE(window->editor().wiring());
    ASSERT_EQ(window->bench().circuit().WireCount(), 2);
    EXPECT_TRUE(window->editor().schematicChanged());

    desktop.chooseNext(folder.file("blink.cct").string());
    child<QToolButton>(window.get(), "SaveSB")->click();
    EXPECT_FALSE(window->editor().schematicChanged());
    desktop.answerNext(platform::Answer::Ok);
    child<QToolButton>(window.get(), "ClrSB")->click();
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 0);
    EXPECT_EQ(window->windowTitle(), "KivoBench    ");
    desktop.chooseNext(folder.file("blink.cct").string());
    child<QToolButton>(window.get(), "LdComSB")->click();
    ASSERT_EQ(window->bench().circuit().WireCount(), 2);
    desktop.clear();

    loadProgram("blink.lst", blinkProgram());
    std::set<QRgb> seen;
    // A frame of the real-time run is some 17,000 cycles: RB7's level at each falls at random.
    stopAfter(400000, [&] {
        EXPECT_FALSE(child<QTabWidget>(window.get(), "ComponentBar")->isEnabled());
        EXPECT_EQ(board()->image().pixel(7 + 86, 56 + 117) & 0xFFFFFF, 0x00FF00u); // the power lamp
        seen.insert(board()->image().pixel(206, 386) & 0xFFFFFF);
    });
    child<QToolButton>(window.get(), "RunSB")->click();
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    EXPECT_TRUE(seen.count(0xFF0000u));
    EXPECT_TRUE(seen.count(0x800000u));
    EXPECT_TRUE(child<QTabWidget>(window.get(), "ComponentBar")->isEnabled());
    EXPECT_EQ(board()->image().pixel(7 + 86, 56 + 117) & 0xFFFFFF, 0x008000u);
}

TEST_F(EditorWindowTest, ClosingWithChangesAsksAndACancelledSaveKeepsItOpen)
{
    place("LedSB", {210, 210});
    desktop.answerNext(platform::Answer::Yes); // save, then the dialog is cancelled
    EXPECT_FALSE(window->close());
    EXPECT_EQ(desktop.lastMessage(), "Schematic has changed. Do you wish to save changes?");
    desktop.answerNext(platform::Answer::Cancel);
    EXPECT_FALSE(window->close());
    desktop.answerNext(platform::Answer::No);
    EXPECT_TRUE(window->close());
}

TEST_F(EditorWindowTest, APushButtonPressedWithTheMouseDrivesItsNode)
{
    place("PBSB", {210, 210});    // pins at (210, 231) and (231, 231)
    place("stateSB", {280, 210}); // probe at (280, 245)
    place("GndSB", {210, 280});   // pin at (210, 280)
    place("res5SB", {350, 210});  // pull-up pin at (350, 252)
    click({231, 231});
    click({280, 232});
    click({281, 245});
    click({280, 246});
    click({350, 246});
    click({351, 252});
    click({210, 231});
    click({210, 280});
    ASSERT_EQ(window->bench().circuit().WireCount(), 3);
    child<QToolButton>(window.get(), "SchemSB")->click();
    ASSERT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    const Circuit& circuit = window->bench().circuit();
    EXPECT_EQ(circuit.component(1).State[1], 1); // high lamp: the pull-up
    click({210 - 2 + 10, 210 - 3 + 8});          // the button's face
    EXPECT_EQ(circuit.component(0).State[0], 1);
    EXPECT_EQ(circuit.component(1).State[0], 1); // low lamp: the button to Ground
}

} // namespace

namespace {

using serial::testing::pumpUntil;

TEST_F(EditorWindowTest, ThePortInterfaceEmptiesTheBoardAndMirrorsOnTheProgrammerBoard)
{
    place("LedSB", {210, 371});
    desktop.answerNext(platform::Answer::No); // keep the board: nothing happens
    child<QToolButton>(window.get(), "ExPrt")->click();
    EXPECT_EQ(desktop.lastMessage(), "This action will clear the screen. Continue?");
    EXPECT_FALSE(window->editor().placing());
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 1);

    desktop.answerNext(platform::Answer::Yes);
    child<QToolButton>(window.get(), "ExPrt")->click();
    ASSERT_TRUE(window->editor().placing());
    EXPECT_EQ(window->bench().circuit().ComponentTotal(), 0);
    click({140, 140});
    ASSERT_EQ(window->bench().circuit().ComponentTotal(), 1);
    EXPECT_TRUE(window->portMirror().present());
    EXPECT_FALSE(child<QTabWidget>(window.get(), "ComponentBar")->isEnabled());
    EXPECT_EQ(pty.read(1000, 1), "S");
    pty.write("S");
    ASSERT_TRUE(pumpUntil(serial::EventQueue::userInterface(), [&] { return window->portMirror().boardShown(); }));
    EXPECT_EQ(window->boardPicture()->x(), 562);
    EXPECT_FALSE(window->portMirror().SerTimer().enabled());

    desktop.answerNext(platform::Answer::Ok); // clearing the board takes the part off: 'Q'
    window->ClrSBClick();
    EXPECT_FALSE(window->portMirror().present());
    EXPECT_TRUE(child<QTabWidget>(window.get(), "ComponentBar")->isEnabled());
    EXPECT_EQ(pty.read(1000, 1), "Q");
}

TEST_F(EditorWindowTest, TheConverterBarAndTheTerminalComeAndGoWithTheirParts)
{
    ConverterBar* converter = window->converterBar();
    place("mx187SB", {210, 154}); // the converter's corner at (208, 146)
    ASSERT_FALSE(converter->bar()->isHidden());
    EXPECT_EQ(converter->bar()->pos(), QPoint(291, 147));
    EXPECT_EQ(converter->voltage()->pos(), QPoint(221, 146));
    converter->bar()->setValue(1000);

    click({240, 200}, Qt::LeftButton, Qt::ShiftModifier); // the move hides the bar
    ASSERT_TRUE(window->editor().placing());
    EXPECT_TRUE(converter->bar()->isHidden());
    EXPECT_TRUE(converter->voltage()->isHidden());
    click({308, 154});
    ASSERT_FALSE(converter->bar()->isHidden());
    EXPECT_EQ(converter->bar()->pos(), QPoint(389, 147));
    EXPECT_EQ(converter->bar()->value(), 1000); // the voltage stays with a move
    EXPECT_EQ(converter->voltage()->text(), "3.095V");
    platform::testing::expectTextFits(*window);

    TerminalWindow* terminal = window->terminalWindow();
    EXPECT_FALSE(terminal->isVisible());
    place("AsyncSB", {210, 350});
    EXPECT_TRUE(terminal->isVisible());
    platform::testing::expectTextFits(*terminal);
    click({230, 370}, Qt::LeftButton, Qt::ControlModifier); // deleted: the terminal closes
    EXPECT_FALSE(terminal->isVisible());
    click({320, 200}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_TRUE(converter->bar()->isHidden());
    place("mx187SB", {210, 154});
    EXPECT_EQ(converter->bar()->value(), 4095); // a new converter starts at 0 volts
}

TEST_F(BenchWindowTest, ThePortInterfaceNeedsAnOpenPort)
{
    window->serialPort().SetPortOpen(false);
    child<QToolButton>(window.get(), "ExPrt")->click();
    EXPECT_EQ(desktop.lastMessage(), "The Com Port could not be activated");
    EXPECT_FALSE(window->editor().placing());
}

} // namespace
