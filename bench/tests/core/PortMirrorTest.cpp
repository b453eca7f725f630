#include "bench/core/PortMirror.h"
#include "bench/core/BenchEngine.h"
#include "bench/tests/core/BenchPrograms.h"

#include "boardemu/core/PtyBoardHost.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"
#include "sim/tests/core/BoardOnCom1.h"

#include <gtest/gtest.h>

using namespace kivobench;
using serial::testing::pumpUntil;

namespace {

using Log = std::vector<std::string>;
using Register = PortMirror::Register;

// The port interface against the software board over a pseudo-terminal. The reply timer ticks only by hand:
// one tick is 2000 ms without an answer.
class PortMirrorOverTheWire : public simtest::BoardOnCom1 {
protected:
    explicit PortMirrorOverTheWire(boardemu::BoardFaults faults = {}) : BoardOnCom1(faults)
    {
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(serial::d8bit);
        m_serial.SetCheckParity(false);
        m_serial.OnRxData = [this](serial::TSerial&) { m_link.Serial1RxData(); };
        m_serial.SetPortOpen(true);
    }

    PortMirrorHooks hooks()
    {
        PortMirrorHooks h;
        h.runActive = [this] { return m_running; };
        h.stopAll = [this] {
            m_running = false;
            m_link.StopAll();
        };
        h.pinsArrived = [this](std::uint8_t a, std::uint8_t b) {
            m_pinsA = a;
            m_pinsB = b;
        };
        return h;
    }

    void enter()
    {
        m_link.enter();
        ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_link.boardShown(); }));
        EXPECT_FALSE(m_link.SerTimer().enabled());
    }

    // One cycle: its register writes, then the end-of-cycle step; back once the reply is in.
    void cycle(const std::vector<std::pair<Register, int>>& writes = {})
    {
        m_link.NewMove();
        for (const auto& [which, value] : writes) {
            m_link.recordWrite(which, static_cast<std::uint8_t>(value));
        }
        m_link.endOfCycle();
    }
    bool awaitReply()
    {
        return pumpUntil(m_queue, [&] { return !m_link.awaitingReply(); });
    }

    platform::testing::FakeDesktop m_desktop;
    bool m_running = true;
    int m_pinsA = -1;
    int m_pinsB = -1;
    PortMirror m_link{m_port, hooks()};
};

TEST_F(PortMirrorOverTheWire, MirrorsEachCyclesWritesAndReadsThePins)
{
    m_board.withBoard([](boardemu::ProgrammerBoard& b) { b.setPinInputs(0x1F, 0x55, 0xFF); });
    enter();
    struct Case {
        const char* what;
        std::vector<std::pair<Register, int>> writes;
        std::string command;
        int pinsA;
        int pinsB;
    };
    const Case cases[] = {
        {"PORTB := AAh", {{Register::PortB, 0xAA}}, "W1AA", 0x1F, 0x55},
        {"TRISB := 0", {{Register::TrisB, 0x00}}, "W300", 0x1F, 0xAA},
        {"no write: a poll", {}, "RP", 0x1F, 0xAA},
        {"two writes: the last one wins", {{Register::PortA, 0xE3}, {Register::PortB, 0x0F}}, "W10F", 0x1F, 0x0F},
        {"PORTA takes five bits", {{Register::PortA, 0xE3}}, "W003", 0x1F, 0x0F},
        {"TRISA := 0", {{Register::TrisA, 0x00}}, "W200", 0x03, 0x0F},
    };
    Log expected{"S"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cycle(c.writes);
        ASSERT_TRUE(awaitReply());
        expected.push_back(c.command);
        EXPECT_EQ(boardLog(), expected);
        EXPECT_EQ(m_pinsA, c.pinsA);
        EXPECT_EQ(m_pinsB, c.pinsB);
    }
    m_link.NewMove();
    m_link.recordOption(0xFF, 0x7F);
    m_link.endOfCycle();
    ASSERT_TRUE(awaitReply());
    m_link.NewMove();
    m_link.recordOption(0x7F, 0x70); // RBPU unchanged: a poll
    m_link.endOfCycle();
    ASSERT_TRUE(awaitReply());
    EXPECT_EQ(boardLogOf(9), (Log{"S", "W1AA", "W300", "RP", "W10F", "W003", "W200", "U0", "RP"}));
    EXPECT_TRUE(m_desktop.messages().empty());

    m_link.leave();
    EXPECT_FALSE(m_link.present());
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !m_link.SerTimer().enabled(); }));
    EXPECT_FALSE(m_link.boardShown());
    EXPECT_EQ(boardLog().back(), "Q");
}

TEST_F(PortMirrorOverTheWire, WritesBeforeTheReplyGoOutAndPollsWait)
{
    enter();
    cycle({{Register::PortB, 0x01}});
    cycle({{Register::PortB, 0x02}}); // a changed output goes out in its own cycle
    cycle();                          // a poll waits for the reply
    ASSERT_TRUE(awaitReply());
    EXPECT_EQ(boardLogOf(3), (Log{"S", "W101", "W102"}));
}

TEST_F(PortMirrorOverTheWire, TheEngineSendsAWriteOfTheValueAlreadyHeld)
{
    BenchEngine engine;
    engine.setPortInterface(&m_link);
    engine.board().circuit.addPart(PartKind::PortInterface, 0, 0);
    ASSERT_TRUE(kivobench::testing::loadWords(engine, {
                                                          0x3055, // movlw 55h
                                                          0x0086, // movwf PORTB
                                                          0x0086, // movwf PORTB: unchanged
                                                          0x0000, // nop
                                                          0x0000, // nop: the word the last step fetches
                                                      }));
    engine.powerOn(true, false);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << m_desktop.lastMessage();
    enter();
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(engine.step(), BenchEngine::Step::Ran) << i << ": " << m_desktop.lastMessage();
        ASSERT_TRUE(awaitReply()); // each poll then goes out rather than waiting
    }
    EXPECT_EQ(boardLogOf(5), (Log{"S", "RP", "W155", "W155", "RP"}));
}

