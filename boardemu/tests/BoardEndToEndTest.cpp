/*
 * Runs the serial component against the software board over a real pseudo-terminal and compares
 * replies, event counts and the board's own log. The base fixture starts the board, maps COM1 to
 * its terminal and gathers received characters in one string; derived fixtures only pass in other
 * faults or wire options. Received data reaches that string while a test pumps the event queue, so
 * each check on it follows a pump. The board keeps its mode from one command to the next, so the
 * order of the exchanges within a test matters.
 */
#include "boardemu/core/PtyBoardHost.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace serial {
namespace {

using serial::testing::PortEnvironment;
using serial::testing::pumpFor;
using serial::testing::pumpUntil;

// The software board on a pseudo-terminal, and a component set up as the simulator sets its own, on COM1.
class BoardLinkFixture : public ::testing::Test {
protected:
    // The note handler is in place before the board starts, so no early note is missed, and the
    // environment comes after the start because only then is the terminal's path there to map. A
    // failure throws, since the fatal googletest assertions cannot be used in a constructor.
    explicit BoardLinkFixture(boardemu::BoardFaults faults = {}, boardemu::WireOptions wire = {})
        : m_board(faults, wire)
    {
        m_board.setOnNote([this](const std::string& note) {
            std::lock_guard lock(m_notesMutex);
            m_notes.push_back(note);
        });
        if (!m_board.start()) {
            throw std::runtime_error("no pseudo-terminal");
        }
        m_env = std::make_unique<PortEnvironment>(1, m_board.slavePath());
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(d8bit);
        m_serial.SetRxQueueSize(20);
        m_serial.SetTxQueueSize(20);
        m_serial.SetCheckParity(false);
        m_serial.SetNotifyErrors(neEvent);
        m_serial.OnError = [this](TSerial&) { ++m_errors; };
        // Counts the event once, then empties the receive queue, because one event can stand for
        // several characters. The count is what tells a reply in pieces from one that came whole.
        m_serial.OnRxData = [this](TSerial& s) {
            ++m_rxEvents;
            char ch = 0;
            while (s.ReceiveChar(ch) == 1) {
                m_received += ch;
            }
        };
    }

    // A failed ASSERT leaves only this helper, not the test that called it; the test's next
    // exchange then fails as well.
    void open()
    {
        m_serial.SetPortOpen(true);
        ASSERT_TRUE(m_serial.PortOpen());
    }

    // Sends a command and waits, bounded, for a reply of the given length.
    std::string ask(const std::string& command, std::size_t replyLength)
    {
        // Clearing first keeps an earlier reply out of this one. The wait's result is not used: a
        // timeout returns whatever came, and the caller's comparison shows it as too short.
        m_received.clear();
        m_serial.SendString(command);
        pumpUntil(m_queue, [&] { return m_received.size() >= replyLength; });
        return m_received;
    }

    boardemu::PtyBoardHost m_board;
    std::unique_ptr<PortEnvironment> m_env;
    EventQueue m_queue;
    platform::testing::FakeDesktop m_desktop;
    // Declared after the queue, which its initializer uses and which has to outlive it.
    TSerial m_serial{m_queue, std::make_shared<RecordingLineDriver>()};
    std::string m_received;
    int m_rxEvents = 0;
    int m_errors = 0;
    std::mutex m_notesMutex;
    std::vector<std::string> m_notes;
};

TEST_F(BoardLinkFixture, BytesBothWaysAtTheSimulatorsSettings)
{
    open();
    EXPECT_EQ(ask("S", 1), "S");
    EXPECT_EQ(ask("W300", 4), "0000");
    EXPECT_EQ(ask("W1AA", 4), "00AA");
    EXPECT_EQ(ask("Q", 1), "Q");
    EXPECT_EQ(ask("PH104000400100E303FFA0J1T1", 4), "YYYY");
    EXPECT_EQ(ask("G2805", 1), "Y");
    EXPECT_EQ(ask("X", 1), "Y");
    EXPECT_EQ(ask("I", 4), "2805");
    EXPECT_EQ(ask("Q", 1), "Q");
    EXPECT_EQ(m_errors, 0);
    m_board.withBoard([](boardemu::ProgrammerBoard& b) {
        EXPECT_EQ(b.log().front(), "S");
        EXPECT_EQ(b.log().back(), "Q");
    });
}

// With two characters to a piece, a reply of four such as "0000" goes out as "00" twice, 150 ms
// apart.
boardemu::BoardFaults inPieces()
{
    boardemu::BoardFaults faults;
    faults.pieceSize = 2;
    faults.pieceDelayMs = 150; // long enough that a busy machine still reads the first piece alone
    faults.replyDelayMs = 20;
    return faults;
}

boardemu::BoardFaults silent()
{
    boardemu::BoardFaults faults;
    faults.silent = true;
    return faults;
}

class PiecewiseBoard : public BoardLinkFixture {
protected:
    PiecewiseBoard() : BoardLinkFixture(inPieces()) {}
};

TEST_F(PiecewiseBoard, RepliesInPiecesReachOnRxDataAsTheyCome)
{
    open();
    ASSERT_EQ(ask("S", 1), "S");
    // Drops the event of the S reply, so the count below belongs to the W reply alone. That reply
    // is 0000 and not 00AA as in the first test, because no W300 went before it.
    m_rxEvents = 0;
    EXPECT_EQ(ask("W1AA", 4), "0000");
    EXPECT_GE(m_rxEvents, 2) << "both pieces came in one event";
}

class SilentBoard : public BoardLinkFixture {
protected:
    SilentBoard() : BoardLinkFixture(silent()) {}
};

TEST_F(SilentBoard, ASilentBoardAnswersNothing)
{
    open();
    // Not sent through ask, which would sit out its whole wait for a reply that must not come. The
    // board's log then shows that the command was heard although nothing was answered.
    m_serial.SendChar('S');
    pumpFor(m_queue, 200);
    EXPECT_EQ(m_received, "");
    EXPECT_EQ(m_rxEvents, 0);
    m_board.withBoard([](boardemu::ProgrammerBoard& b) { EXPECT_EQ(b.log(), std::vector<std::string>{"S"}); });
}

TEST_F(BoardLinkFixture, ClosingWhileDataArrivesEndsCleanly)
{
    open();
    std::atomic<bool> flooding{true};
    std::thread flood([&] {
        while (flooding) {
            m_board.writeRaw("0123456789");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Each write carries ten characters, so more than 100 means at least eleven writes have
    // arrived and the close below falls into a running stream.
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_received.size() > 100; }));
    m_serial.SetPortOpen(false);
    EXPECT_FALSE(m_serial.PortOpen());
    // Taken after the close, while the other thread keeps writing for the next 100 ms; an event
    // still queued at the close would raise the count.
    const int eventsAtClose = m_rxEvents;
    pumpFor(m_queue, 100);
    EXPECT_EQ(m_rxEvents, eventsAtClose) << "an event came after the close";

    // Closing from inside the handler, while the event thread waits for that very handler.
    open();
    m_serial.OnRxData = [&](TSerial& s) {
        ++m_rxEvents;
        s.SetPortOpen(false);
    };
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !m_serial.PortOpen(); }));
    const int afterInnerClose = m_rxEvents;
    pumpFor(m_queue, 100);
    EXPECT_EQ(m_rxEvents, afterInnerClose);
    // Cleared before the join, which would otherwise wait for a loop that does not end.
    flooding = false;
    flood.join();
    EXPECT_EQ(m_errors, 0);
}

