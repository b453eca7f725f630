/*
 * Plays user and board around a DebugConsole and checks the bytes between them. Clicks go to the
 * console, which sends through BoardDialogue and the serial port to a pseudo-terminal; the test
 * reads the bytes there, writes the board's answer back and pumps the queue until the dialogue has
 * handled it. Lines, boxes, selections and marks land in vectors through the view's callbacks.
 * Most tests call connect() first, since the commands need a connected chip. Time-outs are
 * produced by calling the timer handler directly, so no test has to wait for them.
 */
#include "basic/core/DebugConsole.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"
#include "serial/tests/SerialTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kivolingo;
using serial::testing::pumpFor;
using serial::testing::pumpUntil;

namespace {

using Lines = std::vector<std::string>;

// Steps 0..3 stand on editor lines 1, 3, 3 and 5.
const Lines kStepLines = {"1", "3", "3", "5"};

// The console on COM1, whose far end is a pseudo-terminal the test reads and answers as the board would.
class ConsoleLine : public ::testing::Test {
public:
    ConsoleLine()
    {
        m_serial.SetPort(1);
        m_serial.SetBaudrate(19200);
        m_serial.SetDataBits(serial::d8bit);
        m_serial.SetCheckParity(false);
        // Counts the event before the dialogue handles it, which is how answer() knows that its
        // bytes have arrived.
        m_serial.OnRxData = [this](serial::TSerial&) {
            ++m_replies;
            m_dialogue.Serial1RxData();
        };
        m_serial.SetPortOpen(true);
        SymbolList symbols;
        symbols.add("count");
        symbols.add("v043");
        // The program has to be known before connecting, because the console turns the chip's step
        // numbers into editor lines through this map.
        m_console.setProgram(kStepLines, symbols);
        m_console.ShowDebugWindows(true);
    }

    // What the PC sent, once `count` bytes are there (bounded).
    std::string sent(std::size_t count) { return m_pty.read(1000, count); }
    // Nothing more was sent.
    std::string sentLater() { return m_pty.read(100); }

    // The board's answer, handled as the user-interface thread would.
    void answer(const std::string& bytes)
    {
        // Taken before the write, so the wait is for a new event and not an earlier one. If none
        // comes within two seconds the helper simply returns, and the caller's checks show it.
        const int before = m_replies;
        m_pty.write(bytes);
        pumpUntil(
            m_queue, [&] { return m_replies > before; }, 2000);
        // Bytes of one answer may arrive in several events; this gives the rest time to be
        // handled.
        pumpFor(m_queue, 30);
    }

    // The board answers "D" with the step it stands on, here 0. The string is built by count
    // because a zero byte would end a literal. A failed assertion leaves this helper but not the
    // test that called it.
    void connect()
    {
        m_console.DebugButtClick();
        ASSERT_EQ(sent(1), "D");
        answer(std::string(1, '\0'));
        ASSERT_TRUE(m_dialogue.DebugConnected);
    }

    // Three time-outs' worth of ticks, so a wait that was not ended shows up as a box.
    void tickOut()
    {
        for (int tick = 0; tick < 3 * BoardDialogue::kTimeoutTicks; ++tick) {
            m_dialogue.WaitTimerTimer();
        }
    }

    // The order of these members matters: the environment needs the terminal's path, the port
    // needs the queue, the dialogue the port and the console the dialogue. Destruction runs the
    // other way, so a user goes before what it uses.
    serial::testing::TestPty m_pty;
    serial::testing::PortEnvironment m_env{1, m_pty.path()};
    serial::EventQueue m_queue;
    serial::TSerial m_serial{m_queue, std::make_shared<serial::RecordingLineDriver>()};
    int m_replies = 0;
    Lines m_in, m_out, m_boxes, m_pictures;
    std::vector<int> m_selected;
    std::vector<std::pair<int, bool>> m_marks;
    std::string m_readText, m_writeText;
    // Lets a test look at the dialogue's state at the moment its error box is shown; by default it
    // does nothing.
    std::function<void(const std::string&)> m_onBox = [](const std::string&) {};
    // The callbacks refer to m_console, which is constructed after this member, so they may run
    // only once the fixture is complete.
    BoardDialogue m_dialogue{m_serial,
                             {[](const std::string&) {}, [](int) {}, [](int) {},
                              [this](const std::string& s) {
                                  m_boxes.push_back(s);
                                  m_onBox(s);
                              },
                              [this](const std::string& s) { m_boxes.push_back(s); },
                              [this](const std::string& s) { m_console.addInLine(s); },
                              [this] { m_pictures.push_back("pcoff"); }, [] {}}};
    // The view is built while the fixture is still being constructed; its callbacks capture the
    // fixture and touch the members later.
    DebugConsole m_console{m_dialogue, consoleView()};

