// The debug console through the window, with COM1 a pseudo-terminal that the test answers as the board.
#include "basic/core/SerialBoardPort.h"
#include "basic/ui/EditorView.h"
#include "basic/ui/MainWindow.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"
#include "serial/qt/QtEventDispatch.h"
#include "serial/tests/SerialTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kivolingo;
using platform::Answer;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

const char* const kProgram = "DebugMode\n"    // line 0: no step
                             "b0 = 1\n"       // line 1: step 0
                             "\n"             // line 2
                             "high portb 0\n" // line 3: step 1
                             "b1 = b0 + 2\n"; // line 4: step 2

// The members' order carries the set-up. The pseudo-terminal comes first because the COM1 setting
// needs its path, then the folder and the program folder set to it. The window is last, so
// everything it uses exists before it.
class DebugConsoleWindow : public ::testing::Test {
protected:
    DebugConsoleWindow() : m_home(m_folder.path()), m_previous(std::filesystem::current_path())
    {
        // Installed before the window creates its serial port, since the tests drive that port by
        // pumping Qt's event loop in answer().
        serial::installQtDispatch();
        std::filesystem::current_path(m_folder.path());
        window = std::make_unique<MainWindow>(std::make_unique<SerialBoardPort>());
        window->setAttribute(Qt::WA_QuitOnClose, false);
        window->show();
        // Start-up opens the port, so it has to run before any button that talks to the board.
        window->timer1().tick();
        // With a file name already set, compiling asks for none and no dialog has to be queued.
        window->workspace().setSourceFileName(m_folder.file("debug.kls").string());
        window->editor().setText(kProgram);
        m_desktop.clear();
    }
    ~DebugConsoleWindow() override
    {
        // The window goes while its port, folder and desktop still exist, and the working
        // directory is put back before the temporary folder is destroyed.
        window.reset();
        std::filesystem::current_path(m_previous);
    }

    QToolButton* button(const char* name) { return child<QToolButton>(window.get(), name); }
    QStringList memo(const char* name)
    {
        const QString text = child<QPlainTextEdit>(window.get(), name)->toPlainText();
        // Splitting an empty text would give a list with one empty string. Returning an empty list
        // keeps the size equal to the number of messages.
        return text.isEmpty() ? QStringList{} : text.split('\n');
    }
    // The buttons that can be clicked now, in the bar's order.
    QStringList enabledButtons()
    {
        QStringList names;
        for (const char* name : {"DebugButt", "StopButt", "PauseSB", "RunButt", "StepButt", "ReadButt", "WriteButt",
                                 "ClearButt", "ExitDebugSB"}) {
            if (button(name)->isEnabled()) {
                names << name;
            }
        }
        return names;
    }
    void click(const char* name)
    {
        QToolButton* b = button(name);
        // Clicking a disabled button does nothing in Qt, so without this check a test would go on
        // and fail later at a less telling place.
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }
    // The board's answer, once the window has handled it.
    void answer(const std::string& bytes, const std::function<bool()>& handled)
    {
        m_pty.write(bytes);
        QElapsedTimer clock;
        clock.start();
        // The wait ends when the predicate holds or after three seconds. A timeout is not reported
        // here; the check after the call has to notice it. The predicate must be false before the
        // answer arrives, or nothing is pumped.
        while (!handled() && clock.elapsed() < 3000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // Every control button still shows its picture where it stood, in greys only, while the panel stands aside.
    void expectGreyedControls()
    {
        // The picture stands in for the panel at the same place, so a button's position inside the
        // panel is also its position in the image. That is why only direct children are looked up.
        const QImage column = child<QLabel>(window.get(), "BlurPanel")->pixmap().toImage();
        auto* panel = child<QWidget>(window.get(), "ControlPanel");
        const auto buttons = panel->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
        EXPECT_EQ(buttons.size(), 10);
        for (const QToolButton* b : buttons) {
            SCOPED_TRACE(b->objectName().toStdString());
            int drawn = 0;
            bool coloured = false;
            const QRect place = b->geometry();
            // QRect's bottom and right are the last row and column inside it, so both loops
            // include them.
            for (int y = place.top(); y <= place.bottom(); ++y) {
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QColor c = column.pixelColor(x, y);
                    // Pixels brighter than 60 count as drawn, and more than 12 are needed for a
                    // button to pass. A pixel is grey when its red, green and blue are equal, so
                    // one differing pixel marks the button as coloured.
                    drawn += c.value() > 60 ? 1 : 0;
                    coloured = coloured || c.red() != c.green() || c.green() != c.blue();
                }
            }
            EXPECT_GT(drawn, 12) << "a readable picture";
            EXPECT_FALSE(coloured);
        }
    }
    int selectedLine() { return window->editor().textCursor().block().blockNumber(); }
    void clickLine(int line)
    {
        EditorView& editor = window->editor();
        // The caret's rectangle is in viewport coordinates and the viewport receives the mouse
        // events, so the click goes there. The few pixels to the right land it on the line's text.
        const QRect place = editor.cursorRect(QTextCursor(editor.document()->findBlockByNumber(line)));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, place.center() + QPoint(4, 0));
    }

