/*
 * Plays programs through the animation with the real window controls, ticking timers by hand so no
 * test waits for real time. One fixture builds a session around a chip of its own; the other
 * attaches the animation to the window, uses the window's chip and loads programs through the Open
 * menu item. In both, Run first arms timer2, whose ticks cover start-up, and the running state
 * then moves to the animation timer or, with the visual switch off, the non-visual one. Loops that
 * wait for a state are bounded, and the check after them decides the test.
 */
#include "sim/ui/AnimationSession.h"
#include "platform/core/Clock.h"
#include "platform/qt/Widgets.h"
#include "sim/tests/core/AnimationPrograms.h"
#include "sim/tests/ui/SimWindowFixture.h"
#include "sim/ui/AnimationBackground.h"
#include "sim/ui/AnimationLink.h"
#include "sim/ui/AnimationMainWindow.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/ImageHolderWindow.h"
#include "sim/ui/PictureBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QScrollBar>
#include <fstream>

using namespace kivosim;
using platform::testing::child;

namespace {

// movlw 5; movwf 20h; incf 20h,F; goto 2
const std::vector<std::uint16_t> kProgram = {0x3005, 0x00A0, 0x0AA0, 0x2802};

// This fixture has its own chip, separate from the one the window holds, and reaches the timers
// through the run control instead of the window.
class AnimationSessionTest : public kivosim::testing::SimWindowTest {
protected:
    // The manual clock goes in before the session is made. The window's start-up also comes first
    // here, while the attached fixture does it after the session.
    AnimationSessionTest()
    {
        platform::setClock(&clock);
        kivosim::testing::placeWords(chip, kProgram, false);
        startUp();
        session = new AnimationSession(&main(), main().paintBox(), chip);
        session->setShowListWindow([this] { ++listShown; });
    }
    // The clock is a member of this fixture, so it has to be unhooked before it is destroyed.
    ~AnimationSessionTest() override { platform::setClock(nullptr); }

    void click(const char* name) { child<QAbstractButton>(&main(), name)->click(); }
    RunControl& control() { return session->control(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            control().animationTimer().tick();
        }
    }
    // Pausing takes effect some ticks after it is asked for, so this ticks on until the state is
    // 'P'. Reaching the bound raises no failure here, so callers check the caption afterwards.
    void untilPaused()
    {
        for (int i = 0; i < 5000 && control().runState() != 'P'; ++i) {
            ticks(1);
        }
    }

    platform::ManualClock clock;
    Chip chip;
    AnimationSession* session = nullptr;
    int listShown = 0;
};

} // namespace

TEST_F(AnimationSessionTest, TheMainWindowsButtonsRunTheLoadedProgramVisually)
{
    EXPECT_FALSE(session->link()->missing().contains("RunSB"));
    // The click alone does not start the animation. With start-up timers off, one tick of timer2
    // is enough to reach the running state.
    click("RunSB");
    control().timer2().tick();
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    ticks(1);
    EXPECT_EQ(main().panel("CodePan")->text(), "0000      word 0");
    EXPECT_TRUE(session->view()->canvas().hasSprite());
    ticks(600);
    // Row 21h is file address 20h. The program loads 5 there and then counts up in a loop without
    // end, so 5 or more shows that the movwf was carried out.
    EXPECT_EQ(chip.registers().value(0x21) >= 5, true);
    EXPECT_NE(main().panel("PCPan")->text(), "0000");

    click("PauseSB");
    // The caption shows the request until the pause is actually reached.
    EXPECT_EQ(main().windowTitle(), kCaptionPauseRequest);
    untilPaused();
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
    const int value = chip.registers().value(0x21);
    // Ticks sent while paused must not move the program on, so the counter keeps its value.
    ticks(100);
    EXPECT_EQ(chip.registers().value(0x21), value);

    click("SpeedButton1");
    // A single step animates like a run and then pauses by itself, so the caption passes through
    // the single-step text before it is back to paused.
    EXPECT_EQ(main().windowTitle(), kCaptionSingleStep);
    untilPaused();
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);

    // Reset goes to 'S' with the program counter at 0, yet the next timer2 tick is enough to run
    // again, with no click on Run.
    control().reset();
    EXPECT_EQ(control().runState(), 'S');
    EXPECT_EQ(chip.pc(), 0);
    control().timer2().tick();
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    click("StopSB");
    EXPECT_EQ(main().windowTitle(), kCaptionStopped);
    // Stopping puts the code panel back on the first word, wherever the run had got to.
    EXPECT_EQ(main().panel("CodePan")->text(), "0000      word 0");
}

