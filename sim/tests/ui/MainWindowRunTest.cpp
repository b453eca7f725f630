/*
 * Takes the main window through whole runs, both played and non-visual, and checks the run
 * buttons, captions, registers, data entry, Port B display, sound and help. The loaded program is
 * driven by ticking the timers by hand: timer2 for the start-up, timer1 for a played run and the
 * control's own timer for a non-visual one. A button or menu request made during a run takes
 * effect at the next instruction boundary, so the tests check the request first and then play on
 * to the result. Registers are read from the chip, and panels are compared with them separately.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Help.h"
#include "platform/qt/StringGrid.h"
#include "platform/qt/Widgets.h"
#include "sim/core/RunControlState.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/ModulePictures.h"
#include "sim/ui/ModulePortBView.h"
#include "sim/ui/ModuleViews.h"
#include "sim/ui/RamWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

constexpr int kCount = 0x0C + 1; // register row of address 0Ch

// movlw 5; movwf 0Ch; loop: incf 0Ch,F; goto loop
std::string countingProgram()
{
    // The count is 5 after the second word and grows by one per pass, which lets the tests below
    // tell from its value how far the run has come.
    return codeLine("0000", "3005", "start   movlw 5") + codeLine("0001", "008C", "        movwf 0C") +
           codeLine("0002", "0A8C", "loop    incf 0C,f") + codeLine("0003", "2802", "        goto loop");
}

// Port B all outputs, 3Fh on the latch (the digit 0 on a seven-segment display), then a loop on itself.
std::string displayProgram()
{
    // With bank 1 selected, clrf 06 clears TRISB and makes the pins outputs; back in bank 0 the
    // same address is the port latch. 3Fh sets bits 0 to 5, and the final loop keeps the picture
    // still.
    return codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "0186", "        clrf 06") +
           codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "303F", "        movlw 3F") +
           codeLine("0004", "0086", "        movwf 06") + codeLine("0005", "2805", "here    goto here");
}

class MainWindowRun : public ClockedSimWindowTest {
protected:
    // Reads the register itself, which can be ahead of the RAM window until the sprite has
    // delivered the value.
    int count() { return main().registers().value(kCount); }
    void goNonVisual()
    {
        // The entry is a switch, so this may be called once per test and before the run starts,
        // while Visual1 is still enabled. A failed ASSERT leaves only this helper, not the test
        // that called it.
        trigger(&main(), "Visual1");
        ASSERT_FALSE(main().runControl().flags().visual);
    }
    // Turns of the non-visual loop until the condition holds.
    template <typename Condition> bool batchesUntil(Condition done, int limit = 200)
    {
        // The condition is tested before each turn, so one that already holds costs no tick. It is
        // not seen inside a batch, so it should describe a state that lasts, such as a pause or a
        // program looping on itself.
        for (int i = 0; i < limit && !done(); ++i) {
            main().runControl().nonVisualTimer().tick();
        }
        return done();
    }

    // The Enter Data dialog, when it opens, takes this entry and OK.
    void answerWith(const QString& entry)
    {
        // The entry is captured by value because the handler stays installed after this function
        // returns and is called when a dialog opens later.
        w.input->setShowModal([entry](EnterDataDialog& dialog) {
            dialog.Edit1()->setText(entry);
            dialog.OkButtClick();
            return 1;
        });
    }
};

TEST_F(MainWindowRun, ALoadedProgramRunsVisuallyAndThePanelsFollow)
{
    openList(countingProgram());
    ASSERT_TRUE(main().listLoaded());
    runUntilRunning();
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    EXPECT_TRUE(main().timer1().enabled());
    EXPECT_FALSE(child<QAction>(&main(), "Open1")->isEnabled());

    // PC 2 means movlw and movwf are done and incf is not, so W and the register both hold 5.
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 2; }));
    EXPECT_EQ(main().registers().value(Row::W), 5);
    EXPECT_EQ(count(), 5);
    EXPECT_EQ(panelText("WRegPan"), "5");
    EXPECT_EQ(child<Panel>(&main(), "WRegPan")->textColour(), QColor(Qt::black)); // written by the run

    // The RAM window shows the count once its sprite has written it.
    ASSERT_TRUE(tickUntil([&] { return w.ram->RAMGrid()->cellText(kCount, 1) == "7"; }));
    EXPECT_EQ(count(), 7);
    // The wait ends somewhere in the loop, so either of its two words may be on the panels.
    EXPECT_TRUE(panelText("CodePan").contains("incf") || panelText("CodePan").contains("goto"));
    EXPECT_TRUE(panelText("PCPan") == "0002" || panelText("PCPan") == "0003");
    // The sprite moves over the picture while an instruction plays.
    EXPECT_GT(main().animationView()->repaintsAsked(), 0);
}

// A step from Stop also has to pass the start-up first. It then plays one instruction and pauses
// by itself, leaving the pause button pressed; a step from pause skips the start-up.
TEST_F(MainWindowRun, StepFromStopRunsOneInstructionThenPauses)
{
    openList(countingProgram());
    click("SpeedButton1");
    main().timer2().tick(); // the start-up
    EXPECT_EQ(main().windowTitle(), kCaptionSingleStep);
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
    EXPECT_EQ(main().PC(), 1);
    EXPECT_EQ(main().registers().value(Row::W), 5);
    EXPECT_TRUE(main().pauseButton()->isChecked());

    click("SpeedButton1"); // from pause: one more
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().PC(), 2);
    EXPECT_EQ(count(), 5);
}

TEST_F(MainWindowRun, PauseHoldsAtTheBoundaryAndRunResumes)
{
    openList(countingProgram());
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return count() == 6; }));
    // The button only asks for a pause: the caption changes at once, the state when the current
    // instruction is finished.
    click("PauseSB");
    EXPECT_EQ(main().windowTitle(), kCaptionPauseRequest);
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
    EXPECT_FALSE(main().timer2().enabled());
    // Taken after the pause has been reached, because the instruction under way at the click may
    // still change the count.
    const int held = count();
    const int pc = main().PC();
    for (int i = 0; i < 200; ++i) {
        main().timer1().tick();
    }
    EXPECT_EQ(count(), held);
    EXPECT_EQ(main().PC(), pc);

    click("RunSB");
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    EXPECT_TRUE(main().timer2().enabled());
    // Resuming goes on from the held count, not from the start: the next change is by exactly one.
    ASSERT_TRUE(tickUntil([&] { return count() == held + 1; }));
}

TEST_F(MainWindowRun, StopEndsTheRunAndShowsTheFirstWordAgain)
{
    openList(countingProgram());
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return count() == 6; }));
    click("StopSB");
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    EXPECT_EQ(main().windowTitle(), kCaptionStopped);
    EXPECT_FALSE(main().timer1().enabled());
    EXPECT_FALSE(main().timer2().enabled());
    // The panel goes back to the word shown after the load, although the run was stopped inside
    // the loop.
    EXPECT_EQ(panelText("CodePan").toStdString(), main().loadedCodeText());
    EXPECT_EQ(panelText("CyclesPan"), "0");
    EXPECT_TRUE(child<QAction>(&main(), "Open1")->isEnabled());
    EXPECT_TRUE(child<QAction>(&main(), "Visual1")->isEnabled());
    EXPECT_TRUE(main().close()); // stopped: the window may close
}

TEST_F(MainWindowRun, ResetRestartsTheProgramAtZero)
{
    click("rstbut"); // stopped: nothing happens
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    openList(countingProgram());
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return count() == 7; }));
    // The length of the pause is measured on the fixture's clock, read just before the click.
    const std::uint64_t before = clock.tickCount();
    click("rstbut");
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    EXPECT_EQ(main().PC(), 0);
    EXPECT_EQ(main().runControl().resetKind(), 3);
    EXPECT_GE(clock.tickCount() - before, 1000u); // the one-second pause of the Reset button
    main().timer2().tick();
    EXPECT_EQ(main().RunState(), RunState::Running);
    // The count was 7 before the reset, so finding 5 at PC 2 can only come from movwf being run
    // again.
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 2; }));
    EXPECT_EQ(count(), 5); // movwf 0Ch ran again from the start
}

TEST_F(MainWindowRun, NonVisualRunReachesABreakpointAndServesButtonsBetweenBatches)
{
    openList(countingProgram());
    goNonVisual();
    runUntilRunning();
    // The two ways of running have separate timers: a non-visual run leaves timer1 off and works
    // from its own.
    EXPECT_FALSE(main().timer1().enabled());
    EXPECT_TRUE(main().runControl().nonVisualTimer().enabled());

    // One turn of the loop runs many instructions, yet the picture is not redrawn for each of them.
    const int repaints = main().animationView()->repaintsAsked();
    const std::uint64_t cycles = main().chip().core().cycles();
    main().runControl().nonVisualTimer().tick();
    EXPECT_GT(main().chip().core().cycles() - cycles, 20u);
    EXPECT_LE(main().animationView()->repaintsAsked() - repaints, 2);

    // A button pressed between two turns is served at the next instruction boundary.
    click("PauseSB");
    ASSERT_TRUE(batchesUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
    const int held = count();
    // A turn of the loop during the pause must run nothing.
    main().runControl().nonVisualTimer().tick();
    EXPECT_EQ(count(), held);

    main().chip().program()[3].breakpoint = 1;
    int loopIntervalWhileShown = -1;
    // Replaces the fixture's handler, so it has to keep the listShown count itself. The interval
    // is read inside because it matters while the window is up, not after it has closed.
    main().setShowListWindow([&] {
        ++listShown;
        loopIntervalWhileShown = main().runControl().nonVisualTimer().interval();
    });
    click("RunSB");
    ASSERT_TRUE(batchesUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionBreakPoint);
    EXPECT_EQ(main().PC(), 3);
    EXPECT_EQ(listShown, 1);               // the List window opens at the breakpoint
    EXPECT_EQ(loopIntervalWhileShown, 50); // the loop does not spin while the modal window is up

    // Run executes the word under the breakpoint and stops at it again one loop later.
    const int atBreak = count();
    click("RunSB");
    ASSERT_TRUE(batchesUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().PC(), 3);
    // From the breakpoint at 0003 one pass is the goto and one incf, so the count is one higher
    // when the run stops there again.
    EXPECT_EQ(count(), atBreak + 1);
    EXPECT_EQ(listShown, 2);

    click("StopSB");
    EXPECT_FALSE(main().runControl().nonVisualTimer().enabled());
}

// Whole instructions run straight through the core end a run as the played ones do.
TEST_F(MainWindowRun, NonVisualRunsEndAsPlayedRunsDo)
{
    struct Case {
        const char* name;
        std::string program;
        std::string caption;
        RunState state;
        std::string message;
    };
    // The countdown starts from 0: the first decfsz wraps it to 255, so 256 passes go by before it
    // is 0 again and the goto is skipped. The stack holds eight return addresses, so the ninth
    // call overflows it, and a return with nothing pushed underflows it. The stack errors stop
    // with a message, the bad jump with a caption.
    const Case cases[] = {
        {"countdown to sleep",
         codeLine("0000", "3000", "        movlw 0") + codeLine("0001", "008C", "        movwf 0C") +
             codeLine("0002", "0B8C", "loop    decfsz 0C,f") + codeLine("0003", "2802", "        goto loop") +
             codeLine("0004", "0063", "        sleep") + codeLine("0005", "2805", "here    goto here"),
         kCaptionAsleep, RunState::Running, ""},
        {"jump to nowhere", codeLine("0000", "0000", "        nop") + codeLine("0001", "2900", "        goto 100"),
         "ERROR: No code at Target Address - 100h", RunState::Stopped, ""},
        {"nine calls deep", codeLine("0000", "2000", "again   call again"), kCaptionStopped, RunState::Stopped,
         "Stack Overflow."},
        {"return from nowhere", codeLine("0000", "0000", "        nop") + codeLine("0001", "0008", "        return"),
         kCaptionStopped, RunState::Stopped, "Stack Underflow."},
    };
    // Done once, outside the loop, because a second trigger would switch the visual run back on.
    goNonVisual();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the message of the case before, which a case expecting none would otherwise find.
        desktop.clear();
        openList(c.program);
        runUntilRunning();
        ASSERT_TRUE(batchesUntil([&] { return main().windowTitle() != kCaptionRunning; }));
        EXPECT_EQ(main().windowTitle().toStdString(), c.caption);
        EXPECT_EQ(main().RunState(), c.state);
        EXPECT_EQ(desktop.lastMessage(), c.message);
        if (c.state == RunState::Running) {
            EXPECT_EQ(count(), 0);
            // The PC already points past sleep, at 0005, while the panel still shows the word that
            // was executed.
            EXPECT_EQ(main().PC(), 5);
            // Going to sleep sets TO and clears PD, so TO alone remains under the mask.
            EXPECT_EQ(main().registers().value(Row::STATUS) & (Status::TO | Status::PD), Status::TO);
            EXPECT_TRUE(child<QWidget>(&main(), "Nightcap")->isVisibleTo(&main()));
            EXPECT_EQ(panelText("PCPan"), "0004"); // the word that sent it to sleep
            // The sleeping chip still counts as running, and the next case can load its program
            // only after a stop.
            click("StopSB");
        }
    }
}

TEST_F(MainWindowRun, AnEditDuringANonVisualRunOpensAtTheBoundaryAndTheRunGoesOn)
{
    openList(countingProgram());
    goNonVisual();
    runUntilRunning();
    main().runControl().nonVisualTimer().tick();
    bool runningWhileOpen = false;
    int written = -1;
    w.input->setShowModal([&](EnterDataDialog& dialog) {
        runningWhileOpen = main().RunState() == RunState::Running;
        dialog.Edit1()->setText("100");
        dialog.OkButtClick();
        // Read inside the handler, right after OK, because the loop increments the register again
        // as soon as the run goes on.
        written = count();
        return 1;
    });
    w.ram->setSelectedRow(kCount);
    w.ram->AlterPanData();
    // The call returns without opening the dialog: the edit is kept as pending until a turn of the
    // loop reaches a boundary.
    EXPECT_TRUE(main().editPending());
    ASSERT_TRUE(batchesUntil([&] { return !main().editPending(); }));
    EXPECT_TRUE(runningWhileOpen);
    EXPECT_EQ(written, 100);
    EXPECT_EQ(main().RunState(), RunState::Running);
    const std::uint64_t cycles = main().chip().core().cycles();
    main().runControl().nonVisualTimer().tick();
    EXPECT_GT(main().chip().core().cycles(), cycles);
}

TEST_F(MainWindowRun, TheListEntryShowsTheListWindowAtOnceOrAtTheNextBoundary)
{
    openList(countingProgram());
    // When stopped there is no boundary to wait for, so the window opens at once. During a run the
    // same entry is disabled after the request, and the window opens together with the pause.
    trigger(&main(), "SeeList");
    EXPECT_EQ(listShown, 1);
    runUntilRunning();
    trigger(&main(), "SeeList");
    EXPECT_EQ(listShown, 1);
    EXPECT_FALSE(child<QAction>(&main(), "SeeList")->isEnabled());
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(listShown, 2);
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
}

TEST_F(MainWindowRun, EnterDataFromAPanelWritesTheRegister)
{
    openList(countingProgram());
    // The handler has to be in place before the double click, since the click is what opens the
    // dialog.
    answerWith("42");
    QTest::mouseDClick(child<Panel>(&main(), "FSRPan"), Qt::LeftButton);
    EXPECT_EQ(main().registers().value(Row::FSR), 42);
    EXPECT_EQ(panelText("FSRPan"), "42");
    EXPECT_EQ(w.ram->RAMGrid()->cellText(Row::FSR, 1), "42");

    // The W entry reaches the next instruction that reads W.
    answerWith("9");
    QTest::mouseDClick(child<Panel>(&main(), "WRegPan"), Qt::LeftButton);
    EXPECT_EQ(main().registers().value(Row::W), 9);
    EXPECT_EQ(panelText("WRegPan"), "9");

    // A general register through the RAM grid's value column.
    platform::StringGrid* grid = w.ram->RAMGrid();
    w.ram->show();
    // The table's own item rows start at 0, while cellText and selectedRow number the same
    // register one higher: item row 12 is register row 13, address 0Ch.
    QTableWidgetItem* item = grid->item(kCount - 1, 1);
    // The cell is scrolled into view first, as visualItemRect gives its position in the viewport
    // and the click is sent there.
    grid->scrollToItem(item);
    const QPoint cell = grid->visualItemRect(item).center();
    answerWith("77");
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    EXPECT_EQ(w.ram->selectedRow(), kCount);
    EXPECT_EQ(count(), 77);
    EXPECT_EQ(grid->cellText(kCount, 1), "77");
    w.ram->hide();
}

TEST_F(MainWindowRun, TheSevenSegmentModuleFollowsTheRunningProgram)
{
    trigger(&main(), "N7Seg1");
    EXPECT_TRUE(child<QAction>(&main(), "N7Seg1")->isChecked());
    EXPECT_TRUE(main().moduleViews()->portBView()->isVisible() || !main().isVisible());
    openList(displayProgram());
    goNonVisual();
    runUntilRunning();
    ASSERT_TRUE(batchesUntil([&] { return main().PC() == 5; }));
    main().runControl().nonVisualTimer().tick();
    EXPECT_EQ(main().registers().value(Row::PORTB), 0x3F);
    EXPECT_EQ(main().modules().portB().displayPins(), 0x3F);
    const QImage shown = main().moduleViews()->portBView()->picture();
    // Segment k belongs to bit k-1 of the port, and the sample points are counted from 0. 3Fh has
    // bits 0 to 5 set, so 1 to 6 are lit and 7 and 8 stay dark.
    for (int k = 1; k <= 8; ++k) {
        const bool lit = shown.pixelColor(kSegmentPoint[k - 1]) == ModuleColour::SegmentOn;
        EXPECT_EQ(lit, k <= 6) << "segment " << k; // the digit 0
    }
    // The display loads its inputs to 0: the pins read the latch.
    EXPECT_EQ(panelText("PBInPan"), "63");
}

TEST_F(MainWindowRun, EnteringPortBWhileStoppedRedrawsTheDisplay)
{
    trigger(&main(), "N7Seg1");
    // The direction goes first: 0 in TRIS makes the pins outputs, so the value entered next for
    // the latch reaches the display and can be read back at the pins.
    answerWith("0");
    QTest::mouseDClick(child<Panel>(&main(), "PBTrisPan"), Qt::LeftButton);
    answerWith("6");
    QTest::mouseDClick(child<Panel>(&main(), "PBOutPan"), Qt::LeftButton);
    EXPECT_EQ(main().modules().portB().displayPins(), 6);
    const QImage shown = main().moduleViews()->portBView()->picture();
    for (int k = 1; k <= 8; ++k) {
        const bool lit = shown.pixelColor(kSegmentPoint[k - 1]) == ModuleColour::SegmentOn;
        // 6 is binary 110, so bits 1 and 2 light segments 2 and 3.
        EXPECT_EQ(lit, k == 2 || k == 3) << "segment " << k; // the digit 1
    }
    EXPECT_EQ(panelText("PBInPan"), "6");
}

TEST_F(MainWindowRun, SoundSwitchNeedsAWaveOutput)
{
    EXPECT_FALSE(child<QAction>(&main(), "On1")->isEnabled());

    // The fixture's window has found no wave output, so a second set of windows is made to look
    // afresh. The output is added after they are built but before the first timer1 tick, after
    // which the sound entry is enabled.
    SimWindows other = createSimWindows();
    // Keeps this extra window from counting when Qt decides whether the last window has closed and
    // the application should quit.
    other.main->setAttribute(Qt::WA_QuitOnClose, false);
    desktop.setWaveOutputs(1);
    other.main->timer1().tick();
    auto* sound = child<QAction>(other.main, "On1");
    EXPECT_TRUE(sound->isEnabled());
    trigger(other.main, "On1");
    EXPECT_EQ(sound->text(), "&Off"); // sound is on
    ASSERT_FALSE(desktop.sounds().empty());
    EXPECT_NE(desktop.sounds().back().find("von.wav"), std::string::npos);
    delete other.main;
}

TEST_F(MainWindowRun, HelpContentsOpenOnlyWhileStopped)
{
    platform::HelpSystem::instance().setHelpFile("KIVOSIM.HLP");
    // The page has the help file's base name in lower case with the ending html, and that page is
    // the document opened.
    folder.write("kivosim.html", "<html><body>KivoSim</body></html>");
    trigger(&main(), "Contents1");
    ASSERT_EQ(desktop.documents().size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.documents()[0]).filename(), "kivosim.html");

    openList(countingProgram());
    runUntilRunning();
    trigger(&main(), "Contents1");
    // The count stays at 1: asking for the contents during a run opens nothing.
    EXPECT_EQ(desktop.documents().size(), 1u);
    // The help system is one shared instance, so its file is taken out again for the tests that
    // follow.
    platform::HelpSystem::instance().setHelpFile({});
}

TEST_F(MainWindowRun, StartUpTimersPlayOnTimer2BeforeTheProgramRuns)
{
    openList(countingProgram());
    trigger(&main(), "StartupTimers1");
    click("RunSB");
    EXPECT_EQ(main().windowTitle(), kCaptionStartUp);
    EXPECT_FALSE(child<QAction>(&main(), "SeeList")->isEnabled());
    for (int i = 0; i < 30; ++i) {
        main().timer2().tick();
    }
    // During the power-up part the gauge gains one per timer2 tick, and the program has not
    // started.
    EXPECT_EQ(child<QProgressBar>(&main(), "PWRTgage")->value(), 30);
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    // Counts on from the 30 ticks above, so that the total covers the whole start-up: 60 ticks of
    // 100 ms and then 50. The limit of 200 ends the loop if the run never starts.
    int ticks = 30;
    while (main().RunState() != RunState::Running && ticks < 200) {
        main().timer2().tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 110); // 6 s of power-up timer, then 5 s of oscillator start-up
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    EXPECT_TRUE(child<QAction>(&main(), "SeeList")->isEnabled());
    // The oscillator start-up lasts 1024 clock periods, which counted from 0 end at 1023.
    EXPECT_EQ(child<QLabel>(&main(), "OstPanel")->text(), "1023");
}

} // namespace
} // namespace kivosim::testing