    serial::testing::TestPty m_pty;
    serial::testing::PortEnvironment m_com1{1, m_pty.path()};
    TempFolder m_folder;
    ProgramFolderOverride m_home;
    std::filesystem::path m_previous;
    FakeDesktop m_desktop;
    std::unique_ptr<MainWindow> window;
};

// Walks one session in order, with each stage relying on the one before: compile, connect, set a
// break point, step, read a variable, run to the break, quit, clear, exit. After a click the byte
// sent to the board is checked first, then the board's answer is played and its effect on the
// window is read.
TEST_F(DebugConsoleWindow, ADebugSessionThroughTheButtons)
{
    auto* console = child<QWidget>(window.get(), "DebugConsole");
    EXPECT_FALSE(console->isVisible());
    button("CompileSB")->click();
    ASSERT_TRUE(console->isVisible()) << m_desktop.lastMessage();
    EXPECT_TRUE(window->editor().isReadOnly());
    EXPECT_EQ(m_pty.read(300, 1), "Q") << "every compile ends a connection";
    EXPECT_EQ(enabledButtons(), (QStringList{"DebugButt", "ExitDebugSB"}));
    platform::testing::expectTextFits(*window);

    click("DebugButt");
    EXPECT_EQ(m_pty.read(1000, 1), "D");
    EXPECT_EQ(button("DebugButt")->property("picture").toString(), "pcon");
    answer(std::string(1, '\0'), [&] { return !memo("InMemo").isEmpty(); });
    EXPECT_EQ(memo("InMemo"), QStringList{"IN> debug mode"});
    EXPECT_EQ(selectedLine(), 1);
    // While connected, the console cannot be left; the debug button stays enabled because it also
    // ends the connection.
    EXPECT_EQ(enabledButtons(), (QStringList{"DebugButt", "RunButt", "StepButt", "ReadButt", "WriteButt"}));
    EXPECT_FALSE(child<QWidget>(window.get(), "ControlPanel")->isVisible());
    EXPECT_TRUE(child<QWidget>(window.get(), "BlurPanel")->isVisible());
    expectGreyedControls();
    platform::testing::expectTextFits(*window);
    EXPECT_EQ(button("ClearButt")->property("picture").toString(), "trashful");

    clickLine(4);
    EXPECT_EQ(window->console()->BreakStatement(), 2);
    // The size is asserted because the next two lines index the first selection.
    ASSERT_EQ(window->editor().extraSelections().size(), 1);
    EXPECT_EQ(window->editor().extraSelections()[0].cursor.block().blockNumber(), 4);
    EXPECT_EQ(window->editor().extraSelections()[0].format.foreground().color(), QColor(Qt::red));
    EXPECT_FALSE(window->editor().document()->isModified()) << "the red mark is not an edit";

    click("StepButt");
    EXPECT_EQ(m_pty.read(1000, 1), "P");
    // The step button stays off until the board has answered, so a second step cannot overtake the
    // first.
    EXPECT_FALSE(button("StepButt")->isEnabled());
    answer(std::string(1, '\1'), [&] { return memo("InMemo").size() == 2; });
    EXPECT_EQ(memo("InMemo").last(), "IN> single step");
    EXPECT_EQ(selectedLine(), 3);

    // The variable is sent as 'E' and its register address, 0Ch for b0. The board answers with the
    // raw byte: 'X' has the code 58h, hence $58 in the memo.
    child<QLineEdit>(window.get(), "RRegEdit")->setText("$b0");
    click("ReadButt");
    EXPECT_EQ(m_pty.read(1000, 2), std::string("E\x0C"));
    answer("X", [&] { return !memo("OutMemo").isEmpty(); });
    EXPECT_EQ(memo("OutMemo"), QStringList{"OUT> B0 = $58"});
    platform::testing::expectTextFits(*window);

    // With a break point set, running sends 'B' and the step number 2. The board echoes 'B' to
    // confirm, and its later byte 2 says that the break was reached.
    click("RunButt");
    EXPECT_EQ(m_pty.read(1000, 2), std::string("B\x02"));
    answer("B", [&] { return memo("InMemo").size() == 3; });
    EXPECT_EQ(memo("InMemo").last(), "IN> run mode on - break enabled");
    EXPECT_EQ(enabledButtons(), (QStringList{"StopButt", "PauseSB"}));
    answer(std::string(1, '\2'), [&] { return memo("InMemo").size() == 4; });
    EXPECT_EQ(memo("InMemo").last(), "IN> stopped at break point");
    EXPECT_EQ(selectedLine(), 4);

    // The same button now disconnects. The console treats the connection as ended once the board
    // has returned the 'Q'.
    click("DebugButt");
    EXPECT_EQ(m_pty.read(1000, 1), "Q");
    answer("Q", [&] { return memo("InMemo").size() == 5; });
    EXPECT_EQ(memo("InMemo").last(), "IN> quit");
    EXPECT_EQ(button("DebugButt")->property("picture").toString(), "pcoff");
    EXPECT_EQ(enabledButtons(), (QStringList{"DebugButt", "ClearButt", "ExitDebugSB"}));
    EXPECT_TRUE(m_desktop.messages().empty());

    // The answer is queued before the click, because the question is put and answered while the
    // click is being handled.
    m_desktop.answerNext(Answer::Yes);
    click("ClearButt");
    EXPECT_EQ(m_desktop.lastMessage(), "Clear In and Out text?");
    EXPECT_TRUE(memo("InMemo").isEmpty());
    EXPECT_TRUE(memo("OutMemo").isEmpty());
    EXPECT_EQ(button("ClearButt")->property("picture").toString(), "trash");

    click("ExitDebugSB");
    EXPECT_FALSE(console->isVisible());
    EXPECT_FALSE(window->editor().isReadOnly());
    EXPECT_TRUE(child<QWidget>(window.get(), "ControlPanel")->isVisible());
    EXPECT_TRUE(window->editor().extraSelections().isEmpty()) << "the break point goes with the console";
}