TEST_F(AnimationSessionTest, TheSpeedBarAndTheVisualSwitchAreWired)
{
    child<QScrollBar>(&main(), "ScrollBar1")->setValue(20);
    EXPECT_EQ(control().player().motion().busStep(), 20);
    platform::testing::trigger(&main(), "Visual1");
    EXPECT_FALSE(control().flags().visual);
    click("RunSB");
    control().timer2().tick();
    // The visual switch is locked while a run is on, so the run can't change its timer halfway.
    EXPECT_FALSE(child<QAction>(&main(), "Visual1")->isEnabled());
    control().nonVisualTimer().tick();
    // A single non-visual tick carries out several instructions: a value above 5 needs at least
    // movlw, movwf and one incf.
    EXPECT_GT(chip.registers().value(0x21), 5);
    EXPECT_FALSE(session->view()->canvas().hasSprite());
}

TEST_F(AnimationSessionTest, TheWindowHasTheControlsTheRunWorksThrough)
{
    // The link keeps a list of control names it could not find in the window. This fails with the
    // name of a control that was renamed or dropped, which would otherwise show up only as a
    // button that does nothing.
    const QStringList missing = session->link()->missing();
    for (const char* name : {"RunSB", "PauseSB", "StopSB", "SpeedButton1", "ScrollBar1", "Visual1", "Randomise1",
                             "StartupTimers1", "PWRTE1", "ALU1", "Float1", "On1", "SeeList", "Contents1"}) {
        EXPECT_FALSE(missing.contains(name)) << name;
    }
}

namespace {

// Works on the window as the application has it: the session is attached, the window's own chip
// and timers are used, and words arrive through a List File.
class AttachedAnimationTest : public kivosim::testing::SimWindowTest {
protected:
    // The animation is attached before start-up, so it is there for the window's first steps. The
    // program is opened last, since that goes through the menu of a started window.
    AttachedAnimationTest()
    {
        platform::setClock(&clock);
        session = attachAnimation(main());
        session->setShowListWindow([this] { ++listShown; }); // the modal List window, answered here
        startUp();
        open(kProgram);
    }

    // Loads program words through "&Open List" from a List File written for them ("word <address>" each).
    void open(const std::vector<std::uint16_t>& words)
    {
        const std::filesystem::path file = folder.path() / "words.lst";
        {
            // The inner block closes the stream, so the file is complete on disk before the window
            // reads it.
            std::ofstream out(file);
            for (std::size_t i = 0; i < words.size(); ++i) {
                char text[64];
                std::snprintf(text, sizeof text, "%04X %04X           00001 word %zu\n", static_cast<unsigned>(i),
                              static_cast<unsigned>(words[i]), i);
                out << text;
            }
        }
        // The file dialog's answer has to be queued before the menu item is triggered, because the
        // trigger asks for it at once.
        desktop.chooseNext(file.string());
        platform::testing::trigger(&main(), "Open1");
        ASSERT_TRUE(main().listLoaded());
    }
    ~AttachedAnimationTest() override { platform::setClock(nullptr); }

    Chip& chip() { return main().chip(); }

    platform::ManualClock clock;
    AnimationSession* session = nullptr;
    int listShown = 0;
};

} // namespace

// Follows the W panel from red, not written in this run, to black once movlw has put 5 in it.
// Closing is refused with a message while the state is 'R' and allowed after Stop.
TEST_F(AttachedAnimationTest, TheWindowsOwnTimersDriveTheRunAndClosingWaitsForTheStop)
{
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_EQ(main().panel("WRegPan")->textColour(), QColor(Qt::red)); // not yet written in this run
    main().timer2().tick();
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    EXPECT_TRUE(main().timer1().enabled());
    for (int i = 0; i < 300; ++i) {
        main().timer1().tick();
    }
    EXPECT_GE(chip().registers().value(0x21), 5);
    EXPECT_EQ(main().panel("PCPan")->text().toStdString(), session->control().player().display().pc);
    EXPECT_EQ(main().panel("WRegPan")->text(), "5"); // the register panels follow the run
    EXPECT_EQ(main().panel("WRegPan")->textColour(), QColor(Qt::black));
    EXPECT_EQ(main().RunState(), 'R');
    EXPECT_FALSE(main().FormCloseQuery());
    EXPECT_EQ(desktop.lastMessage(), "Please stop animation before closing");
    child<QAbstractButton>(&main(), "StopSB")->click();
    EXPECT_EQ(main().RunState(), 'S');
    EXPECT_TRUE(main().FormCloseQuery());
}

// The edit is asked for partway through an instruction, so the dialog must not open at once.
// Ticking goes on until it does, and exactly one opening is expected.
TEST_F(AttachedAnimationTest, AnEditAskedForWhileRunningWaitsForTheBoundary)
{
    child<QAbstractButton>(&main(), "RunSB")->click();
    main().timer2().tick();
    main().timer1().tick();
    main().setEditPending(true);
    for (int i = 0; i < 400 && dialogOpenings.isEmpty(); ++i) {
        main().timer1().tick();
    }
    EXPECT_EQ(dialogOpenings.size(), 1);
}

