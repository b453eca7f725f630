/*
 * Drives BoardDialogue through whole programming runs against a software board and checks the
 * commands sent, the boxes shown and the state left behind. A run starts in StartProgramming; the
 * replies come back through the serial port as queued events, so nothing advances until a test
 * pumps the queue. The board side logs commands with their replies in a transcript guarded by a
 * mutex, while boxes and status texts are collected by the dialogue's callbacks. Fault cases
 * derive a fixture that hands the board a different set of faults. Assembling the sources needs
 * gpasm.
 */
#include "basic/core/BoardDialogue.h"
#include "boardemu/core/PtyBoardHost.h"
#include "platform/testing/ExternalTool.h"
#include "platform/testing/TempFolder.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"
#include "sim/tests/core/BoardOnCom1.h"

#include <gtest/gtest.h>
#include <mutex>

using namespace kivolingo;
using platform::testing::TempFolder;
using serial::testing::pumpFor;
using serial::testing::pumpUntil;

namespace {

// movlw 12h at 0, goto 0 at 10h: the blank run between them is skipped with one "A".
const char* const kProgram = "\tlist p=16f84\n\torg 0\n\tmovlw 0x12\n\torg 0x10\n\tgoto 0\n\tend\n";

// KivoLingo's dialogue on COM1, which is the software board on a pseudo-terminal; every box and command is kept.
class ProgrammingRun : public simtest::BoardOnCom1 {
protected:
    explicit ProgrammingRun(boardemu::BoardFaults faults = {}) : BoardOnCom1(faults)
    {
        // The transcript is locked here and in transcript(), because the board may report a
        // command while the test is reading the list.
        m_board.setOnCommand([this](const std::string& command, const std::string& reply) {
            std::lock_guard lock(m_mutex);
            m_transcript.push_back(command + " -> " + reply);
        });
        m_serial.SetPort(1);
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(serial::d8bit);
        m_serial.SetRxQueueSize(1024);
        m_serial.SetTxQueueSize(1024);
        m_serial.SetCheckParity(false);
        // The handler is in place before the port opens, so the first reply already reaches the
        // dialogue.
        m_serial.OnRxData = [this](serial::TSerial&) { m_dialogue.Serial1RxData(); };
        m_serial.SetPortOpen(true);
    }

    // The board belongs to the base class and outlives this class's members; stopping it here
    // keeps its command callback from using a destroyed mutex or transcript.
    ~ProgrammingRun() override { m_board.stop(); }

    // Reuses the names p.asm and p.hex, so a second call in one test replaces the first result. A
    // gpasm failure is recorded but does not stop the test.
    std::filesystem::path assembled(const std::string& source)
    {
        m_folder.write("p.asm", source);
        EXPECT_EQ(platform::testing::runTool({"gpasm", "-a", "inhx8m", "p.asm"}, {}, m_folder.path()), 0);
        return m_folder.file("p.hex");
    }

    // Programs the file and waits, bounded, until a result box is shown.
    void program(const std::filesystem::path& hex)
    {
        m_dialogue.StartProgramming(hex);
        pumpUntil(
            m_queue, [this] { return !m_boxes.empty(); }, 5000);
    }

    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> transcript()
    {
        std::lock_guard lock(m_mutex);
        return m_transcript;
    }

    TempFolder m_folder;
    // Errors and information share one list, told apart by prefix, so a comparison checks their
    // order and kind together.
    std::vector<std::string> m_boxes;
    std::vector<std::string> m_status;
    int m_buttonOff = 0;
    BoardDialogue m_dialogue{m_serial,
                             {[this](const std::string& s) { m_status.push_back(s); }, [](int) {}, [](int) {},
                              [this](const std::string& s) { m_boxes.push_back("error: " + s); },
                              [this](const std::string& s) { m_boxes.push_back("info: " + s); },
                              [](const std::string&) {}, [this] { ++m_buttonOff; }, [] {}}};
    std::mutex m_mutex;
    std::vector<std::string> m_transcript;
};

// The same digits follow "PH" in the full transcript below; a changed header must be changed in
// both places.
TEST(BoardDialogueHeader, IsTheFixedSixteenF84Header)
{
    EXPECT_EQ(boardlink::formatDeviceHeader(BoardDialogue::header()), "104000400100E303FFA0");
}

TEST_F(ProgrammingRun, ProgramsTheWordsAndSkipsTheBlankRun)
{
    program(assembled(kProgram));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"info: Programming complete"});
    pumpUntil(
        m_queue, [this] { return transcript().size() >= 9; }, 2000);
    // G3012 is movlw 12h at address 0. Addresses 1 to 0Fh are blank, so A0010 moves straight to
    // 10h, where G2800 writes goto 0.
    const std::vector<std::string> expected = {"PH104000400100E303FFA0 -> YY",
                                               "W -> Y",
                                               "J1 -> Y",
                                               "T1 -> Y",
                                               "G3012 -> Y",
                                               "A0010 -> Y",
                                               "G2800 -> Y",
                                               "X -> Y",
                                               "F -> Y",
                                               "Q -> Q"};
    // The extra time lets the closing "Q" arrive and would also reveal a surplus command.
    pumpFor(m_queue, 300);
    EXPECT_EQ(transcript(), expected);
    m_board.withBoard([](boardemu::ProgrammerBoard& b) {
        EXPECT_EQ(b.chip().program[0], 0x3012);
        EXPECT_EQ(b.chip().program[0x10], 0x2800);
        // An unwritten word reads as fourteen one bits, which shows the skipped run was left
        // blank.
        EXPECT_EQ(b.chip().program[1], 0x3FFF);
    });
    EXPECT_EQ(m_dialogue.LinkState(), BoardDialogue::kIdle);
    EXPECT_FALSE(m_dialogue.WaitTimerEnabled());
    // The ticks are made by hand, three time-outs' worth, so a wait left active would show a
    // second box.
    for (int tick = 0; tick < 3 * BoardDialogue::kTimeoutTicks; ++tick) {
        m_dialogue.WaitTimerTimer();
    }
    EXPECT_EQ(m_boxes.size(), 1u) << "no time-out after a success";
}

