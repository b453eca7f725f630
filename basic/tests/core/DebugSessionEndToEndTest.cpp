// A whole debug session: a BASIC program with DebugMode compiled and assembled with gpasm, programmed by the
// Program button's dialogue into the software board over a pseudo-terminal, then debugged from the console's core
// while the board runs it on the suite's chip core. The values read are those the simulator's core computes for the
// same program without the monitor.
#include "LingoTools.h"
#include "basic/core/BoardDialogue.h"
#include "basic/core/DebugConsole.h"
#include "basic/core/Translation.h"
#include "boardemu/core/PtyBoardHost.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"
#include "sim/tests/core/BoardOnCom1.h"

#include <gtest/gtest.h>

using namespace kivolingo;
using serial::testing::pumpUntil;

namespace {

using Lines = std::vector<std::string>;

const Lines kStatements = {
    "b0 = 5",          // line 1, step 0
    "b1 = b0 + 10",    // line 2, step 1
    "b3 = 0",          // line 3, step 2
    "for b2 = 1 to 3", // line 4, step 3
    "b3 = b3 + b1",    // line 5, step 4
    "next",            // line 6, step 5
    "w2 = b3 * 100",   // line 7, step 6
    "end",             // line 8, step 7
};

// Joins the serial port, the dialogue and the console without a window. Received bytes go from
// m_serial to m_dialogue, which passes lines on to m_console, and the console's view stores its
// output in the vectors that the test compares.
class DebugSession : public simtest::BoardOnCom1 {
protected:
    void SetUp() override
    {
        if (!lingotest::haveTools()) {
            GTEST_SKIP() << "gpasm, gpsim and simrun are needed";
        }
        m_serial.SetPort(1);
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(serial::d8bit);
        m_serial.SetCheckParity(false);
        m_serial.OnRxData = [this](serial::TSerial&) { m_dialogue.Serial1RxData(); };
        m_serial.SetPortOpen(true);
        ASSERT_TRUE(m_serial.PortOpen());
    }
    void TearDown() override { m_board.stop(); }

    // Waits, bounded, for the console's next "IN>" line; two lines that come in one read are taken one by one.
    std::string nextInLine(int timeoutMs = 5000)
    {
        pumpUntil(
            m_queue, [&] { return m_in.size() > m_inTaken; }, timeoutMs);
        // m_inTaken counts the lines already handed out. A timeout returns (none), so the caller's
        // comparison fails with a readable text and nothing is read past the end.
        return m_in.size() > m_inTaken ? m_in[m_inTaken++] : "(none)";
    }
    std::string read(const std::string& text)
    {
        m_readText = text;
        // The count is taken before the click, so an answer that arrives during the click is still
        // seen as new.
        const std::size_t before = m_out.size();
        m_console.ReadButtClick();
        pumpUntil(m_queue, [&] { return m_out.size() > before; });
        return m_out.size() > before ? m_out.back() : "(none)";
    }

    // Callbacks the test does not look at are empty, and confirm answers yes to whatever is asked.
    // readText and writeText fetch the members at the moment of the call, so a test sets them
    // before it clicks.
    DebugConsole::View consoleView()
    {
        DebugConsole::View v;
        v.inMemo = [this](const std::string& s) { m_in.push_back(s); };
        v.outMemo = [this](const std::string& s) { m_out.push_back(s); };
        v.clearMemos = [] {};
        v.status = [](const std::string&) {};
        v.errorBox = [this](const std::string& s) { m_boxes.push_back(s); };
        v.confirm = [](const std::string&) { return true; };
        v.selectLine = [this](int line) { m_selected = line; };
        v.removeSelection = [] {};
        v.markLine = [](int, bool) {};
        v.connectPicture = [](const std::string&) {};
        v.clearPicture = [](const std::string&) {};
        v.drawControlPanel = [](bool) {};
        v.layOut = [](bool) {};
        v.readText = [this] { return m_readText; };
        v.writeText = [this] { return m_writeText; };
        v.changed = [] {};
        return v;
    }