TEST_F(AttachedAnimationTest, ResetGaugesAndTheCalculatorShowOnTheWindow)
{
    EXPECT_FALSE(session->link()->missing().contains("rstbut"));
    // This item is a switch: it is triggered here to turn the start-up timers on and again further
    // down to turn them off.
    platform::testing::trigger(&main(), "StartupTimers1");
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_EQ(main().windowTitle(), kCaptionStartUp);
    for (int i = 0; i < 60; ++i) {
        main().timer2().tick();
    }
    // The first gauge moves one per tick of timer2 and is at 60 after 60 ticks. The second gauge
    // begins after that.
    EXPECT_EQ(child<QProgressBar>(&main(), "PWRTgage")->value(), 60);
    for (int i = 0; i < 25; ++i) {
        main().timer2().tick();
    }
    EXPECT_EQ(child<QProgressBar>(&main(), "OSTgage")->value(), 25);
    // The second gauge stands at 25 while its label reads 500, which is 20 for each tick. Another
    // 25 ticks complete it and the run begins.
    EXPECT_EQ(child<QLabel>(&main(), "OstPanel")->text(), "500");
    EXPECT_TRUE(child<QWidget>(&main(), "CycPan")->isVisibleTo(&main()));
    for (int i = 0; i < 25; ++i) {
        main().timer2().tick();
    }
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);

    // A reset during a run goes through start-up again, because the timers are still switched on.
    child<QAbstractButton>(&main(), "rstbut")->click();
    EXPECT_EQ(session->control().resetKind(), 3);
    EXPECT_EQ(main().windowTitle(), kCaptionStartUp);
    child<QAbstractButton>(&main(), "StopSB")->click();

    platform::testing::trigger(&main(), "StartupTimers1");
    platform::testing::trigger(&main(), "ALU1");
    open({0x3E03, 0x2800}); // addlw 3; goto 0
    child<QAbstractButton>(&main(), "RunSB")->click();
    main().timer2().tick();
    QWidget* calculator = child<QWidget>(&main(), "CalcPan");
    // Runs until addlw brings up the calculator. The bound covers the fetch and bus movement that
    // come first.
    for (int i = 0; i < 300 && !calculator->isVisibleTo(&main()); ++i) {
        main().timer1().tick();
    }
    ASSERT_TRUE(calculator->isVisibleTo(&main()));
    EXPECT_FALSE(main().timer1().enabled()); // the animation waits for the calculator
    EXPECT_EQ(child<QLabel>(&main(), "FuncPan")->text(), "ADD");
    EXPECT_EQ(child<QLabel>(&main(), "TopVal")->text(), "3");
    // The calculator has its own timer and is finished after 21 ticks, phases 0 to 20. It then
    // hides and hands back to timer1, which it had held.
    for (int phase = 0; phase <= 20; ++phase) {
        session->control().player().calculatorTimer().tick();
    }
    EXPECT_FALSE(calculator->isVisibleTo(&main()));
    EXPECT_TRUE(main().timer1().enabled());
}

// The item stays disabled until a probe finds a wave output. Adding a device does nothing until
// probeSound is run again, and switching sound on changes the item's text to the action it now
// offers.
TEST_F(AttachedAnimationTest, TheSoundItemFollowsTheWaveOutputFoundAtStartUp)
{
    EXPECT_FALSE(child<QAction>(&main(), "On1")->isEnabled()); // no device here
    desktop.setWaveOutputs(1);
    main().startUpSteps().probeSound();
    platform::testing::trigger(&main(), "On1");
    EXPECT_EQ(child<QAction>(&main(), "On1")->text(), "&Off");
    EXPECT_TRUE(session->control().flags().soundOn);
}

TEST_F(AttachedAnimationTest, TheWatchdogFuseAndTheTutorialLockReachTheRun)
{
    platform::testing::trigger(&main(), "WDT1");
    EXPECT_TRUE(chip().watchdogEnabled());
    child<QAction>(&main(), "Tutorial")->setChecked(true);
    // With a tutorial checked, Run is ignored: the state stays 'S' and timer2 is not armed.
    // Unchecking it is enough to make the same button work.
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_EQ(session->control().runState(), 'S');
    EXPECT_FALSE(session->control().timer2().enabled());
    child<QAction>(&main(), "Tutorial")->setChecked(false);
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_TRUE(session->control().timer2().enabled());
    // The fuse is locked from the click on Run, before timer2 has ticked once.
    EXPECT_FALSE(child<QAction>(&main(), "WDT1")->isEnabled()); // fixed while a run goes on
}

