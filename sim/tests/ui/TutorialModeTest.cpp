/*
 * Plays the tutorials in the main window from entry to exit. A test enters the mode, opens a
 * tutorial, steps it to its run step, where the example is armed, starts it and ticks the
 * animation until it ends or is stopped; the set-up panel then returns at a set step. Along the
 * way the tests check what the mode takes over and gives back: the loaded program, menus, modules,
 * number formats, speed and the Run, Stop and Reset buttons. The order matters, since an example
 * can be started only once it is armed.
 */
#include "ListFixture.h"
#include "TutorialWindowFixture.h"
#include "lib/pic/Registers.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/RamWindow.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// The row of RAM address 12, which the examples count in or write their result to.
constexpr int kRam12Row = Row::FirstGeneral;

bool menuEnabled(MainWindow& window, const char* name)
{
    // A menu in the menu bar is greyed through its menuAction(), so that is the state to read.
    return window.menuBar()->findChild<QMenu*>(name)->menuAction()->isEnabled();
}

using TutorialMode = TutorialWindowTest;

// Sets up a loaded program, an open RAM window and the RB0 module first, so that entering has
// something to put away and leaving has something to give back.
TEST_F(TutorialMode, EnteringLocksTheWindowAndLeavingGivesItsProgramBack)
{
    openList(codeLine("0000", "3005", "start   movlw 5") + codeLine("0001", "2801", "loop    goto loop"));
    // Kept to compare with the panel after leaving, when the program has to be back.
    const QString loadedCode = panelText("CodePan");
    trigger(w.main, "RAM1");
    trigger(w.main, "RB0Int1");
    ASSERT_TRUE(w.ram->isVisible());

    enter();
    EXPECT_TRUE(child<QAction>(w.main, "Tutorial")->isChecked());
    EXPECT_EQ(panelText("CodePan"), "Code space vacant.");
    EXPECT_FALSE(w.ram->isVisible());
    EXPECT_FALSE(child<QAction>(w.main, "RAM1")->isChecked());
    EXPECT_FALSE(child<QAction>(w.main, "RB0Int1")->isChecked());
    for (const char* menu : {"File1", "Display1", "Modules1", "Fuses1"}) {
        EXPECT_FALSE(menuEnabled(main(), menu)) << menu;
    }
    EXPECT_FALSE(child<QAction>(w.main, "Randomise1")->isChecked());
    EXPECT_TRUE(child<QAction>(w.main, "Visual1")->isChecked());
    EXPECT_TRUE(insPanel()->isVisibleTo(w.main));
    // Centred in an area of 640 by 440. The division drops the half pixel: 363 / 2 gives 181, and
    // 284 / 2 gives 142.
    EXPECT_EQ(insPanel()->pos(), QPoint((640 - 277) / 2, (440 - 156) / 2));
    EXPECT_EQ(panelText("StatusPan").size(), 8); // STATUS in binary
    click("RunSB");                              // nothing is armed: Run does nothing
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    EXPECT_FALSE(main().timer2().enabled());

    child<QPushButton>(insPanel(), "InsPanExit")->click();
    EXPECT_FALSE(child<QAction>(w.main, "Tutorial")->isChecked());
    for (const char* menu : {"File1", "Display1", "Modules1", "Fuses1"}) {
        EXPECT_TRUE(menuEnabled(main(), menu)) << menu;
    }
    EXPECT_FALSE(insPanel()->isVisibleTo(w.main));
    EXPECT_FALSE(w.ram->isVisible()); // side windows closed on entry stay closed
    EXPECT_EQ(panelText("StatusPan").size(), 8);
    // Entering switched this option off; leaving puts it back on.
    EXPECT_TRUE(child<QAction>(w.main, "Randomise1")->isChecked());
    EXPECT_TRUE(main().listLoaded());
    EXPECT_EQ(panelText("CodePan"), loadedCode);
    // Record 1 is the second list line. Its text shows that the listing came back, and not just
    // the instruction words.
    EXPECT_EQ(main().chip().program()[1].text, "    loop    goto loop");
    click("RunSB"); // the program runs again as it was loaded
    EXPECT_TRUE(main().timer2().enabled());
    click("StopSB");
}

