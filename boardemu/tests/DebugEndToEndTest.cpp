// A debug session as KivoLingo's console holds it, over a pseudo-terminal: the program compiled by lingoc and
// assembled by gpasm is programmed into the software board, which then runs it in real time and answers the
// console's letters through the monitor on the chip.
#include "DebugProgram.h"
#include "boardemu/core/PtyBoardHost.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <gtest/gtest.h>

namespace serial {
namespace {

constexpr int kReplyWaitMs = 20000;

using serial::testing::pumpUntil;

class DebugOverThePty : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = serial::testing::buildBasic(m_folder, serial::testing::kLoopsProgram);
        if (!m_program.problem.empty()) {
            GTEST_SKIP() << m_program.problem;
        }
        ASSERT_TRUE(m_board.start());
        m_env = std::make_unique<serial::testing::PortEnvironment>(1, m_board.slavePath());
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(d8bit);
        m_serial.SetCheckParity(false);
        m_serial.OnRxData = [this](TSerial& s) {
            char ch = 0;
            while (s.ReceiveChar(ch) == 1) {
                m_received += ch;
            }
        };
        m_serial.SetPortOpen(true);
        ASSERT_TRUE(m_serial.PortOpen());
    }

    // Sends the bytes one character at a time, as the console does, and waits, bounded, for a reply this long.
    // The board's chip runs in real time, so a loaded machine may take seconds over a reply: a reply that came
    // after the wait would be taken for the next one.
    std::string ask(const std::string& bytes, std::size_t replyLength)
    {
        m_received.clear();
        for (const char c : bytes) {
            m_serial.SendChar(c);
        }
        pumpUntil(m_queue, [&] { return m_received.size() >= replyLength; }, kReplyWaitMs);
        return m_received;
    }

    platform::testing::TempFolder m_folder;
    serial::testing::BuiltProgram m_program;
    boardemu::PtyBoardHost m_board;
    std::unique_ptr<serial::testing::PortEnvironment> m_env;
    EventQueue m_queue;
    platform::testing::FakeDesktop m_desktop;
    TSerial m_serial{m_queue, std::make_shared<RecordingLineDriver>()};
    std::string m_received;
};

TEST_F(DebugOverThePty, ProgrammedSteppedReadWrittenRunToABreakPointPausedAndStopped)
{
    for (const std::string& command : serial::testing::programmingCommands(m_program.words)) {
        const std::string expected = command[0] == 'P' ? "YYY" : command == "J1T1" ? "YY" : command == "Q" ? "Q" : "Y";
        ASSERT_EQ(ask(command, expected.size()), expected) << command;
    }
    struct Exchange {
        std::string sent, reply;
    };
    const Exchange exchanges[] = {
        {"D", "D"},
        {"P", "\x01"},
        {"P", "\x02"},
        {std::string("E\x0C", 2), "\x05"},
        {std::string("W\x0C\x58", 3), "W"},
        {std::string("E\x0C", 2), "\x58"},
        {"B\x03", std::string("B\0", 2)}, // "B", then the monitor's report at the break point
        {"P", "\x02"},
        {std::string("E\x0C", 2), "\x5B"},
        {"R", "R"},
    };
    for (const auto& e : exchanges) {
        SCOPED_TRACE(::testing::PrintToString(e.sent));
        EXPECT_EQ(ask(e.sent, e.reply.size()), e.reply);
    }
    serial::testing::pumpFor(m_queue, 50);
    const std::string paused = ask("Z", 1);
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_GE(paused[0], 1);
    EXPECT_LE(paused[0], 4);
    EXPECT_EQ(ask("R", 1), "R");
    EXPECT_EQ(ask("H", 1), "H");
    const std::string step = ask("P", 1);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_GE(step[0], 1);
    EXPECT_LE(step[0], 4);
    EXPECT_EQ(ask("Q", 1), "Q");
    m_board.withBoard(
        [](boardemu::ProgrammerBoard& board) { EXPECT_EQ(board.mode(), boardemu::ProgrammerBoard::Mode::Idle); });
}

} // namespace
} // namespace serial
