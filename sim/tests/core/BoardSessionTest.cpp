/*
 * Checks the board link end to end: menu clicks and simulated instructions go in, commands travel
 * over a pseudo-terminal to the software board, and its replies come back as serial events that
 * change the pins and the view. Those events reach the link only while a test pumps the queue, so
 * a test acts, pumps until a condition holds, and then compares the board's command log with the
 * link's state. Some fixtures use a board that stays silent, goes quiet or answers with an error;
 * with the silent one the test writes the replies itself and so controls their timing. Time-outs
 * are produced by ticking the reply timer by hand.
 */
#include "sim/core/BoardSession.h"

#include "boardemu/core/PtyBoardHost.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"
#include "sim/tests/core/BoardOnCom1.h"

#include <gtest/gtest.h>

namespace kivosim {
namespace {

using serial::testing::pumpFor;
using serial::testing::pumpUntil;

// The link against the software board over a pseudo-terminal, the port set up as KivoSim sets its own. The
// reply timer ticks only by hand: one tick is 2000 ms without an answer.
class BoardSessionOverTheWire : public simtest::BoardOnCom1 {
protected:
    // The port is opened last, once its settings and handlers are in place, so no byte can arrive
    // without a handler. The handlers may use m_link because members are constructed before this
    // body runs. Both TRIS registers start with their pins as inputs.
    explicit BoardSessionOverTheWire(boardemu::BoardFaults faults = {}) : BoardOnCom1(faults)
    {
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(serial::d8bit);
        m_serial.SetRxQueueSize(20);
        m_serial.SetTxQueueSize(20);
        m_serial.SetCheckParity(false);
        m_serial.SetNotifyErrors(serial::neEvent);
        m_serial.OnRxData = [this](serial::TSerial&) { m_link.Serial1RxData(); };
        m_serial.OnError = [this](serial::TSerial&) { m_link.Serial1Error(); };
        m_serial.SetPortOpen(true);
        m_registers.SetRAMatClear();
        m_registers.setValueOnly(Row::TRISA, 31);
        m_registers.setValueOnly(Row::TRISB, 255);
    }

    // The link reaches the test through these: stops are counted, and the code panel is a plain
    // string the test can set and read.
    BoardSessionHooks hooks()
    {
        BoardSessionHooks h;
        h.stopAll = [this] { ++m_stops; };
        h.soundOn = [this] { return m_soundOn; };
        h.codeText = [this] { return m_code; };
        h.setCodeText = [this](const std::string& text) { m_code = text; };
        return h;
    }

    // Returns once the board's answer has switched the mode on. A failed ASSERT here leaves only
    // this helper, so the calling test still runs on.
    void enterRealWorld()
    {
        m_link.RealWorld2Click();
        ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_link.view().realWorldChecked; }));
    }

    void enterAnalog()
    {
        m_link.Analog2Click();
        ASSERT_TRUE(pumpUntil(m_queue, [&] { return m_link.view().analogChecked; }));
    }

    // One instruction: its port writes, then the end-of-instruction step.
    void instruction(const std::vector<std::pair<int, int>>& writes = {})
    {
        // The order matters: NewMove opens the instruction, the writes are recorded in between,
        // and SendBoardUpdate then settles the one command to send. Each register gets its new
        // value before the link is told of the write.
        m_link.NewMove();
        for (const auto& [row, value] : writes) {
            m_registers.setValue(row, static_cast<std::uint8_t>(value));
            m_link.RecordBoardCommand(row, value);
        }
        m_link.SendBoardUpdate();
    }

    // Waits for both kinds of answer, pin replies and converter readings, so the tests of either
    // mode can use it.
    bool awaitReplies()
    {
        return pumpUntil(m_queue, [&] { return !m_link.portReplyPending() && !m_link.awaitingConverter(); });
    }

    platform::testing::FakeDesktop m_desktop;
    RegisterFile m_registers;
    std::string m_code;
    int m_stops = 0;
    bool m_soundOn = false;
    // Declared last because its initialiser takes the registers and the hooks, whose lambdas use
    // the members above.
    BoardSession m_link{m_registers, m_port, hooks()};
};