TEST_F(TutorialMode, TheTutorialsMenuEntryDoesNothingWhileRunning)
{
    // The instruction jumps to its own address, so the run goes on until the test stops it.
    openList(codeLine("0000", "2800", "loop    goto loop"));
    runUntilRunning();
    child<QAction>(w.main, "Tutorial")->trigger(); // disabled during a run; nor does a trigger get through
    EXPECT_FALSE(mode().active());
    EXPECT_FALSE(insPanel()->isVisibleTo(w.main));
    click("StopSB");
}

TEST_F(TutorialMode, AddwfPlaysThroughTheStepButtonToItsRunAndBack)
{
    enter();
    open("addwf");
    EXPECT_TRUE(setupPan()->isVisibleTo(w.main));
    EXPECT_FALSE(insPanel()->isVisibleTo(w.main));
    EXPECT_EQ(onSetup<QLabel>("SetupImage")->text().toStdString(),
              "The Add W to File instruction is used to ADD two 8 bit numbers together. It means ADD the W Reg "
              "contents to the contents of a RAM register.");
    // Seven steps lead to the boxes; values set before them would not belong to the data-entry
    // step.
    step(7); // the data-entry step
    ASSERT_EQ(tutorial().TutorStep(), 7);
    setBoxes("20", "30");
    step(); // the calculation: 50, under 256, so the step on the cut to 8 bits is passed over
    EXPECT_EQ(onSetup<QLabel>("MnemonicLab")->text(), "ADDWF");
    EXPECT_EQ(onSetup<QLabel>("ResultLab")->text(), "50");
    // The first number is already in the W register's panel, before the example has run.
    EXPECT_EQ(panelText("WRegPan"), "20");
    step();
    EXPECT_EQ(tutorial().TutorStep(), 10);
    stepToRun();
    ASSERT_TRUE(tutorial().armed());
    // The set-up panel makes way for the picture while the example is armed.
    EXPECT_FALSE(setupPan()->isVisibleTo(w.main));
    EXPECT_TRUE(mode().tootTimer().enabled());
    EXPECT_EQ(panelText("CodePan"), "0000      start     addwf d'12', f");
    EXPECT_EQ(panelText("PromPan"), "1%");

    startExample();
    // Waits for the program counter panel to reach the example's own instruction, whose text is
    // then drawn in blue.
    EXPECT_TRUE(tickUntil([&] { return panelText("PCPan") == "0000"; }));
    EXPECT_EQ(main().panel("CodePan")->textColour(), QColor(Qt::blue)); // the instruction of interest
    // Forgets the sounds made so far, so the single one counted below belongs to the rest of the
    // run.
    desktop.clear();
    ASSERT_TRUE(playToEnd());
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    EXPECT_EQ(main().registers().value(kRam12Row), 50);
    // The same register seen through the second bank, 128 rows further on; both views have to hold
    // 20 + 30 = 50.
    EXPECT_EQ(main().registers().value(kRam12Row + 128), 50);
    EXPECT_EQ(desktop.sounds().size(), 1u);
    EXPECT_EQ(std::filesystem::path(desktop.sounds().front()).filename(), "chek.wav");
    EXPECT_TRUE(setupPan()->isVisibleTo(w.main));
    EXPECT_EQ(setupPan()->y(), 0);
    EXPECT_EQ(tutorial().TutorStep(), 7); // the data-entry step again
    EXPECT_EQ(panelText("CodePan"), "Code space vacant.");
    // The second box is filled from RAM 12, so another round would begin with the result of this
    // one.
    EXPECT_EQ(onSetup<QLineEdit>("NumBEd")->text(), "50"); // RAM 12 as the run left it
}