    platform::testing::TempFolder m_folder;
    Lines m_in, m_out, m_boxes;
    std::size_t m_inTaken = 0;
    int m_selected = -1;
    std::string m_readText, m_writeText;
    // Declared before m_console, whose constructor takes it. The callback with addInLine reaches
    // that later member, so it must not run until the fixture is fully built. Both message
    // callbacks fill m_boxes, which lets one check cover them.
    BoardDialogue m_dialogue{m_serial,
                             {[](const std::string&) {}, [](int) {}, [](int) {},
                              [this](const std::string& s) { m_boxes.push_back(s); },
                              [this](const std::string& s) { m_boxes.push_back(s); },
                              [this](const std::string& s) { m_console.addInLine(s); }, [] {}, [] {}}};
    DebugConsole m_console{m_dialogue, consoleView()};
};

TEST_F(DebugSession, ProgrammedSteppedReadWrittenRunToABreakPointAndStopped)
{
    Lines withMonitor = {"DebugMode"};
    withMonitor.insert(withMonitor.end(), kStatements.begin(), kStatements.end());
    lingotest::compile(m_folder, "session", withMonitor);
    ASSERT_EQ(lingotest::assemble(m_folder, "session"), 0) << simtest::readFile(m_folder.file("session.gpasm.txt"));
    lingotest::compile(m_folder, "free", kStatements);
    ASSERT_EQ(lingotest::assemble(m_folder, "free"), 0);
    const auto computed = lingotest::runOnSimrun(m_folder, "free");
    ASSERT_TRUE(computed);
    // The RAM image starts at address 0x0C, so b1 at 0x0D is element 1.
    const auto ram = [&](int address) { return computed->ram[static_cast<std::size_t>(address - 0x0C)]; };

    m_dialogue.StartProgramming(m_folder.file("session.hex"));
    pumpUntil(
        m_queue, [&] { return !m_boxes.empty(); }, 10000);
    ASSERT_EQ(m_boxes, Lines{"Programming complete"});
    m_boxes.clear();
    // The board's "Q" that closes the programming comes while the user reads the box.
    serial::testing::pumpFor(m_queue, 300);

    // Translated from the same source as the programmed image, because the console turns the
    // board's step numbers into editor lines through this map.
    const Translation t = translate(withMonitor, {}, 0);
    m_console.setProgram(t.program.StatementLineMap, t.program.symbols);
    m_console.ShowDebugWindows(true);

    m_console.DebugButtClick();
    EXPECT_EQ(nextInLine(), "IN> debug mode");
    EXPECT_EQ(m_selected, 1);
    for (const int line : {2, 3, 4}) {
        m_console.StepButtClick();
        EXPECT_EQ(nextInLine(), "IN> single step");
        EXPECT_EQ(m_selected, line);
    }
    EXPECT_EQ(read("b1"), "OUT> B1 = " + std::to_string(ram(0x0D)));
    EXPECT_EQ(read("$b0"), "OUT> B0 = $05");

    m_writeText = "b5,$A7";
    m_console.WriteButtClick();
    EXPECT_EQ(nextInLine(), "IN> Write complete");
    EXPECT_EQ(read("%b5"), "OUT> B5 = %10100111");
    m_writeText = "w10,1234";
    m_console.WriteButtClick();
    EXPECT_EQ(nextInLine(), "IN> Write complete");
    EXPECT_EQ(read("w10"), "OUT> W10 = 1234");

    m_console.EditorLineClicked(8);
    ASSERT_EQ(m_console.BreakStatement(), 7);
    m_console.RunButtClick();
    EXPECT_EQ(nextInLine(), "IN> run mode on - break enabled");
    EXPECT_EQ(nextInLine(), "IN> stopped at break point");
    EXPECT_EQ(m_selected, 8);
    EXPECT_EQ(read("b3"), "OUT> B3 = " + std::to_string(ram(0x0F)));
    EXPECT_EQ(read("w2"), "OUT> W2 = " + std::to_string(ram(0x10) + 256 * ram(0x11)));
    EXPECT_EQ(ram(0x10) + 256 * ram(0x11), 4500);

    // A second click on the line takes the break point away, which shows in the shorter run mode
    // text.
    m_console.EditorLineClicked(8);
    m_console.RunButtClick();
    EXPECT_EQ(nextInLine(), "IN> run mode on");
    m_console.StopButtClick();
    EXPECT_EQ(nextInLine(), "IN> run mode off");
    m_console.DebugButtClick();
    EXPECT_EQ(nextInLine(), "IN> quit");
    EXPECT_FALSE(m_dialogue.DebugConnected);
    // Runs the wait timer well past its timeout, so that a wait left pending after quitting has
    // time to run out before the boxes are checked.
    for (int tick = 0; tick < 3 * BoardDialogue::kTimeoutTicks; ++tick) {
        m_dialogue.WaitTimerTimer();
    }
    EXPECT_TRUE(m_boxes.empty()) << "no box in the whole session";
}

} // namespace