TEST_F(BoardSessionOverTheWire, RealWorldMirrorsEachInstructionsPortWriteAndReadsThePins)
{
    m_board.withBoard([](boardemu::ProgrammerBoard& b) { b.setPinInputs(0x1F, 0x55, 0xFF); });
    m_code = "0000  MOVLW 0AAh";
    enterRealWorld();
    EXPECT_EQ(m_code, "0000  MOVLW 0AAh") << "the code panel comes back when the board answers";
    m_link.Analog2Click();
    EXPECT_FALSE(m_link.SerTimer().enabled()) << "analog mode cannot be chosen while real-world mode is on";
    EXPECT_FALSE(m_link.view().portMenusEnabled);
    EXPECT_FALSE(m_link.view().tutorialsEnabled);
    struct Case {
        const char* instruction;
        std::vector<std::pair<int, int>> writes;
        std::string command;
        int pinsA;
        int pinsB;
    };
    // The cases build on each other, so their order counts. Port B reads the outside level 0x55
    // while its pins are inputs, and the latched 0xAA once TRISB is cleared. OPTION sends only its
    // top bit: 7Fh gives U0 and 80h gives U1. In the double write the 0x03 for port A is not sent,
    // which is why port A reads 0x00 when TRISA is cleared afterwards.
    const Case cases[] = {
        {"MOVWF PORTB with W = AAh", {{Row::PORTB, 0xAA}}, "W1AA", 31, 0x55},
        {"CLRF TRISB", {{Row::TRISB, 0x00}}, "W300", 31, 0xAA},
        {"OPTION := 7Fh", {{Row::OPTION, 0x7F}}, "U0", 31, 0xAA},
        {"OPTION := 80h", {{Row::OPTION, 0x80}}, "U1", 31, 0xAA},
        {"NOP", {}, "RP", 31, 0xAA},
        {"two writes: the last one wins", {{Row::PORTA, 0x03}, {Row::PORTB, 0x0F}}, "W10F", 31, 0x0F},
        {"CLRF TRISA", {{Row::TRISA, 0x00}}, "W200", 0x00, 0x0F},
    };
    // The whole log is compared after each case, starting with the S that entered the mode, so an
    // extra command shows up at the case that sent it.
    Log expected{"S"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instruction);
        instruction(c.writes);
        ASSERT_TRUE(awaitReplies());
        expected.push_back(c.command);
        EXPECT_EQ(boardLog(), expected);
        EXPECT_EQ(m_registers.PortAPins, c.pinsA);
        EXPECT_EQ(m_registers.PortBPins, c.pinsB);
    }
    EXPECT_EQ(m_desktop.messages().size(), 0u);

    m_link.RealWorld2Click();
    EXPECT_TRUE(m_link.view().portMenusEnabled) << "leaving restores the menus at once";
    EXPECT_FALSE(m_link.view().realWorldChecked);
    // The view changes at the click, but the timer keeps running until the board has answered the
    // Q.
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !m_link.SerTimer().enabled(); }));
    EXPECT_FALSE(m_link.BoardMode());
    EXPECT_EQ(boardLog().back(), "Q");
}

TEST_F(BoardSessionOverTheWire, TheSocketAndTheZapSoundOnlyWithSoundOn)
{
    m_desktop.setWaveOutputs(1);
    enterRealWorld();
    m_link.ShutDown();
    EXPECT_TRUE(m_desktop.sounds().empty());
    // The same round again with sound on: entering plays the first sound and shutting down the
    // second, so exactly two are expected.
    m_soundOn = true;
    enterRealWorld();
    m_link.ShutDown();
    ASSERT_EQ(m_desktop.sounds().size(), 2u);
    EXPECT_NE(m_desktop.sounds()[0].find("chin.wav"), std::string::npos);
    EXPECT_NE(m_desktop.sounds()[1].find("Zap2.wav"), std::string::npos);
}