// Examples of other shapes played in the window: a skip with its note, a subroutine with the STOP marker on
// record 2, a skip on zero.
TEST_F(TutorialMode, ExamplesEndWhereTheirScriptsSay)
{
    struct Case {
        const char* tutorial;
        int ram12;
        int shownAfter; // the step after the one the run step set back to
        int ram12After;
        const char* skipNote; // nullptr: no skip
    };
    // In the skip cases one decrement remains: btfsc takes 8 to 7, and decfsz takes 1 to 0, which
    // is also what makes it skip. The call example takes 10 to 9.
    const Case cases[] = {
        {"btfsc", 8, 65, 7, "Bit tested = 0 - Skip next instruction."}, // bit 0 of 8 is clear: one decf
        {"call", 10, 85, 9, nullptr},
        {"decfsz", 1, 150, 0, "Result was zero - Skip next instruction."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        enter();
        // Set after entering and before the tutorial opens; the result expected at the end is
        // counted from this value.
        main().registers().setValue(kRam12Row, static_cast<std::uint8_t>(c.ram12));
        open(c.tutorial);
        stepToRun();
        ASSERT_TRUE(tutorial().armed());
        startExample();
        if (c.skipNote) {
            // The note replaces the instruction text for a time, so it has to be caught while the
            // example plays.
            EXPECT_TRUE(tickUntil([&] { return panelText("CodePan") == c.skipNote; }));
        }
        ASSERT_TRUE(playToEnd());
        EXPECT_EQ(tutorial().TutorStep(), c.shownAfter);
        EXPECT_EQ(main().registers().value(kRam12Row), c.ram12After);
        // Leaves both the tutorial and the mode, since the next case enters afresh.
        onSetup<QPushButton>("InsExit")->click();
        child<QPushButton>(insPanel(), "InsPanExit")->click();
    }
}

TEST_F(TutorialMode, ClrwdtRunsEightThenSevenInstructions)
{
    enter();
    open("clrwdt");
    EXPECT_FALSE(child<QScrollBar>(w.main, "ScrollBar1")->isEnabled());
    // The tutorial sets the speed itself and locks the control; it is freed again on exit.
    EXPECT_EQ(child<QScrollBar>(w.main, "ScrollBar1")->value(), 6);
    // The tutorial has two examples in a row, so after the first one ends, stepping on arms the
    // second.
    for (const int instructions : {8, 7}) {
        SCOPED_TRACE(instructions);
        stepToRun();
        ASSERT_TRUE(tutorial().armed());
        EXPECT_TRUE(child<QAction>(w.main, "WDT1")->isChecked());
        startExample();
        int started = 0;
        // Starts as true so that the first instruction is counted too.
        bool wasDone = true;
        ASSERT_TRUE(tickUntil(
            [&] {
                const bool done = main().runControl().player().instructionDone();
                // Counts the changes from done to not done, each the start of an instruction: the
                // readings false, false, true, false give 2. tickUntil() asks once more before it
                // returns, but with no tick in between the reading is unchanged and adds nothing.
                started += wasDone && !done ? 1 : 0;
                wasDone = done;
                return !tutorial().armed();
            },
            80000));
        EXPECT_EQ(started, instructions);
    }
    EXPECT_EQ(tutorial().TutorStep(), 98);
    onSetup<QPushButton>("InsExit")->click();
    EXPECT_TRUE(child<QScrollBar>(w.main, "ScrollBar1")->isEnabled());
    EXPECT_FALSE(child<QAction>(w.main, "WDT1")->isChecked());
}

TEST_F(TutorialMode, EndlessExamplesStopByTheirStopButton)
{
    enter();
    open("goto");
    stepToRun();
    EXPECT_EQ(mode().StopButt()->x(), 552);
    startExample();
    // Waits for the loop to have written to RAM 12, so that Stop is tried on an example well under
    // way.
    ASSERT_TRUE(tickUntil([&] { return main().registers().value(kRam12Row) >= 2; }));
    click("StopSB"); // the main Stop button does nothing in a tutorial
    EXPECT_EQ(main().RunState(), RunState::Running);
    mode().StopButt()->click();
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    // At 700 the button lies outside the 640 wide area, which is how it is put away; in use it
    // stood at 552.
    EXPECT_EQ(mode().StopButt()->x(), 700);
    EXPECT_EQ(tutorial().TutorStep(), 173);
    EXPECT_TRUE(setupPan()->isVisibleTo(w.main));
}

TEST_F(TutorialMode, RetfieSwitchesTheRb0ModuleOnForItsExampleAndOffAtExit)
{
    enter();
    open("retfie");
    // The panel sits lower for this tutorial, leaving the upper part of the picture to the
    // overlay; after the example it is back at the top.
    EXPECT_EQ(setupPan()->y(), 195);
    step(); // the overlay over INTCON
    EXPECT_EQ(mode().RovingPan()->pos(), QPoint(274, 147));
    stepToRun();
    ASSERT_TRUE(tutorial().armed());
    EXPECT_TRUE(child<QAction>(w.main, "RB0Int1")->isChecked());
    // Bits 7 and 4 are set: the global interrupt enable and the enable for the RB0 interrupt.
    EXPECT_EQ(panelText("IntconPan"), "10010000");
    startExample();
    // Both conditions have to hold at the same tick, so the stop falls at a known address after
    // RAM 12 has been written.
    ASSERT_TRUE(tickUntil([&] { return main().registers().value(kRam12Row) >= 1 && main().chip().pc() == 6; }));
    mode().StopButt()->click();
    EXPECT_EQ(tutorial().TutorStep(), 230);
    EXPECT_EQ(setupPan()->y(), 0);
    onSetup<QPushButton>("InsExit")->click();
    EXPECT_FALSE(child<QAction>(w.main, "RB0Int1")->isChecked());
    EXPECT_EQ(main().chip().labels().radix(Row::INTCON), Radix::Decimal);
}

TEST_F(TutorialMode, ResetWakesTheSleepExample)
{
    enter();
    open("sleep");
    stepToRun();
    ASSERT_EQ(tutorial().TutorStep(), 252);
    startExample();
    ASSERT_TRUE(tickUntil([&] { return main().chip().Asleep(); }));
    const int before = main().registers().value(kRam12Row);
    // Reset is let through here because the tutorial stands at step 252.
    click("rstbut");
    // Reset leads back to running by way of Timer2, as Run does; the limit of 200 keeps a failed
    // restart from looping for ever.
    for (int i = 0; i < 200 && main().RunState() != RunState::Running; ++i) {
        main().timer2().tick();
    }
    // A change in RAM 12 proves that instructions are carried out again, which the run state alone
    // would not.
    ASSERT_TRUE(tickUntil([&] { return main().registers().value(kRam12Row) != before; }));
    mode().StopButt()->click();
    EXPECT_EQ(tutorial().TutorStep(), 253);
    click("rstbut"); // no longer at step 252: Reset is locked again
    EXPECT_EQ(main().RunState(), RunState::Stopped);
}

TEST_F(TutorialMode, HighlightBlinksAndLeavingTheTutorialParksIt)
{
    enter();
    open("andwf");
    EXPECT_EQ(main().chip().labels().radix(Row::W), Radix::Binary);
    step(); // S3 and the overlay over STATUS
    EXPECT_EQ(mode().RovingPan()->pos(), QPoint(269, 392));
    step(); // S4: Z blinks
    EXPECT_TRUE(mode().tootTimer().enabled());
    mode().tootTimer().tick();
    // The first tick blanks the highlighted bit and the second draws it again, leaving nothing
    // erased from the overlay.
    EXPECT_FALSE(mode().pointer().erased().empty());
    mode().tootTimer().tick();
    EXPECT_EQ(mode().pointer().overlay(), "00000000");
    onSetup<QPushButton>("InsExit")->click();
    EXPECT_FALSE(mode().tootTimer().enabled());
    // The overlay is parked outside the window's area, like the Stop button.
    EXPECT_EQ(mode().RovingPan()->x(), 700);
    EXPECT_EQ(main().chip().labels().radix(Row::W), Radix::Decimal);
    EXPECT_EQ(main().chip().labels().radix(kRam12Row), Radix::Decimal);
    // STATUS stays binary, as it is on entering the mode, while the formats this tutorial changed
    // go back to decimal.
    EXPECT_EQ(main().chip().labels().radix(Row::STATUS), Radix::Binary);
    EXPECT_EQ(main().panel("StackPan")->backgroundColour(), QColor(Qt::white));
    EXPECT_TRUE(insPanel()->isVisibleTo(w.main));
}

TEST_F(TutorialMode, AddwfOver255BlinksTheFullSumThenShowsItCut)
{
    enter();
    open("addwf");
    step(7);
    setBoxes("200", "100");
    step(2); // the calculation, then S10
    EXPECT_EQ(onSetup<QLabel>("ResultLab")->text(), "300");
    // The blinking ends by itself when the timer switches off; 17 ticks are the most it may take.
    for (int i = 0; i < 17 && mode().tootTimer().enabled(); ++i) {
        mode().tootTimer().tick();
    }
    EXPECT_FALSE(mode().tootTimer().enabled());
    // 200 + 100 = 300, and cut to 8 bits that leaves 300 - 256 = 44.
    EXPECT_EQ(onSetup<QLabel>("ResultLab")->text(), "44");
}

} // namespace
} // namespace kivosim::testing
