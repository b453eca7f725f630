/*
 * Runs the whole main window over a real serial connection to a software board at the other end of
 * a pseudo-terminal. Programs are loaded as list files and animated tick by tick, while the Qt
 * event loop has to be served as well so that the board's replies reach the window. The board's
 * command log, the registers and the drawn board pictures show whether both sides agree. The last
 * two tests build their windows without the fixture, one with no board at all and one whose board
 * goes away and is replaced.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "boardemu/core/PtyBoardHost.h"
#include "platform/qt/Widgets.h"
#include "serial/tests/SerialTestSupport.h"
#include "sim/ui/BoardPictureView.h"
#include "sim/ui/SerialBoardPort.h"

#include <QAction>
#include <QCoreApplication>
#include <chrono>

namespace kivosim::testing {
namespace {

using platform::testing::child;
using platform::testing::trigger;

// A program that counts on PORTB and copies PORTA's pins to 0Ch, over and over.
std::string countingProgram()
{
    // Clearing 06 in bank 1 makes PORTB an output, and clearing it in bank 0 starts the count at
    // 0. The loop from address 4 to 7 then raises PORTB by one and copies PORTA each time round.
    return codeLine("0000", "1683", "start   bsf 03,5") + codeLine("0001", "0186", "        clrf 06") +
           codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "0186", "        clrf 06") +
           codeLine("0004", "0A86", "loop    incf 06,f") + codeLine("0005", "0805", "        movf 05,w") +
           codeLine("0006", "008C", "        movwf 0C") + codeLine("0007", "2804", "        goto loop");
}

// Powers the converter (RA0), reads it with a falling edge on RA1 and copies the reading from PORTB to 0Ch.
std::string converterProgram()
{
    // RA1 is raised at address 4 just so that address 5 can lower it, which makes the falling
    // edge. The reading is fetched by the very next instruction, so the run has to wait for the
    // board's reply there.
    return codeLine("0000", "1683", "start   bsf 03,5") + codeLine("0001", "0185", "        clrf 05") +
           codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "1405", "        bsf 05,0") +
           codeLine("0004", "1485", "        bsf 05,1") + codeLine("0005", "1085", "        bcf 05,1") +
           codeLine("0006", "0806", "        movf 06,w") + codeLine("0007", "008C", "        movwf 0C") +
           codeLine("0008", "2808", "stay    goto stay");
}

// Lets the port's events reach the window, as its event loop does.
template <typename Condition> bool serveUntil(Condition done, int timeoutMs = 3000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        // Each pass is limited to 10 ms of events, so the condition and the deadline are looked at
        // again regularly.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Asked once more after the loop, so a condition that came true during the last pass still
    // counts.
    return done();
}

// KivoSim's main window on the serial port, with the software board at the other end of COM1.
class KivoSimOnTheBoard : public SimWindowTest {
protected:
    KivoSimOnTheBoard()
    {
        if (!board.start()) {
            // A fatal gtest assertion cannot be used in a constructor; throwing fails the test
            // before its body runs.
            throw std::runtime_error("no pseudo-terminal");
        }
        // Makes COM1 mean the pseudo-terminal's path. It has to be in place before startUp opens
        // the port.
        env = std::make_unique<serial::testing::PortEnvironment>(1, board.slavePath());
        main().setBoardPort(std::make_unique<SerialBoardPort>());
    }

    std::vector<std::string> boardLog()
    {
        std::vector<std::string> log;
        // The log is copied inside the callback, so callers go through their own copy while the
        // board carries on.
        board.withBoard([&](boardemu::ProgrammerBoard& b) { log = b.log(); });
        return log;
    }

    boardemu::PtyBoardHost board;
    // Refers to the board's path and is declared after the board, so it is undone first.
    std::unique_ptr<serial::testing::PortEnvironment> env;
};

TEST_F(KivoSimOnTheBoard, ARunInRealWorldModeMirrorsThePortsAndReadsTheBoardsPins)
{
    board.withBoard([](boardemu::ProgrammerBoard& b) { b.setPinInputs(0x15, 0x00, 0x00); });
    startUp();
    ASSERT_TRUE(child<QAction>(&main(), "Project1Action")->isEnabled());
    openList(countingProgram());
    trigger(&main(), "RealWorld2");
    // The entry becomes checked once the board's answer has arrived, which takes some turns of the
    // event loop.
    ASSERT_TRUE(serveUntil([&] { return child<QAction>(&main(), "RealWorld2")->isChecked(); }));
    EXPECT_FALSE(child<QAction>(&main(), "PortA1Action")->isEnabled());

    runUntilRunning();
    const auto portBWrites = [&] {
        int count = 0;
        for (const auto& command : boardLog()) {
            // Adds 1 for each command that begins with W1, the writes of PORTB's value.
            count += command.rfind("W1", 0) == 0;
        }
        return count;
    };
    ASSERT_TRUE(tickUntil(
        [&] {
            // Ticks advance the animation but the replies come as events, so the condition serves
            // them between ticks.
            QCoreApplication::processEvents();
            return portBWrites() >= 5 && main().registers().value(Row::FirstGeneral) == 0x15;
        },
        20000))
        << "0Ch = " << int(main().registers().value(Row::FirstGeneral))
        << ", board log: " << ::testing::PrintToString(boardLog()) << ", pc " << main().PC() << ", "
        << desktop.lastMessage();
    // A button pressed on the board while the program runs.
    board.withBoard([](boardemu::ProgrammerBoard& b) { b.setPinInputs(0x0A, 0x00, 0x00); });
    EXPECT_TRUE(tickUntil(
        [&] {
            QCoreApplication::processEvents();
            // 0x15 is 10101 and 0x0A is 01010: all five pins change, so a stale reading cannot
            // pass for the new one.
            return main().registers().value(Row::FirstGeneral) == 0x0A;
        },
        20000));
    click("StopSB");

    std::vector<std::string> writes;
    for (const auto& command : boardLog()) {
        if (command[0] == 'W') {
            writes.push_back(command);
        }
    }
    // Guards the begin() + 6 below, which would run past the end of a shorter list.
    ASSERT_GE(writes.size(), 6u);
    EXPECT_EQ(boardLog().front(), "S");
    // W300 comes from the clrf in bank 1 and W100 from the one in bank 0. The first four
    // increments give W101 to W104, so no write is lost, doubled or out of order.
    EXPECT_EQ(std::vector<std::string>(writes.begin(), writes.begin() + 6),
              (std::vector<std::string>{"W300", "W100", "W101", "W102", "W103", "W104"}));
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();

    EXPECT_TRUE(main().close());
    // Closing the window sends Q as the last command. It is awaited because the board receives it
    // some time after close() returns.
    ASSERT_TRUE(serveUntil([&] { return boardLog().back() == "Q"; }));
}

TEST_F(KivoSimOnTheBoard, AnAnimatedRunInAnalogModeWaitsForTheConvertersReading)
{
    board.withBoard([](boardemu::ProgrammerBoard& b) { b.setAnalogValue(0xC3); });
    startUp();
    openList(converterProgram());
    trigger(&main(), "Analog2");
    ASSERT_TRUE(serveUntil([&] { return child<QAction>(&main(), "Analog2")->isChecked(); }));
    EXPECT_FALSE(child<QWidget>(&main(), "BoardPictureA")->isHidden()) << "the converter module at PORTA";
    runUntilRunning();
    ASSERT_TRUE(tickUntil(
        [&] {
            QCoreApplication::processEvents();
            // Address 8 is the jump to itself, so by then the movwf at address 7 has stored the
            // reading.
            return main().PC() == 8;
        },
        20000));
    click("StopSB");
    EXPECT_EQ(main().registers().value(Row::FirstGeneral), 0xC3) << "the instruction after R waited for its reply";
    // The panel shows the reading in decimal: 0xC3 is 12 * 16 + 3 = 195.
    EXPECT_EQ(main().panel("PBInPan")->text(), QString("195"));
    // The whole exchange: A enters the mode, and setting RA0, raising RA1 and lowering it add just
    // S1 and R between them.
    EXPECT_EQ(boardLog(), (std::vector<std::string>{"A", "S1", "R"}));
    const QImage module = child<BoardPictureView>(&main(), "BoardPictureA")->picture();
    EXPECT_EQ(module.pixelColor(49, 21), QColor(255, 0, 0)) << "POWER lit";
    EXPECT_EQ(module.pixelColor(49, 44), QColor(128, 0, 0)) << "READ dark after the falling edge";
    // The lamps stand 18 pixels apart from y 9, so RB2 is at 9 + 2 * 18 = 45 and RB7 at 9 + 7 * 18
    // = 135. C3h is 1100 0011, hence RB0 and RB7 bright and RB2 dark.
    const QImage lines = child<BoardPictureView>(&main(), "BoardPictureB")->picture();
    EXPECT_EQ(lines.pixelColor(29, 9), QColor(255, 0, 0)) << "RB0 of C3h";
    EXPECT_EQ(lines.pixelColor(29, 45), QColor(128, 0, 0)) << "RB2 of C3h";
    EXPECT_EQ(lines.pixelColor(29, 135), QColor(255, 0, 0)) << "RB7 of C3h";
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
}

TEST_F(KivoSimOnTheBoard, ARateTheComponentRefusesLeavesThePortAtNineteenTwoHundred)
{
    // Chooses port 3 with a rate of 1234. It must be written before startUp, which reads it.
    folder.write("com.dat", "3\r\n1234\r\n");
    const serial::testing::PortEnvironment com3(3, board.slavePath());
    startUp();
    EXPECT_EQ(desktop.lastMessage(), "Baudrate is not valid");
    EXPECT_TRUE(child<QAction>(&main(), "Project1Action")->isEnabled());
    // Read at the board's end of the line, so it shows the rate really in force and not just the
    // one the window believes in.
    EXPECT_EQ(board.lineBaudrate(), 19200);
}

TEST(KivoSimWithoutABoard, TheProjectMenuStaysDisabledWithTheMessage)
{
    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home{folder.path()};
    serial::testing::PortEnvironment env(1, (folder.path() / "no-such-port").string());
    SimWindows w = createSimWindows();
    // Keeps the closing of this window from ending the application that the tests share.
    w.main->setAttribute(Qt::WA_QuitOnClose, false);
    w.main->setBoardPort(std::make_unique<SerialBoardPort>());
    // Start-up work hangs on this timer; the tick is given by hand, as no event loop is running
    // here.
    w.main->timer1().tick();
    EXPECT_FALSE(child<QAction>(w.main, "Project1Action")->isEnabled());
    // One message, naming the port, its device and what follows.
    ASSERT_EQ(desktop.messages().size(), 1u);
    EXPECT_EQ(desktop.lastMessage(), "COM1 (" + (folder.path() / "no-such-port").string() +
                                         "): No such file or directory. Serial port access error. You may need to "
                                         "reset the programmer board. The programmer board's features are off; set "
                                         "KIVO_COM1 or com.dat to use another port.");
    // The temporary folder began empty, so the file was written during start-up even though the
    // port failed.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "com.dat"));
    delete w.main;
}

// The board's program ends and a new one starts on the port's name: the next Real World finds it.
TEST(KivoSimWithABoardThatComesBack, TheNextRealWorldOpensThePortAgain)
{
    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder folder;
    platform::testing::ProgramFolderOverride home{folder.path()};
    auto first = std::make_unique<boardemu::PtyBoardHost>();
    ASSERT_TRUE(first->start());
    const std::filesystem::path port = folder.path() / "board";
    // The window knows the port by this link's name. Each new pseudo-terminal may get another
    // path, so the link can be pointed at the second board while the name stays the same.
    std::filesystem::create_symlink(first->slavePath(), port);
    const serial::testing::PortEnvironment env(1, port.string());
    SimWindows w = createSimWindows();
    w.main->setAttribute(Qt::WA_QuitOnClose, false);
    w.main->setBoardPort(std::make_unique<SerialBoardPort>());
    w.main->timer1().tick();
    QAction* realWorld = child<QAction>(w.main, "RealWorld2");
    trigger(w.main, "RealWorld2");
    ASSERT_TRUE(serveUntil([&] { return realWorld->isChecked(); }));

    first.reset(); // the board's program ended
    // With the link gone, opening the name fails with "No such file or directory", which the
    // message below spells out.
    std::filesystem::remove(port);
    // The condition is constantly false, so this serves events for the full 200 ms and lets a lost
    // connection be noticed.
    serveUntil([] { return false; }, 200);
    // The window may have noticed the loss and left the mode already. If not, it is left through
    // the menu, and the timer's tick plays the timeout of a reply that cannot come.
    if (realWorld->isChecked()) {
        trigger(w.main, "RealWorld2"); // leaving: nobody answers
        w.main->boardSession().SerTimer().tick();
    }
    ASSERT_FALSE(realWorld->isChecked());

    desktop.clear();
    trigger(w.main, "RealWorld2"); // no board on the port's name yet
    EXPECT_EQ(desktop.lastMessage(), "COM1 (" + port.string() +
                                         "): No such file or directory. Serial port access error. You may need to "
                                         "reset the programmer board. The programmer board's features are off; set "
                                         "KIVO_COM1 or com.dat to use another port.");
    EXPECT_FALSE(realWorld->isChecked());
    // A failed reopening does not disable the menu, or the next attempt could not be made.
    EXPECT_TRUE(child<QAction>(w.main, "Project1Action")->isEnabled());

    boardemu::PtyBoardHost second;
    ASSERT_TRUE(second.start());
    std::filesystem::create_symlink(second.slavePath(), port);
    desktop.clear();
    trigger(w.main, "RealWorld2");
    ASSERT_TRUE(serveUntil([&] { return realWorld->isChecked(); })) << desktop.lastMessage();
    std::vector<std::string> log;
    second.withBoard([&](boardemu::ProgrammerBoard& b) { log = b.log(); });
    // The second board sees one S and nothing else, so no command of the earlier session is
    // carried over.
    EXPECT_EQ(log, std::vector<std::string>{"S"});
    EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();
    // Deleted by hand while the second board still exists, so the window can close its port with
    // the other end present.
    delete w.main;
}

} // namespace
} // namespace kivosim::testing