// An ordinary line in the code panel comes back once the board answers, as the first test shows; a
// text reporting an error is dropped and the panel ends up empty.
TEST_F(BoardSessionOverTheWire, ACodePanelShowingAnErrorIsNotRestored)
{
    m_code = "ERROR: Serial Timeout.";
    enterRealWorld();
    EXPECT_EQ(m_code, "");
}

// This board logs commands but sends no answers, so reply() decides when each byte arrives, even
// in the middle of a reply.
class SilentBoardSession : public BoardSessionOverTheWire {
protected:
    SilentBoardSession() : BoardSessionOverTheWire(silentBoard()) {}
};

TEST_F(SilentBoardSession, APinReplyInTwoPiecesIsOneReplyAndRPWaitsForIt)
{
    m_link.RealWorld2Click();
    reply("S");
    ASSERT_TRUE(m_link.view().realWorldChecked);
    instruction();
    EXPECT_EQ(boardLogOf(2), (Log{"S", "RP"}));
    instruction(); // a NOP while the pin reply is awaited sends nothing
    // A pin reply is four hex digits, two for port A and then two for port B, so after A5 the link
    // must still be waiting.
    reply("A5");
    EXPECT_TRUE(m_link.portReplyPending());
    reply("3C");
    EXPECT_FALSE(m_link.portReplyPending());
    EXPECT_EQ(m_registers.PortAPins, 0xA5);
    EXPECT_EQ(m_registers.PortBPins, 0x3C);
    instruction();
    // Three commands after three instructions and the S: the middle instruction, played while the
    // reply was awaited, left no trace.
    EXPECT_EQ(boardLogOf(3), (Log{"S", "RP", "RP"}));
}

// Found by fuzzing the replies: an "S" or a "Q" while a pin reply was awaited stopped the time-out and left the
// reply awaited for good, so no later instruction read the pins again.
TEST_F(SilentBoardSession, AStrayModeOrQuitReplyLeavesNoReplyAwaitedWithoutItsTimeOut)
{
    m_link.RealWorld2Click();
    reply("S");
    instruction();
    ASSERT_TRUE(m_link.portReplyPending());
    // The stray S must not count as the pin reply, nor stop the timer that guards it; the tick
    // below can then end the wait.
    reply("S");
    EXPECT_TRUE(m_link.portReplyPending());
    ASSERT_TRUE(m_link.SerTimer().enabled());
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Serial Timeout.");
    EXPECT_FALSE(m_link.portReplyPending());

    // The time-out shut the link down, so the mode has to be entered again. This time a Q arrives,
    // which ends the wait by itself and stops the timer.
    m_link.RealWorld2Click();
    reply("S");
    instruction();
    reply("Q");
    EXPECT_FALSE(m_link.portReplyPending());
    EXPECT_FALSE(m_link.SerTimer().enabled());
}

// The next instruction's write goes out while the last reply is half in: both replies are read whole.
TEST_F(SilentBoardSession, AWriteSentWhileAReplyArrivesKeepsTheRepliesApart)
{
    m_link.RealWorld2Click();
    reply("S");
    instruction({{Row::PORTB, 0xAA}});
    reply("1F");
    // Unlike a NOP's RP, a port write goes out even while a reply is awaited, so two replies are
    // now outstanding. The 55 completes the first, giving 1F and 55, and 1F56 is then read as the
    // second.
    instruction({{Row::PORTB, 0xAB}});
    reply("55");
    EXPECT_EQ(m_registers.PortAPins, 0x1F);
    EXPECT_EQ(m_registers.PortBPins, 0x55);
    EXPECT_TRUE(m_link.portReplyPending());
    reply("1F56");
    EXPECT_EQ(m_registers.PortBPins, 0x56);
    EXPECT_FALSE(m_link.portReplyPending());
    EXPECT_FALSE(m_link.SerTimer().enabled());
    EXPECT_EQ(boardLogOf(3), (Log{"S", "W1AA", "W1AB"}));
}