    DebugConsole::View consoleView()
    {
        DebugConsole::View v;
        v.inMemo = [this](const std::string& s) { m_in.push_back(s); };
        v.outMemo = [this](const std::string& s) { m_out.push_back(s); };
        v.clearMemos = [this] {
            m_in.clear();
            m_out.clear();
        };
        v.status = [](const std::string&) {};
        v.errorBox = [this](const std::string& s) { m_boxes.push_back(s); };
        // Questions are answered with yes, so a confirmation never blocks a test.
        v.confirm = [](const std::string&) { return true; };
        v.selectLine = [this](int line) { m_selected.push_back(line); };
        v.removeSelection = [] {};
        v.markLine = [this](int line, bool red) { m_marks.emplace_back(line, red); };
        v.connectPicture = [this](const std::string& s) { m_pictures.push_back(s); };
        v.clearPicture = [](const std::string&) {};
        v.drawControlPanel = [](bool) {};
        v.layOut = [](bool) {};
        v.readText = [this] { return m_readText; };
        v.writeText = [this] { return m_writeText; };
        v.changed = [] {};
        return v;
    }
};

TEST_F(ConsoleLine, ConnectStandsTheChipAtStepZeroAndGoesIdle)
{
    connect();
    EXPECT_EQ(m_in, Lines{"IN> debug mode"});
    EXPECT_EQ(m_selected, std::vector<int>{1});
    EXPECT_EQ(m_dialogue.LinkState(), BoardDialogue::kIdle);
    answer(std::string(1, '\0'));
    EXPECT_EQ(m_in, Lines{"IN> debug mode"}) << "a late character runs no step again";
    tickOut();
    EXPECT_TRUE(m_boxes.empty()) << "no time-out after a success";
    EXPECT_TRUE(m_dialogue.DebugConnected);
}

// Each row: what the user does, what goes out on the line, what the board answers.
struct Exchange {
    // An action may do nothing: the bytes in "sends" are then the console's own reaction to the
    // previous answer. An empty answer means the board stays silent.
    std::function<void(ConsoleLine&)> act;
    std::string sends;
    std::string answer;
};

TEST_F(ConsoleLine, CommandsAndRepliesAsTranscripts)
{
    const auto read = [](const char* text) {
        return [text](ConsoleLine& t) {
            t.m_readText = text;
            t.m_console.ReadButtClick();
        };
    };
    const auto write = [](const char* text) {
        return [text](ConsoleLine& t) {
            t.m_writeText = text;
            t.m_console.WriteButtClick();
        };
    };
    const auto step = [](ConsoleLine& t) { t.m_console.StepButtClick(); };
    const auto run = [](ConsoleLine& t) { t.m_console.RunButtClick(); };
    const auto stop = [](ConsoleLine& t) { t.m_console.StopButtClick(); };
    const auto pause = [](ConsoleLine& t) { t.m_console.PauseSBClick(); };
    const auto none = [](ConsoleLine&) {};
    // Builds the text byte by byte, so zero bytes are kept, which a plain literal would cut short.
    const auto b = [](std::initializer_list<int> bytes) {
        std::string text;
        for (const int byte : bytes) {
            text += static_cast<char>(byte);
        }
        return text;
    };
    struct Case {
        const char* name;
        std::vector<Exchange> exchanges;
        Lines in, out;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"a step reports its step", {{step, "P", b({2})}}, {"IN> single step"}, {}, {3}},
        {"88 and 81 are values",
         {{read("$porta"), b({'E', 5}), "X"}, {read("b3"), b({'E', 0x0F}), "Q"}},
         {},
         {"OUT> PORTA = $58", "OUT> B3 = 81"},
         {}},
        {"a zero byte is a value", {{read("%count"), b({'E', 0x0F}), b({0})}}, {}, {"OUT> COUNT = %00000000"}, {}},
        {"a word is read low byte first",
         {{read("$w2"), b({'E', 0x10}), b({0xF4})}, {none, b({'E', 0x11}), b({0x01})}},
         {},
         {"OUT> W2 = $01F4"},
         {}},
        {"a word is written low byte first",
         {{write("w1,5"), b({'W', 0x0E, 5}), "W"}, {none, b({'W', 0x0F, 0}), "W"}},
         {"IN> Write complete"},
         {},
         {}},
        {"a byte write", {{write("count,200"), b({'W', 0x0F, 200}), "Y"}}, {"IN> Write complete"}, {}, {}},
        {"run and stop", {{run, "R", "R"}, {stop, "H", "H"}}, {"IN> run mode on", "IN> run mode off"}, {}, {}},
        {"pause reports where the chip stands",
         {{run, "R", "R"}, {pause, "Z", b({3})}},
         {"IN> run mode on", "IN> run mode paused"},
         {},
         {5}},
        {"a step outside the map ends the connection",
         {{step, "P", "X"}, {none, "Q", ""}},
         {"IN> ERROR: Make sure source file matches chip code."},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsoleLine& t = *this;
        t.m_in.clear();
        t.m_out.clear();
        t.m_boxes.clear();
        t.m_selected.clear();
        // Rows share one connection; a new one is made for the first row and after a row that
        // ended it.
        if (!t.m_dialogue.DebugConnected) {
            connect();
        }
        // Drops what connecting itself printed and selected, so the row is compared with its own
        // output alone.
        t.m_in.clear();
        t.m_selected.clear();
        for (const Exchange& e : c.exchanges) {
            e.act(t);
            EXPECT_EQ(sent(e.sends.size()), e.sends);
            if (!e.answer.empty()) {
                answer(e.answer);
            }
        }
        // Catches bytes sent beyond those the row lists.
        EXPECT_EQ(sentLater(), "");
        EXPECT_EQ(t.m_in, c.in);
        EXPECT_EQ(t.m_out, c.out);
        EXPECT_EQ(t.m_selected, c.selected);
        EXPECT_EQ(t.m_dialogue.LinkState(), BoardDialogue::kIdle);
        EXPECT_FALSE(t.m_dialogue.RunMode);
        tickOut();
        EXPECT_TRUE(t.m_boxes.empty()) << "no box, and no time-out after the exchange";
    }
}

TEST_F(ConsoleLine, SingleStepClickedTwiceSendsOneStep)
{
    connect();
    m_console.StepButtClick();
    m_console.StepButtClick();
    // Two bytes are asked for, so a second "P" would be seen; the read ends with one when its time
    // is up.
    EXPECT_EQ(sent(2), "P");
    EXPECT_FALSE(m_console.canStep());
    answer(std::string(1, '\1'));
    EXPECT_TRUE(m_console.canStep());
    m_console.StepButtClick();
    EXPECT_EQ(sent(1), "P");
}

TEST_F(ConsoleLine, BreakPointRunStopsOnItsLine)
{
    connect();
    m_console.EditorLineClicked(2);
    EXPECT_EQ(m_console.BreakStatement(), -1) << "no statement on line 2";
    m_console.EditorLineClicked(3);
    EXPECT_EQ(m_console.BreakStatement(), 2) << "the last step of the line";
    m_console.EditorLineClicked(5);
    EXPECT_EQ(m_console.BreakStatement(), 2) << "another statement's line changes nothing";
    EXPECT_EQ(m_marks, (std::vector<std::pair<int, bool>>{{3, true}}));

    m_in.clear();
    m_selected.clear();
    m_console.RunButtClick();
    // The break step follows the "B" as a raw byte.
    EXPECT_EQ(sent(2), std::string("B\2"));
    answer("B");
    EXPECT_TRUE(m_dialogue.RunMode);
    EXPECT_FALSE(m_dialogue.WaitTimerEnabled()) << "the run may last";
    answer("X"); // the break report is the step the chip sent, whatever its value
    EXPECT_EQ(m_in, (Lines{"IN> run mode on - break enabled", "IN> stopped at break point"}));
    EXPECT_EQ(m_selected, std::vector<int>{3});
    EXPECT_FALSE(m_dialogue.RunMode);

    // The acknowledgement and the report in one piece.
    m_console.RunButtClick();
    EXPECT_EQ(sent(2), std::string("B\2"));
    // The dialogue must take the report from the same received piece, since no second event will
    // follow for it.
    answer(std::string("B\2"));
    EXPECT_EQ(m_in.back(), "IN> stopped at break point");

    m_console.EditorLineClicked(3);
    EXPECT_EQ(m_console.BreakStatement(), -1) << "its own line removes it";
    // With the break point gone, the run command is the plain "R" without a step byte.
    m_console.RunButtClick();
    EXPECT_EQ(sent(1), "R");
}

TEST_F(ConsoleLine, StepNumbersTravelAsOneByte)
{
    // Step n stands on line n + 10, with more steps than a byte can number.
    Lines map;
    for (int step = 0; step < 300; ++step) {
        map.push_back(std::to_string(step + 10));
    }
    m_console.setProgram(map, {});
    connect();
    m_console.EditorLineClicked(10 + 299);
    m_console.RunButtClick();
    // Step 299 goes out as 299 - 256 = 43.
    EXPECT_EQ(sent(2), std::string("B") + static_cast<char>(299 % 256));
    answer("B");
    // The run is ended first, so that the step below starts from an idle chip.
    m_console.StopButtClick();
    EXPECT_EQ(sent(1), "H");
    answer("H");
    m_selected.clear();
    m_console.StepButtClick();
    sent(1);
    answer(std::string(1, static_cast<char>(299 % 256)));
    EXPECT_EQ(m_selected, std::vector<int>{10 + 299 % 256});
}

TEST_F(ConsoleLine, SignalsInAcknowledgementsEndTheConnection)
{
    connect();
    m_in.clear();
    m_console.RunButtClick();
    sent(1);
    // "Q" in place of the expected "R" means the board has quit, so run mode is not entered.
    answer("Q");
    EXPECT_EQ(m_in, Lines{"IN> quit"});
    EXPECT_FALSE(m_dialogue.DebugConnected);
    EXPECT_EQ(m_pictures.back(), "pcoff");

    connect();
    m_in.clear();
    struct Seen {
        int state;
        bool connected, timer;
    };
    std::vector<Seen> seen;
    // Stays set until the test ends and refers to the local list, so it must not be called after
    // that.
    m_onBox = [&](const std::string&) {
        seen.push_back({m_dialogue.LinkState(), m_dialogue.DebugConnected, m_dialogue.WaitTimerEnabled()});
        // A box runs its own event loop: what arrives meanwhile waits for the handler to end.
        m_pty.write("Q");
        // Pumping inside the callback imitates a modal box. The "Q" written above arrives now, but
        // must not be handled while the dialogue is still inside its receive handler, so the
        // console still shows one line.
        pumpFor(m_queue, 100);
        EXPECT_TRUE(m_in.size() == 1);
    };
    m_console.RunButtClick();
    sent(1);
    answer("X");
    EXPECT_EQ(m_boxes, Lines{"Serial data error"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].state, BoardDialogue::kIdle) << "the box comes after the state is cleared";
    EXPECT_FALSE(seen[0].connected);
    EXPECT_FALSE(seen[0].timer);
    // The "Q" that waited is handled after the connection has ended and adds no "quit" line.
    EXPECT_EQ(m_in, Lines{"IN> character error"});
    EXPECT_EQ(sent(1), "U");
}

TEST_F(ConsoleLine, ConnectAgainQuitsAndSilenceTimesOut)
{
    connect();
    m_in.clear();
    // A click while connected asks the board to quit, and the wait timer runs until the board
    // confirms.
    m_console.DebugButtClick();
    EXPECT_EQ(sent(1), "Q");
    EXPECT_TRUE(m_dialogue.WaitTimerEnabled());
    answer("Q");
    EXPECT_EQ(m_in, Lines{"IN> quit"});
    EXPECT_FALSE(m_dialogue.WaitTimerEnabled());

    connect();
    m_readText = "b0";
    m_console.ReadButtClick();
    EXPECT_EQ(sent(2), std::string("E\x0C"));
    // The read of b0, register 0Ch, is left unanswered. One box in spite of the surplus ticks
    // shows that the first time-out also ended the wait.
    tickOut();
    EXPECT_EQ(m_boxes, Lines{"No response from interface board."});
    EXPECT_FALSE(m_dialogue.DebugConnected);
    EXPECT_EQ(sent(1), "Q");
}

TEST_F(ConsoleLine, RefusedTextsSendNothing)
{
    connect();
    // Four refusals in turn: an unknown variable to read, a value above 255 for a byte, a
    // character that is not a hexadecimal digit, and an unknown variable to write. The texts are
    // checked before a byte goes out, so the board never sees half a command.
    m_readText = "x9";
    m_console.ReadButtClick();
    m_writeText = "b0,256";
    m_console.WriteButtClick();
    m_writeText = "b0,$1G";
    m_console.WriteButtClick();
    m_writeText = "x9,1";
    m_console.WriteButtClick();
    EXPECT_EQ(m_boxes, (Lines{"Incorrect read parameter.", "Variable out of range.", "Write Data syntax error.",
                              "Incorrect write parameter."}));
    EXPECT_EQ(sentLater(), "");
    EXPECT_FALSE(m_console.canExit()) << "Exit debug mode is refused while connected";
}

} // namespace