// Over the wire, with the pauses a person or a program really leaves between sessions.
TEST_F(BoardLinkFixture, AFreshSessionReachesABoardLeftInAnotherMode)
{
    open();
    ASSERT_EQ(ask("A", 1), "G");
    ASSERT_EQ(ask("S1", 1), "Y");
    m_serial.SetPortOpen(false); // the simulator went away in analog mode
    open();
    EXPECT_EQ(ask("S", 1), "S") << "the real-world opening";
    m_serial.SendString("W1"); // a command cut short ...
    // Three quiet periods, so that the board has surely dropped the partial W1. Without the pause
    // the RP below would be taken as the rest of that command.
    pumpFor(m_queue, 3 * boardemu::ProgrammerBoard::kQuietMs);
    EXPECT_EQ(ask("RP", 4), "0000"); // ... does not swallow the next one
    EXPECT_EQ(ask("PH104000400100E303FFA0J1T1", 4), "YYYY");
    m_serial.SetPortOpen(false); // the programmer went away mid-flow
    open();
    // U resets the board from any mode, here in the middle of programming. The pause sets the next
    // command apart from it, and A must then be answered as on an idle board.
    m_serial.SendChar('U');
    pumpFor(m_queue, 3 * boardemu::ProgrammerBoard::kQuietMs);
    EXPECT_EQ(ask("A", 1), "G");
    EXPECT_EQ(m_errors, 0);
}

class TwelveHundredBaudBoard : public BoardLinkFixture {
protected:
    // Listens at 1200 baud only and paces its replies.
    TwelveHundredBaudBoard() : BoardLinkFixture({}, boardemu::WireOptions{1200, true}) {}
};

TEST_F(TwelveHundredBaudBoard, AProgramAtAnotherRateGetsNoAnswerAndTheRateIsLogged)
{
    open(); // at the simulator's 19200
    m_serial.SendChar('L');
    pumpFor(m_queue, 300);
    EXPECT_EQ(m_received, "");
    m_serial.SetBaudrate(1200);
    m_rxEvents = 0;
    EXPECT_EQ(ask("L", 1), "Y");
    EXPECT_EQ(ask("Q", 1), "Q");
    EXPECT_EQ(ask("S", 1), "S");
    EXPECT_EQ(ask("RP", 4), "0000");
    // A character takes ten bits on the line, about 8.3 ms at 1200 baud, so the four of the last
    // reply need some 33 ms.
    EXPECT_GE(m_rxEvents, 2) << "paced at 1200 baud, four characters take over 30 ms and come in pieces";
    std::lock_guard lock(m_notesMutex);
    // Fatal, because the lines below index the first three notes. Their order follows the test:
    // the opening rate, the lone L ignored at it, then the change to 1200.
    ASSERT_GE(m_notes.size(), 3u);
    EXPECT_EQ(m_notes[0], "line at 19200 baud");
    EXPECT_EQ(m_notes[1], "ignored 1 byte(s) sent at 19200 baud: the board listens at 1200");
    EXPECT_EQ(m_notes[2], "line at 1200 baud");
}

TEST_F(BoardLinkFixture, TheLoaderDialogueAtTwelveHundredBaud)
{
    // Set before the port opens, so the whole dialogue runs at the loader's rate.
    m_serial.SetBaudrate(1200);
    open();
    EXPECT_EQ(ask("L", 1), "Y");
    EXPECT_EQ(ask("V", 1), "Y");
    EXPECT_EQ(ask("P2805", 1), "Y");
    EXPECT_EQ(ask("F3FBA", 1), "Y");
    EXPECT_EQ(ask("Q", 1), "Q");
    // P2805 is the only line sent with a program word, so the loaded firmware is exactly that one
    // word; F3FBA adds none.
    m_board.withBoard(
        [](boardemu::ProgrammerBoard& b) { EXPECT_EQ(b.loadedFirmware(), std::vector<std::uint16_t>{0x2805}); });
}

} // namespace
} // namespace serial