TEST_F(DebugConsoleWindow, TheConsoleGoesWithAProgramWithoutDebugModeAndWithTheText)
{
    auto* console = child<QWidget>(window.get(), "DebugConsole");
    button("CompileSB")->click();
    ASSERT_TRUE(console->isVisible());
    // The console locked the editor, and the test unlocks it to put in a program without
    // DebugMode. Compiling that program must hide the console by itself.
    window->editor().setReadOnly(false);
    window->editor().setText("b0 = 1\n");
    button("CompileSB")->click();
    EXPECT_FALSE(console->isVisible());
    EXPECT_FALSE(window->editor().isReadOnly());

    window->editor().setText(kProgram);
    button("CompileSB")->click();
    ASSERT_TRUE(console->isVisible());
    button("ClearSB")->click();
    EXPECT_FALSE(console->isVisible()) << "clearing the workspace puts the console away";
}

TEST_F(DebugConsoleWindow, AnotherSourceStartsWithoutTheLastProgramsResults)
{
    // Runs a compile and a short connection, leaving a status and two memo lines behind. It needs
    // empty memos at the start, because it waits for exactly two lines.
    const auto panel = [&](const char* name) { return child<QLabel>(window.get(), name)->text(); };
    const auto connectOnce = [&] {
        button("CompileSB")->click();
        ASSERT_EQ(m_pty.read(300, 1), "Q");
        // The board's answer to the compile's "Q" leaves the compile's result.
        m_pty.write("Q");
        QElapsedTimer clock;
        clock.start();
        // The answer to the compile's 'Q' changes nothing visible, so there is no condition to
        // wait for and the events are pumped for a fixed time. Connecting earlier could mix that
        // byte into the new session.
        while (clock.elapsed() < 200) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        ASSERT_EQ(panel("StatusPanel0"), "Success");
        click("DebugButt");
        answer(std::string(1, '\0'), [&] { return !memo("InMemo").isEmpty(); });
        click("DebugButt");
        answer("Q", [&] { return memo("InMemo").size() == 2; });
        // Both bytes are read at once: 'D' from connecting and 'Q' from disconnecting.
        ASSERT_EQ(m_pty.read(1000, 2), "DQ");
        ASSERT_FALSE(memo("InMemo").isEmpty());
    };
    connectOnce();
    // An unmodified text lets the load go ahead without an offer to save, so just the file name
    // has to be queued.
    window->editor().setModified(false);
    m_folder.write("other.kls", "b2 = 3\n");
    m_desktop.chooseNext(m_folder.file("other.kls").string());
    button("LoadSB")->click();
    EXPECT_TRUE(memo("InMemo").isEmpty());
    EXPECT_EQ(panel("StatusPanel0"), "");
    EXPECT_EQ(panel("StatusPanel2"), "");
    EXPECT_EQ(button("ClearButt")->property("picture").toString(), "trash");

    window->editor().setText(kProgram);
    connectOnce();
    // Only the name changes here, not the text, so the memos must be emptied by the compile
    // noticing another file.
    window->workspace().setSourceFileName(m_folder.file("renamed.kls").string());
    button("CompileSB")->click();
    EXPECT_TRUE(memo("InMemo").isEmpty()) << "a compile of another file starts with empty memos";
}

TEST_F(DebugConsoleWindow, ClosingWhileConnectedEndsTheConnection)
{
    button("CompileSB")->click();
    EXPECT_EQ(m_pty.read(300, 1), "Q");
    click("DebugButt");
    EXPECT_EQ(m_pty.read(1000, 1), "D");
    answer(std::string(1, '\0'), [&] { return !memo("InMemo").isEmpty(); });
    // Nothing answers this time: the window has to send 'Q' on its own while closing, so the board
    // is not left in debug mode.
    window->close();
    EXPECT_EQ(m_pty.read(1000, 1), "Q");
}

} // namespace
