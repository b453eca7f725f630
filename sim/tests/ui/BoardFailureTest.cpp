/*
 * Checks how the main window copes when the programmer board fails during a run or its port cannot
 * be opened. A recording board takes the place of the serial port: it collects the commands in a
 * string, and the tests supply each reply or raise the error themselves. One test breaks a run in
 * two ways and compares the result with a normal stop; the other loses the port and follows it
 * through a refused and a successful reopening.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/qt/Widgets.h"

#include <QAction>

using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// The whole message when a port fails during a run, but just a part of it when opening fails,
// where the port's name comes first.
constexpr const char* kPortError = "Serial port access error. You may need to reset the programmer board";

// Counts on PORTB for ever: every instruction that writes the port waits for the board's pins.
std::string portProgram()
{
    // Bank 1 is selected to clear the direction register, which makes PORTB an output. The loop
    // then goes between addresses 3 and 4, so a PC above 3 means that at least one increment has
    // been passed.
    return codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "0186", "        clrf 06") +
           codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "0A86", "loop    incf 06,f") +
           codeLine("0004", "2803", "        goto loop");
}

// KivoSim on a recording board that answers what the test tells it to.
class BoardFailure : public SimWindowTest {
protected:
    BoardFailure()
    {
        auto port = std::make_unique<RecordingBoard>(true, &sent);
        // The pointer is taken before the move, since the window owns the board afterwards and the
        // tests still have to steer it.
        board = port.get();
        main().setBoardPort(std::move(port));
        startUp();
    }

    bool checked(const char* item) { return child<QAction>(&main(), item)->isChecked(); }
    bool projectOffered() { return child<QAction>(&main(), "Project1Action")->isEnabled(); }
    void enterRealWorld()
    {
        trigger(&main(), "RealWorld2");
        // The mode's entry becomes checked on the board's answer, so without this reply the
        // assertion below would fail.
        board->reply("S");
        ASSERT_TRUE(checked("RealWorld2"));
    }
    std::uint64_t freshPictures() const { return w.main->runControl().player().display().backgroundSerial; }

    std::string sent;
    RecordingBoard* board = nullptr;
};

// A failure of the board ends the run as Stop does: no sprite left on the bus, no old PC on its panel.
TEST_F(BoardFailure, TheRunEndsAsStopEndsIt)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // window and board as arguments.
        void (*fail)(MainWindow&, RecordingBoard&);
        const char* message;
    };
    const Case cases[] = {
        {"the pins never come back", [](MainWindow& m, RecordingBoard&) { m.boardSession().SerTimer().tick(); },
         "ERROR: Serial Timeout."},
        {"the port fails", [](MainWindow&, RecordingBoard& b) { b.onError(); }, kPortError},
    };
    openList(portProgram());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterRealWorld();
        runUntilRunning();
        // Breaks the run at its most awkward point, with a port reply outstanding and the PC away
        // from 0, so that the later return to 0000 proves something.
        ASSERT_TRUE(tickUntil([&] { return main().boardSession().portReplyPending() && main().PC() > 3; }));
        ASSERT_NE(main().panel("PCPan")->text(), "0000");
        const std::uint64_t before = freshPictures();
        // Drops earlier messages, so the last one must come from the failure.
        desktop.clear();
        c.fail(main(), *board);

        EXPECT_EQ(desktop.lastMessage(), c.message);
        EXPECT_EQ(main().RunState(), RunState::Stopped);
        EXPECT_EQ(main().windowTitle(), kCaptionStopped);
        EXPECT_EQ(main().panel("PCPan")->text(), "0000");
        EXPECT_EQ(main().panel("CodePan")->text().toStdString(), main().loadedCodeText());
        EXPECT_GT(freshPictures(), before) << "the picture laid down again, without the sprite";
        // The failure also leaves the mode, which is why each case enters it again.
        EXPECT_FALSE(checked("RealWorld2"));
    }
}

TEST_F(BoardFailure, TheNextModeOpensThePortAgainAndSaysSoWhenItCannot)
{
    // Start-up has already opened the port once.
    ASSERT_EQ(board->opens, 1);
    enterRealWorld();
    EXPECT_EQ(board->opens, 2) << "entering a mode opens the port afresh";
    board->onError(); // unplugged
    ASSERT_FALSE(checked("RealWorld2"));

    for (const char* item : {"RealWorld2", "Analog2"}) {
        SCOPED_TRACE(item);
        board->setOpens(false); // not back yet
        desktop.clear();
        sent.clear();
        trigger(&main(), item);
        // rfind with position 0 tests for a prefix.
        EXPECT_EQ(desktop.lastMessage().rfind("COM1 (", 0), 0u) << "names the port: " << desktop.lastMessage();
        EXPECT_NE(desktop.lastMessage().find(kPortError), std::string::npos) << desktop.lastMessage();
        EXPECT_EQ(sent, "") << "no command on a port that did not open";
        EXPECT_FALSE(checked(item));
        EXPECT_TRUE(projectOffered()) << "the board may come back";

        board->setOpens(true); // plugged in again
        desktop.clear();
        trigger(&main(), item);
        EXPECT_EQ(sent, item == std::string("RealWorld2") ? "S" : "A");
        // The two modes differ in their handshake: Real World sends S and expects S, Analog sends
        // A and expects G.
        board->reply(item == std::string("RealWorld2") ? "S" : "G");
        EXPECT_TRUE(checked(item));
        EXPECT_TRUE(desktop.messages().empty()) << desktop.lastMessage();

        const int opens = board->opens;
        trigger(&main(), item); // leaving keeps the port
        board->reply("Q");
        EXPECT_EQ(board->opens, opens);
        EXPECT_FALSE(checked(item));
    }
}

} // namespace
} // namespace kivosim::testing
