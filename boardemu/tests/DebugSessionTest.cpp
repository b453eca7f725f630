// The debug monitor that KivoLingo compiles into a DebugMode program, run on the socket chip: first the line
// itself against the chip core, then the board's whole session as the console drives it, in the chip's own time.
#include "DebugProgram.h"
#include "boardemu/core/BitTiming.h"
#include "boardemu/core/ProgrammerBoard.h"

#include <gtest/gtest.h>

namespace boardemu {
namespace {

using serial::testing::BuiltProgram;

const std::vector<std::string> kEnds = {"DebugMode", "high portb 0", "end"};

class DebugMonitor : public ::testing::Test {
protected:
    void build(const std::vector<std::string>& lines)
    {
        m_program = serial::testing::buildBasic(m_folder, lines);
        if (!m_program.problem.empty()) {
            GTEST_SKIP() << m_program.problem;
        }
    }

    ChipModel image() const
    {
        ChipModel chip;
        for (const auto& [address, word] : m_program.words) {
            chip.program[static_cast<std::size_t>(address)] = word;
        }
        chip.config = 0x3FFA;
        return chip;
    }

    platform::testing::TempFolder m_folder;
    BuiltProgram m_program;
};

// The socket chip alone, its line driven by hand.
class MonitorLine : public DebugMonitor {
protected:
    void SetUp() override
    {
        build(serial::testing::kLoopsProgram);
        m_chip.powerOn(image());
    }