TEST_F(ProgrammingRun, AFileThatIsNotFullyProgrammedSaysSo)
{
    program(assembled("\tlist p=16f84\n\t__config 0x3FF1\n\torg 0\n\tnop\n\torg 0x2100\n\tde 5\n\tend\n"));
    // Stops the test here if a box is missing, as the next lines index both.
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0], "info: Programming complete");
    EXPECT_EQ(m_boxes[1], "error: The EEPROM data of the hex file were not programmed.\nThe configuration word of the "
                          "hex file (3FF1) was not programmed: the chip has 3FFA.");
}

TEST_F(ProgrammingRun, NothingToProgramSendsNothing)
{
    // The file holds just an end record, so the result box comes without a command.
    program(m_folder.write("blank.hex", ":00000001FF\n"));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"info: Nothing to program."});
    pumpFor(m_queue, 200);
    EXPECT_TRUE(transcript().empty());
}

// The compile sends "Q" to end any exchange; the board's answer must not wipe the compile's "Success" or "Fail".
TEST_F(ProgrammingRun, TheQuitAnswerToACompileLeavesTheStatus)
{
    m_serial.SendString("Q");
    ASSERT_TRUE(pumpUntil(
        m_queue, [this] { return !transcript().empty(); }, 2000));
    // The transcript entry is made at the board; the answer still has to travel back to the
    // dialogue.
    pumpFor(m_queue, 100);
    EXPECT_EQ(transcript(), std::vector<std::string>{"Q -> Q"});
    EXPECT_TRUE(m_status.empty());
    EXPECT_TRUE(m_boxes.empty());
}

boardemu::BoardFaults refusing()
{
    boardemu::BoardFaults faults;
    // This is the address of the goto in kProgram, so the word at 0 is written first and the run
    // fails midway.
    faults.refuseWriteAt = 0x10;
    return faults;
}

// The test framework creates fixtures without arguments, so a set of faults needs a class of its
// own.
class RefusedWrite : public ProgrammingRun {
protected:
    RefusedWrite() : ProgrammingRun(refusing()) {}
};

TEST_F(RefusedWrite, NamesTheAddressAndQuits)
{
    program(assembled(kProgram));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"error: Programming failed at address: 0010"});
    pumpUntil(
        m_queue, [this] { return !transcript().empty() && transcript().back() == "Q -> Q"; }, 2000);
    EXPECT_EQ(transcript().back(), "Q -> Q");
    EXPECT_EQ(m_dialogue.LinkState(), BoardDialogue::kIdle);
}

class SilentBoard : public ProgrammingRun {
protected:
    SilentBoard() : ProgrammingRun(silentBoard()) {}
};

TEST_F(SilentBoard, TenTicksWithoutAnswerEndTheRun)
{
    m_dialogue.StartProgramming(assembled(kProgram));
    pumpFor(m_queue, 200);
    // Stops one tick short of the limit, so the box must come from the tick after the loop and no
    // earlier.
    for (int tick = 1; tick < BoardDialogue::kTimeoutTicks; ++tick) {
        m_dialogue.WaitTimerTimer();
    }
    EXPECT_TRUE(m_boxes.empty());
    m_dialogue.WaitTimerTimer();
    EXPECT_EQ(m_boxes, std::vector<std::string>{"error: No response from interface board."});
    EXPECT_EQ(m_dialogue.LinkState(), BoardDialogue::kIdle);
    EXPECT_EQ(m_buttonOff, 1);
    EXPECT_EQ(m_status.back(), "");
}

boardemu::BoardFaults xAtThird()
{
    boardemu::BoardFaults faults;
    // The fault falls inside a run that takes ten commands when it succeeds.
    faults.xReplyAtCommand = 3;
    return faults;
}

class CharacterError : public ProgrammingRun {
protected:
    CharacterError() : ProgrammingRun(xAtThird()) {}
};

TEST_F(CharacterError, AnXEndsTheRunAndSendsU)
{
    program(assembled(kProgram));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"error: Serial data error"});
    EXPECT_EQ(m_dialogue.LinkState(), BoardDialogue::kIdle);
    EXPECT_FALSE(m_dialogue.WaitTimerEnabled());
    std::string lastCommand;
    // The box can appear before the board has received "U", so the board's log is polled for up to
    // two seconds.
    pumpUntil(
        m_queue,
        [&] {
            m_board.withBoard([&](boardemu::ProgrammerBoard& b) { lastCommand = b.log().back(); });
            return lastCommand == "U";
        },
        2000);
    EXPECT_EQ(lastCommand, "U");
}

} // namespace