TEST_F(SilentBoardSession, TheMenusAreInertWhileTheReplyTimerRuns)
{
    m_link.RealWorld2Click();
    EXPECT_TRUE(m_link.SerTimer().enabled());
    m_link.Analog2Click();
    m_link.RealWorld2Click();
    // Gives a wrongly sent command time to reach the board before the log is compared.
    pumpFor(m_queue, 100);
    EXPECT_EQ(boardLog(), Log{"S"});
    EXPECT_FALSE(m_link.view().analogChecked);
}

TEST_F(SilentBoardSession, ABoardThatNeverAnswersTheModeLeavesNoModeBehind)
{
    m_link.RealWorld2Click();
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Project Board not found.");
    EXPECT_TRUE(m_link.view().tutorialsEnabled);
    EXPECT_FALSE(m_link.view().realWorldChecked);
    EXPECT_FALSE(m_link.BoardMode());
    // With no mode on, a port write must neither queue a command nor start the reply timer.
    instruction({{Row::PORTB, 0x12}});
    EXPECT_EQ(m_link.pendingPortCommand(), "");
    EXPECT_FALSE(m_link.SerTimer().enabled());
    pumpFor(m_queue, 100);
    EXPECT_EQ(boardLog(), Log{"S"}) << "a later run sends no commands in no visible mode";
    EXPECT_EQ(m_desktop.messages().size(), 1u);
}

TEST_F(SilentBoardSession, AnIgnoredReplyIsDroppedWhateverItHolds)
{
    m_link.Analog2Click();
    reply("G");
    ASSERT_TRUE(m_link.view().analogChecked);
    m_registers.setValueOnly(Row::TRISA, 0x00);
    instruction({{Row::PORTA, 0x01}});
    reply("Y");
    ASSERT_FALSE(m_link.awaitingConverter());
    // The board still owes an answer to this S0, but the link does not start the timer for it. The
    // X below arrives in its place and must be thrown away.
    m_link.SetInitialAnalog(); // powered: "S0", and its answer is not awaited
    EXPECT_EQ(boardLogOf(3), (Log{"A", "S1", "S0"}));
    reply("X");
    EXPECT_TRUE(m_link.view().analogChecked) << "an X taken as a reply would have shut the link down";
    EXPECT_FALSE(m_link.SerTimer().enabled());
    EXPECT_EQ(m_desktop.messages().size(), 0u);
}

TEST_F(BoardSessionOverTheWire, AnalogModePowersReadsAndShowsTheConverter)
{
    m_board.withBoard([](boardemu::ProgrammerBoard& b) { b.setAnalogValue(0xC3); });
    enterAnalog();
    EXPECT_EQ(m_registers.value(Row::TRISA), 31);
    EXPECT_EQ(m_registers.value(Row::TRISB), 255);
    // Makes port A an output, so that the writes to PORTA below drive RA0 and RA1.
    m_registers.setValueOnly(Row::TRISA, 0x00);
    instruction({{Row::PORTA, 0x01}}); // RA0 high: power
    ASSERT_TRUE(awaitReplies());
    EXPECT_TRUE(m_link.view().analog.powerLamp);
    instruction({{Row::PORTA, 0x01}}); // again: nothing
    instruction({{Row::PORTA, 0x03}}); // RA1 high: the READ lamp, nothing sent
    EXPECT_TRUE(m_link.view().analog.readLamp);
    EXPECT_FALSE(m_link.awaitingConverter());
    instruction({{Row::PORTA, 0x01}}); // RA1 falls: a reading
    EXPECT_TRUE(m_link.awaitingConverter());
    ASSERT_TRUE(awaitReplies());
    // 195 is C3h, the value set on the board, so the reading arrives on port B bit for bit.
    EXPECT_EQ(m_registers.PortBPins, 195);
    EXPECT_EQ(m_link.view().analog.digitalData, 0xC3) << "RB0, RB1, RB6 and RB7 lit";
    EXPECT_EQ(m_registers.PortAPins, 0x01);
    // Five instructions led to only two commands after the A: the repeated power level and the
    // rise of RA1 sent nothing.
    EXPECT_EQ(boardLog(), (Log{"A", "S1", "R"}));

    // Bit 0 clear makes RB0 an output while the converter drives port B. An instruction without
    // writes is enough to have this noticed, and it stops the run.
    m_registers.setValueOnly(Row::TRISB, 0xFE);
    instruction();
    EXPECT_EQ(m_stops, 1);
    EXPECT_EQ(m_desktop.lastMessage(), "Any PortB pins set to outputs may cause a short with this component.");
    EXPECT_TRUE(m_link.view().analogChecked) << "the mode stays on";
}