    // The next byte the chip sends within the bound, or nothing.
    std::optional<std::uint8_t> nextByte(std::uint64_t maxCycles = 100'000)
    {
        for (std::uint64_t ran = 0; ran < maxCycles; ran += 1000) {
            m_chip.run(1000);
            for (const LineEvent& event : m_chip.takeEvents()) {
                if (event.kind == LineEvent::Kind::Byte) {
                    return event.byte;
                }
            }
        }
        return std::nullopt;
    }

    void send(std::initializer_list<std::uint8_t> bytes)
    {
        for (const std::uint8_t byte : bytes) {
            m_chip.toChip().send(byte);
        }
    }

    std::uint8_t ram(int address) { return m_chip.core().registers().value(kivosim::Row::ofAddress(address)); }

    SocketChip m_chip;
};

TEST_F(MonitorLine, TheMonitorReadsAndSendsBytesAt2400Baud)
{
    ASSERT_EQ(nextByte(), 0x00); // after power-on the first hook reports step 0
    for (const std::uint8_t value : {0x00, 0xFF, 0x55, 0xAA, 0x58, 0x51, 0x01, 0x80}) {
        SCOPED_TRACE(int(value));
        send({4, 0x20, value}); // ChangeReg: the monitor takes the address and the value from RA0
        m_chip.run(bitCycles(3 * (kFrameBits + BitSender::kGapBits)) + 1000);
        EXPECT_EQ(ram(0x20), value);
        send({3, 0x20}); // ReadReg: the monitor sends the value back on RA1
        EXPECT_EQ(nextByte(), value);
    }
    send({3, 0x85}); // TRISA through FSR's bank bit: RA1 the only output
    EXPECT_EQ(nextByte(), 0x1D);
}

TEST_F(MonitorLine, AStopRequestIsAnsweredByThePulseAndThenTheStepIsSent)
{
    ASSERT_EQ(nextByte(), 0x00);
    send({1}); // RunDebug
    EXPECT_EQ(nextByte(50'000), std::nullopt);
    m_chip.toChip().setStopRequest(true);
    std::optional<std::uint64_t> pulseAt;
    for (int slices = 0; slices < 100 && !pulseAt; ++slices) {
        m_chip.run(100);
        for (const LineEvent& event : m_chip.takeEvents()) {
            if (event.kind == LineEvent::Kind::Pulse) {
                pulseAt = event.cycle;
            }
        }
    }
    ASSERT_TRUE(pulseAt);
    EXPECT_FALSE(m_chip.toChip().stopRequest()); // released at once, before the monitor waits for a command
    send({6});                                   // Paused: the step at which the run stopped
    const auto step = nextByte();
    ASSERT_TRUE(step);
    EXPECT_GE(*step, 1);
    EXPECT_LE(*step, 4);
}

// The board with the chip programmed through its own dialogue; the chip runs only when the test says.
class DebugSession : public DebugMonitor {
protected:
    void program()
    {
        for (const std::string& command : serial::testing::programmingCommands(m_program.words)) {
            ASSERT_FALSE(m_board.exchange(command).empty()) << command;
        }
        ASSERT_EQ(m_board.mode(), ProgrammerBoard::Mode::Idle);
        ASSERT_TRUE(m_board.chipRunning());
    }

    // Sends the console's bytes and runs the chip until a reply comes, at most maxCycles.
    std::string ask(const std::string& bytes, std::uint64_t maxCycles = 200'000)
    {
        std::string replies = m_board.exchange(bytes);
        if (bytes == "P") {
            for (const auto& reply : m_board.endBurst()) { // a step is a "P" alone on the line
                replies += reply;
            }
        }
        for (std::uint64_t ran = 0; ran < maxCycles && replies.empty(); ran += 1000) {
            for (const auto& reply : m_board.runChip(1000)) {
                replies += reply;
            }
        }
        return replies;
    }

    ProgrammerBoard m_board;
};

TEST_F(DebugSession, TheConsolesCommandsGetTheMonitorsAnswers)
{
    build(serial::testing::kLoopsProgram);
    program();
    struct Exchange {
        std::string sent, reply;
    };
    const Exchange exchanges[] = {
        {"D", "D"},
        {"P", "\x01"},
        {"P", "\x02"},
        {std::string("E\x0C", 2), "\x05"},
        {"P", "\x03"},
        {"P", "\x02"}, // the inner next went back
        {std::string("E\x0C", 2), "\x08"},
        {std::string("E\x0E", 2), "\x2C"}, // w1 = 300 = 012Ch
        {std::string("E\x0F", 2), "\x01"},
        {std::string("W\x0C\x58", 3), "W"}, // values that are letters of the protocol travel as data
        {std::string("E\x0C", 2), "\x58"},
        {std::string("W\x0C\x51", 3), "W"},
        {std::string("E\x0C", 2), "\x51"},
        {"B\x03", "B"},             // run to step 3
        {"", std::string(1, '\0')}, // the monitor's report at the break point
        {"P", "\x02"},
        {std::string("E\x0C", 2), "\x54"}, // 51h + 3
        {"R", "R"},
    };
    for (const Exchange& e : exchanges) {
        SCOPED_TRACE(testing::PrintToString(e.sent));
        EXPECT_EQ(ask(e.sent), e.reply);
    }
    m_board.runChip(20'000);
    const std::string paused = ask("Z");
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_GE(paused[0], 1);
    EXPECT_LE(paused[0], 4);
    EXPECT_EQ(ask("R"), "R");
    m_board.runChip(20'000);
    EXPECT_EQ(ask("H"), "H");
    const std::string step = ask("P");
    ASSERT_EQ(step.size(), 1u);
    EXPECT_GE(step[0], 1);
    EXPECT_LE(step[0], 4);
    EXPECT_EQ(ask("Q"), "Q");
    EXPECT_EQ(m_board.mode(), ProgrammerBoard::Mode::Idle);
}

TEST_F(DebugSession, StopGivesUpOnAProgramPastItsLastHook)
{
    build(kEnds);
    program();
    EXPECT_EQ(ask("D"), "D");
    EXPECT_EQ(ask("R"), "R");
    m_board.runChip(20'000);
    const std::uint64_t asked = m_board.socket().now();
    EXPECT_EQ(ask("H", 1'000'000), "H");
    EXPECT_GE(m_board.socket().now() - asked, DebugBridge::kStopGiveUpCycles);
    EXPECT_FALSE(m_board.socket().toChip().stopRequest());
}

TEST(DebugBoard, TheChipRunsOnlyOnceA16F84IsProgrammed)
{
    ProgrammerBoard board;
    EXPECT_FALSE(board.chipRunning()); // a blank chip is not run
    EXPECT_EQ(board.exchange("PH104000400100E303FFA0W"), "YYY");
    EXPECT_EQ(board.exchange("J1T1G2800XQ"), "YYYYQ"); // goto 0
    EXPECT_TRUE(board.chipRunning());
    board.runChip(1000);
    EXPECT_EQ(board.socket().core().pc(), 0);
    EXPECT_EQ(board.exchange("PH104000400100E303FFA0"), "YY"); // held while it is programmed
    EXPECT_FALSE(board.chipRunning());
    EXPECT_EQ(board.exchange("Q"), "Q");
    EXPECT_TRUE(board.chipRunning());
    EXPECT_EQ(board.exchange("PH300020000100E303FFF2"), "YY"); // a 12-bit part is not a 16F84
    EXPECT_EQ(board.exchange("Q"), "Q");
    EXPECT_FALSE(board.chipRunning());
}

TEST(DebugBoard, TheChipReadsTheBoardsCircuitAndTheIdleLine)
{
    ProgrammerBoard board;
    // movf PORTB,w / movwf 20h / movf PORTA,w / movwf 21h / goto 0
    EXPECT_EQ(board.exchange("PH104000400100E303FFA0WJ1T1G0806G00A0G0805G00A1G2800XQ"), "YYYYYYYYYYYQ");
    struct Case {
        std::uint8_t a, b, drivenB, portB, portA;
    };
    const Case cases[] = {
        {0x1C, 0x5A, 0xFF, 0x5A, 0x1F}, // RA0 idles high, RA1 as an input finds the board's receiver high
        {0x00, 0xFF, 0x0F, 0x0F, 0x03}, // pull-ups off: RB4 to RB7 undriven read low
    };
    for (const Case& c : cases) {
        board.setPinInputs(c.a, c.b, c.drivenB);
        board.runChip(100);
        const kivosim::RegisterFile& regs = board.socket().core().registers();
        EXPECT_EQ(regs.value(kivosim::Row::ofAddress(0x20)), c.portB);
        EXPECT_EQ(regs.value(kivosim::Row::ofAddress(0x21)), c.portA);
    }
}

TEST(DebugBoard, WhatTheProgramWritesToItsEepromStaysInTheChip)
{
    ProgrammerBoard board;
    // EEADR = 5, EEDATA = 42h, WREN, the 55h/AAh unlock, WR, then goto itself.
    const char* words[] = {"1283", "3005", "0089", "3042", "0088", "1683", "1508",
                           "3055", "0089", "30AA", "0089", "1488", "280C"};
    std::string session = "PH104000400100E303FFA0WJ1T1";
    for (const char* word : words) {
        session += std::string("G") + word;
    }
    board.exchange(session + "XQ");
    ASSERT_TRUE(board.chipRunning());
    board.runChip(20'000);       // the write takes 10 ms
    board.chip().data[6] = 0x17; // changed from outside while the chip runs
    EXPECT_EQ(board.exchange("PH104000400100E303FFA0"), "YY");
    EXPECT_EQ(board.chip().data[5], 0x42);
    EXPECT_EQ(board.chip().data[6], 0x17);
}

TEST(DebugBoard, DebugModeStillKnowsHeadersAndItsOwnWayOut)
{
    struct Case {
        std::string what, bytes, replies;
        ProgrammerBoard::Mode mode;
    };
    const Case cases[] = {
        {"a header opens a session", "DPH104000400100E303FFA0W", "YYY", ProgrammerBoard::Mode::Programming},
        {"Q leaves", "DQ", "Q", ProgrammerBoard::Mode::Idle},
        {"U resets", "DU", "", ProgrammerBoard::Mode::Idle},
        {"a letter it does not know", "DX", "X", ProgrammerBoard::Mode::Debug},
        {"P before anything but H", "DPR", "X", ProgrammerBoard::Mode::Debug},
        {"an argument is a raw byte, Q included", "DEQ", "", ProgrammerBoard::Mode::Debug},
        {"with nothing running, H is answered at once", "DH", "H", ProgrammerBoard::Mode::Debug},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgrammerBoard board;
        EXPECT_EQ(board.exchange(c.bytes), c.replies);
        EXPECT_EQ(board.mode(), c.mode);
    }
}

} // namespace
} // namespace boardemu