class NoBoardAttached : public PortMirrorOverTheWire {
protected:
    NoBoardAttached() : PortMirrorOverTheWire(silentBoard()) {}
};

TEST_F(NoBoardAttached, BothTimeOutsAndTheirTexts)
{
    m_running = false;
    m_link.enter();
    ASSERT_TRUE(m_link.SerTimer().enabled());
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Project Board not found.");
    EXPECT_TRUE(m_link.present()); // the part stays; writes still queue
    EXPECT_TRUE(m_link.mirroring());

    m_running = true; // a run started afterwards stops on its first poll
    cycle();
    EXPECT_TRUE(m_link.awaitingReply());
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Serial Timeout");
    EXPECT_FALSE(m_running);
    EXPECT_FALSE(m_link.SerTimer().enabled());
    EXPECT_FALSE(m_link.awaitingReply());
}

TEST_F(NoBoardAttached, RepliesInPiecesDigitsAndTheDataError)
{
    m_link.enter();
    reply("S");
    EXPECT_TRUE(m_link.boardShown());
    cycle();
    reply("1F");
    EXPECT_TRUE(m_link.awaitingReply()); // two characters wait for the rest
    reply("FF");
    EXPECT_FALSE(m_link.awaitingReply());
    EXPECT_EQ(m_pinsA, 0x1F);
    EXPECT_EQ(m_pinsB, 0xFF);
    cycle();
    reply("FF0a"); // the first two give five bits; a digit past E counts 15
    EXPECT_EQ(m_pinsA, 0x1F);
    EXPECT_EQ(m_pinsB, 0x0F);
    cycle();
    reply("X");
    EXPECT_EQ(m_desktop.lastMessage(), "Serial stream data error");
    EXPECT_FALSE(m_link.awaitingReply());
    EXPECT_TRUE(m_running); // the run goes on and polls again
    cycle();
    EXPECT_TRUE(m_link.awaitingReply());
    reply("Q");
    EXPECT_FALSE(m_link.mirroring());
    EXPECT_FALSE(m_link.boardShown());
    EXPECT_FALSE(m_link.awaitingReply()); // nothing answers the poll now
}

// Found by fuzzing the replies: an "S" while a poll's reply was awaited stopped the time-out and left the reply
// awaited for good, so no later cycle polled again.
TEST_F(NoBoardAttached, AStrayModeReplyLeavesThePollUnderItsTimeOut)
{
    m_link.enter();
    reply("S");
    cycle();
    ASSERT_TRUE(m_link.awaitingReply());
    reply("SS");
    EXPECT_TRUE(m_link.awaitingReply());
    ASSERT_TRUE(m_link.SerTimer().enabled());
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Serial Timeout");
    EXPECT_FALSE(m_link.awaitingReply());
}

} // namespace

namespace {

// Records what goes out and hands back replies the test queued.
class ScriptedPort final : public boardlink::BoardPort {
public:
    void SendChar(char c) override { sent.push_back(std::string(1, c)); }
    void SendString(const std::string& s) override { sent.push_back(s); }
    bool ReceiveChar(char& c) override
    {
        if (replies.empty()) {
            return false;
        }
        c = replies.front();
        replies.erase(replies.begin());
        return true;
    }
    Log sent;
    std::string replies;
};

TEST(PortMirrorInTheEngine, APortWriteGoesToTheBoardAndItsPinsComeBack)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    ScriptedPort port;
    PortMirrorHooks hooks;
    hooks.pinsArrived = [&](std::uint8_t a, std::uint8_t b) { engine.boardPins(a, b); };
    PortMirror link(port, hooks);
    engine.setPortInterface(&link);
    engine.board().circuit.addPart(PartKind::PortInterface, 0, 0);
    ASSERT_TRUE(kivobench::testing::loadWords(engine, {
                                                          0x30AA, // movlw AAh
                                                          0x0086, // movwf PORTB
                                                          0x1683, // bsf STATUS,RP0
                                                          0x1186, // bcf TRISB,3
                                                          0x0000, // nop
                                                      }));
    engine.powerOn(true, false);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
    link.enter();
    port.replies = "S";
    link.Serial1RxData();
    const auto& regs = engine.chip().registers();
    const std::uint8_t pinsB = regs.PortBPins;

    ASSERT_EQ(engine.step(), BenchEngine::Step::Ran); // movlw: nothing changed, a poll
    port.replies = "0312";
    link.Serial1RxData();
    EXPECT_EQ(regs.PortAPins, 0x03);
    EXPECT_EQ(regs.PortBPins, 0x12);
    ASSERT_EQ(engine.step(), BenchEngine::Step::Ran); // movwf PORTB
    EXPECT_EQ(regs.PortBPins, 0x12) << "the write leaves the pins to the board, was " << int(pinsB);
    ASSERT_EQ(engine.step(), BenchEngine::Step::Ran);
    ASSERT_EQ(engine.step(), BenchEngine::Step::Ran); // bcf TRISB,3: sent though a reply is awaited
    EXPECT_EQ(port.sent, (Log{"S", "RP", "W1AA", "W3F7"}));
}

} // namespace