// Commands are counted from 1, so the mode request is answered and everything from the second
// command on is not.
boardemu::BoardFaults answersOnlyTheMode()
{
    boardemu::BoardFaults faults;
    faults.silentFromCommand = 2;
    return faults;
}

class BoardGoneQuiet : public BoardSessionOverTheWire {
protected:
    BoardGoneQuiet() : BoardSessionOverTheWire(answersOnlyTheMode()) {}
};

TEST_F(BoardGoneQuiet, AnUnansweredPinReadShutsTheLinkDown)
{
    enterRealWorld();
    instruction({{Row::PORTB, 0xAA}});
    // Waits until the write has reached the board, so the tick below stands for a missing answer
    // and not for an unsent command.
    EXPECT_EQ(boardLogOf(2), (Log{"S", "W1AA"}));
    m_link.SerTimer().tick();
    EXPECT_EQ(m_desktop.lastMessage(), "ERROR: Serial Timeout.");
    EXPECT_EQ(m_stops, 1);
    EXPECT_FALSE(m_link.view().realWorldChecked);
    EXPECT_TRUE(m_link.view().portMenusEnabled);
    EXPECT_FALSE(m_link.BoardMode());
}

TEST_F(BoardGoneQuiet, ClosingWithAReplyPendingSendsQAndWaitsForNothing)
{
    enterRealWorld();
    instruction();
    ASSERT_TRUE(m_link.portReplyPending());
    m_link.windowClosing();
    // The Q goes out although the RP is still unanswered, and closing does not need the timer to
    // run out first.
    EXPECT_EQ(boardLogOf(3), (Log{"S", "RP", "Q"}));
}

// The mode request gets its normal answer and the second command gets an X, so the error strikes
// with the mode already on.
boardemu::BoardFaults xAtSecond()
{
    boardemu::BoardFaults faults;
    faults.xReplyAtCommand = 2;
    return faults;
}

class BoardWithADataError : public BoardSessionOverTheWire {
protected:
    BoardWithADataError() : BoardSessionOverTheWire(xAtSecond()) {}
};

TEST_F(BoardWithADataError, AnXReplyShutsTheLinkDown)
{
    enterRealWorld();
    instruction();
    // The mode going off is what shows the X was handled, as the shutdown clears the check mark.
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !m_link.view().realWorldChecked; }));
    EXPECT_EQ(m_desktop.lastMessage(), "A serial error occurred. You may need to reset the programmer board");
    EXPECT_EQ(m_stops, 1);
}

TEST_F(BoardSessionOverTheWire, ABoardThatDropsTheLineMidRunIsAPortError)
{
    enterRealWorld();
    instruction();
    // Once the replies are in, nothing is awaited, so the failure below can come only from the
    // lost line and not from a missing answer.
    ASSERT_TRUE(awaitReplies());
    m_board.stop();
    ASSERT_TRUE(pumpUntil(m_queue, [&] { return !m_desktop.messages().empty(); }));
    EXPECT_EQ(m_desktop.lastMessage(), "Serial port access error. You may need to reset the programmer board");
    EXPECT_FALSE(m_link.view().realWorldChecked);
    EXPECT_EQ(m_stops, 1);
}

} // namespace
} // namespace kivosim