// FSR is set to 21h, so incf INDF acts on file address 21h through it. The marker and the cyan FSR
// panel must appear during that access and go again as the program moves on, which is why there
// are two loops, one for each change.
TEST_F(AttachedAnimationTest, AnIndirectAccessMarksFsrUntilTheAddressLeavesIt)
{
    open({0x3021, 0x0084, 0x0A80, 0x2802}); // movlw 21h; movwf FSR; incf INDF,F; goto 2
    child<QAbstractButton>(&main(), "RunSB")->click();
    main().timer2().tick();
    QWidget* marker = child<QWidget>(&main(), "manpan");
    bool marked = false;
    for (int i = 0; i < 600 && !marked; ++i) {
        main().timer1().tick();
        marked = marker->isVisibleTo(&main());
    }
    ASSERT_TRUE(marked);
    EXPECT_EQ(main().panel("FSRPan")->backgroundColour(), QColor(Qt::cyan));
    for (int i = 0; i < 200 && marker->isVisibleTo(&main()); ++i) {
        main().timer1().tick();
    }
    EXPECT_FALSE(marker->isVisibleTo(&main()));
    EXPECT_EQ(main().panel("FSRPan")->backgroundColour(), QColor(Qt::white));
}

TEST_F(AttachedAnimationTest, AListFileOpenedThroughTheMenuRunsVisually)
{
    // Builds a line in the List File's fixed columns: address, word, 11 spaces, line number,
    // source text.
    const auto line = [](const char* address, const char* word, const char* source) {
        return std::string(address) + " " + word + std::string(11, ' ') + "00001 " + source + "\n";
    };
    const std::filesystem::path file = folder.path() / "count.lst";
    {
        std::ofstream out(file);
        // The program counts 3 down to 0. decfsz leaves 2 and then 1, with the goto taken both
        // times, and on 0 it skips the goto and falls into "done" at address 4, where the program
        // stays.
        out << line("0000", "3003", "start   movlw 3") << line("0001", "00A0", "        movwf 20h")
            << line("0002", "0BA0", "loop    decfsz 20h,F") << line("0003", "2802", "        goto loop")
            << line("0004", "2804", "done    goto done");
    }
    desktop.chooseNext(file.string());
    platform::testing::trigger(&main(), "Open1");
    ASSERT_EQ(main().panel("CodePan")->text(), "0000      start   movlw 3");
    child<QAbstractButton>(&main(), "RunSB")->click();
    main().timer2().tick();
    ASSERT_EQ(main().windowTitle(), kCaptionRunning);
    // Stops on the PC panel's text, so the test waits for what the window shows and not just for
    // the chip's own counter.
    for (int i = 0; i < 3000 && main().panel("PCPan")->text() != "0004"; ++i) {
        main().timer1().tick(); // through the count, the skip's forced NOP and into "done"
    }
    EXPECT_EQ(chip().pc(), 4);
    EXPECT_EQ(chip().registers().value(0x21), 0);
    EXPECT_EQ(main().panel("PCPan")->text(), "0004");
    EXPECT_NE(main().panel("CodePan")->text().indexOf("done"), -1);
    child<QAbstractButton>(&main(), "StopSB")->click();
    EXPECT_EQ(main().panel("CodePan")->text(), "0000      start   movlw 3");
}

// The fixture has already loaded a good program, so this also shows that a refused file takes away
// the earlier loaded state. The tris line makes the whole file fail, although the movlw before it
// is fine.
TEST_F(AttachedAnimationTest, RunWaitsForASuccessfulLoad)
{
    const std::filesystem::path file = folder.path() / "refused.lst";
    {
        std::ofstream out(file);
        out << "0000 3005           00001 movlw 5\n0001 0066           00002 tris 6\n";
    }
    desktop.chooseNext(file.string());
    platform::testing::trigger(&main(), "Open1");
    ASSERT_FALSE(main().listLoaded());
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_FALSE(session->control().timer2().enabled());
    EXPECT_EQ(session->control().runState(), 'S');
}

TEST_F(AttachedAnimationTest, ThePictureIsThePictureWindowsBackgroundWithTheBusesOverIt)
{
    // The expected picture is converted to RGB32 because comparing QImages needs both in the same
    // format.
    const QImage expected = animationBackground(w.images->background());
    EXPECT_EQ(session->view()->canvas().background(), expected.convertToFormat(QImage::Format_RGB32));
}

// The lock follows the click on Run itself, before any tick of timer2, and Stop lifts it.
TEST_F(AnimationSessionTest, TutorialsWaitForTheWindowsStartUpAndARunLocksThem)
{
    // The session came after the window's first tick, which enabled "&Tutorials".
    EXPECT_TRUE(child<QAction>(&main(), "Tutorial")->isEnabled());
    click("RunSB");
    EXPECT_FALSE(child<QAction>(&main(), "Tutorial")->isEnabled());
    click("StopSB");
    EXPECT_TRUE(child<QAction>(&main(), "Tutorial")->isEnabled());
}
