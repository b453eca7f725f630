/*
 * Clicks the Program button twice against a software board: first with an untitled source, which
 * must raise no message, then with a hex file beside a named source, which must end up in the
 * chip. The board, the COM1 mapping and the Qt dispatch are set up before the window, and the
 * window is destroyed before the board stops.
 */
#include "basic/core/SerialBoardPort.h"
#include "basic/ui/MainWindow.h"
#include "boardemu/core/PtyBoardHost.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/TempFolder.h"
#include "serial/qt/QtEventDispatch.h"
#include "serial/tests/SerialTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QToolButton>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kivolingo;
using platform::testing::child;
using platform::testing::FakeDesktop;
using platform::testing::ProgramFolderOverride;
using platform::testing::TempFolder;

namespace {

// The Program button on a window whose COM1 is the software board on a pseudo-terminal.
TEST(ProgramButton, ProgramsTheHexFileBesideTheSource)
{
    boardemu::PtyBoardHost board;
    ASSERT_TRUE(board.start());
    serial::testing::PortEnvironment com1(1, board.slavePath());
    serial::installQtDispatch();
    TempFolder folder;
    ProgramFolderOverride home(folder.path());
    // The start-up keeps com.dat in the current folder.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    FakeDesktop desktop;
    {
        MainWindow window(std::make_unique<SerialBoardPort>());
        // Closing this window must not make the application shared by the test process quit.
        window.setAttribute(Qt::WA_QuitOnClose, false);
        window.timer1().tick();
        // Drops whatever the timer step reported, so that the checks below see messages from the
        // clicks alone.
        desktop.clear();

        child<QToolButton>(&window, "ProButt")->click();
        EXPECT_TRUE(desktop.messages().empty()) << "an untitled source has no hex file";

        // The first record holds two data bytes at address 0, 01 then 30, low byte first, so the
        // word is 0x3001; the second record ends the file.
        folder.write("blink.hex", ":020000000130CD\n:00000001FF\n");
        window.workspace().setSourceFileName(folder.file("blink.kls").string());
        child<QToolButton>(&window, "ProButt")->click();
        QElapsedTimer clock;
        clock.start();
        // Programming goes on through the event loop, so events are pumped until a message
        // arrives; after five seconds the loop gives up and the next check fails instead of
        // hanging.
        while (desktop.messages().empty() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_EQ(desktop.lastMessage(), "Programming complete");
        EXPECT_EQ(child<QLabel>(&window, "StatusPanel0")->text(), "");
        board.withBoard([](boardemu::ProgrammerBoard& b) { EXPECT_EQ(b.chip().program[0], 0x3001); });
    }
    board.stop();
    // Leaves the temporary folder before its object is destroyed at the end of the test.
    std::filesystem::current_path(previous);
}

} // namespace
