/*
 * Plays small PIC programs in the simulator's main window and checks what its panels, gauges,
 * captions and menu entries show on the way. A typical test sets its menu options, loads a program
 * as list text, starts the run and plays it on until a condition holds, then compares the picture
 * with the chip behind it. The timers are ticked by hand: timer1 moves the animation, while timer2
 * carries the start-up and the watchdog and EEPROM gauges. Options such as WDT1 and Visual1 have
 * to be set before the run starts, because their entries are disabled while it goes on.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "lib/pic/Registers.h"
#include "platform/core/Clock.h"
#include "platform/qt/Widgets.h"
#include "sim/core/RunControlState.h"
#include "sim/ui/AnimationView.h"
#include "sim/ui/EnterDataDialog.h"
#include "sim/ui/ImageHolderWindow.h"
#include "sim/ui/RamWindow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// movlw 5; movwf 20h; incf 20h,F; goto 2
std::string countingProgram()
{
    // The program never ends by itself, so a test can wait for any of its words. Register 20h
    // holds 5 after the second word and gains one on each pass of the two-word loop.
    return codeLine("0000", "3005", "start   movlw 5") + codeLine("0001", "00A0", "        movwf 20h") +
           codeLine("0002", "0AA0", "loop    incf 20h,F") + codeLine("0003", "2802", "        goto loop");
}

class MainWindowAnimation : public ClockedSimWindowTest {
protected:
    Chip& chip() { return main().chip(); }
    RunControl& control() { return main().runControl(); }
};

} // namespace

// A running animation refuses to close and tells the user why; the same query passes once the run
// is stopped. Waiting for pc 3 first makes sure that movlw, movwf and one incf have been played,
// so W already shows the 5 in the black of a written value.
TEST_F(MainWindowAnimation, ClosingWaitsForTheStop)
{
    openList(countingProgram());
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 3; }));
    EXPECT_EQ(main().panel("WRegPan")->text().toStdString(), "5");
    EXPECT_EQ(main().panel("WRegPan")->textColour(), QColor(Qt::black));
    EXPECT_FALSE(main().FormCloseQuery());
    EXPECT_EQ(desktop.lastMessage(), "Please stop animation before closing");
    click("StopSB");
    EXPECT_TRUE(main().FormCloseQuery());
}

TEST_F(MainWindowAnimation, AnEditAskedForWhileRunningVisuallyWaitsForTheBoundary)
{
    openList(countingProgram());
    runUntilRunning();
    // One tick puts the run inside an instruction, so the request cannot be served on the spot and
    // has to wait for the boundary.
    main().timer1().tick();
    main().requestEdit();
    EXPECT_TRUE(tickUntil([&] { return !dialogOpenings.isEmpty(); }, 400));
    // The request is used up when it is served: the dialog opens once, not again at later
    // boundaries.
    EXPECT_EQ(dialogOpenings.size(), 1);
}

TEST_F(MainWindowAnimation, ResetRestartsTheStartUpAndTheCalculatorHoldsTheAnimation)
{
    EXPECT_EQ(main().findChildren<QAbstractButton*>("rstbut").size(), 1);
    trigger(&main(), "StartupTimers1");
    openList(countingProgram());
    click("RunSB");
    // 110 ticks is the full length of the start-up with its timers on, 60 for the power-up timer
    // and 50 for the oscillator. The state check ends the loop as soon as the program runs.
    for (int i = 0; i < 110 && main().RunState() != RunState::Running; ++i) {
        main().timer2().tick();
    }
    ASSERT_EQ(main().windowTitle(), kCaptionRunning);
    click("rstbut");
    EXPECT_EQ(control().resetKind(), 3);
    EXPECT_EQ(main().windowTitle(), kCaptionStartUp);
    // The gauge had been filled by the first start-up, so 0 shows that Reset starts the timers
    // over instead of resuming them.
    EXPECT_EQ(child<QProgressBar>(&main(), "PWRTgage")->value(), 0);
    click("StopSB");

    // The run is stopped by now, which the option entries and the next load need. This second
    // trigger takes back the start-up timers chosen above, and ALU1 turns on the calculator
    // display.
    trigger(&main(), "StartupTimers1");
    trigger(&main(), "ALU1");
    // The calculator needs an arithmetic instruction to show: addlw 3 gives it the function ADD
    // and the literal 3 as its top value.
    openList(codeLine("0000", "3E03", "loop    addlw 3") + codeLine("0001", "2800", "        goto loop"));
    runUntilRunning();
    QWidget* calculator = child<QWidget>(&main(), "CalcPan");
    ASSERT_TRUE(tickUntil([&] { return calculator->isVisibleTo(&main()); }, 300));
    EXPECT_FALSE(main().timer1().enabled()); // the animation waits for the calculator
    EXPECT_EQ(child<QLabel>(&main(), "FuncPan")->text(), "ADD");
    EXPECT_EQ(child<QLabel>(&main(), "TopVal")->text(), "3");
    // The calculator is played by its own timer, not by timer1. Phases 0 to 20 make 21 ticks,
    // after which the panel is hidden and timer1 is handed back to the animation.
    for (int phase = 0; phase <= 20; ++phase) {
        control().player().calculatorTimer().tick();
    }
    EXPECT_FALSE(calculator->isVisibleTo(&main()));
    EXPECT_TRUE(main().timer1().enabled());
}

TEST_F(MainWindowAnimation, TheWatchdogFuseAndTheTutorialLockReachTheRun)
{
    openList(countingProgram());
    trigger(&main(), "WDT1");
    EXPECT_TRUE(chip().watchdogEnabled());
    // With the tutorial checked, Run has no effect: the state stays Stopped and timer2 is not even
    // started, so no start-up is pending when the lock is taken off again.
    child<QAction>(&main(), "Tutorial")->setChecked(true);
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_EQ(control().runState(), RunState::Stopped);
    EXPECT_FALSE(main().timer2().enabled());
    child<QAction>(&main(), "Tutorial")->setChecked(false);
    click("RunSB");
    EXPECT_TRUE(main().timer2().enabled());
    EXPECT_FALSE(child<QAction>(&main(), "WDT1")->isEnabled()); // fixed while a run goes on
    click("StopSB");
    EXPECT_TRUE(child<QAction>(&main(), "WDT1")->isEnabled());
}

TEST_F(MainWindowAnimation, AnIndirectAccessMarksFsrUntilTheAddressLeavesIt)
{
    // The program puts 21h into FSR (04) and then increments register 00, which stands for the
    // register FSR points at. Each pass of the loop is therefore an indirect access to 21h, while
    // the goto is not one.
    openList(codeLine("0000", "3021", "        movlw 21h") + codeLine("0001", "0084", "        movwf 04") +
             codeLine("0002", "0A80", "loop    incf 00,F") + codeLine("0003", "2802", "        goto loop"));
    runUntilRunning();
    QWidget* marker = child<QWidget>(&main(), "manpan");
    ASSERT_TRUE(tickUntil([&] { return marker->isVisibleTo(&main()); }, 600));
    EXPECT_EQ(main().panel("FSRPan")->backgroundColour(), QColor(Qt::cyan));
    // The marker and the cyan colour last only for the part of the instruction that uses the
    // address. Both must be gone again, or FSR would look busy during direct accesses.
    EXPECT_TRUE(tickUntil([&] { return !marker->isVisibleTo(&main()); }, 200));
    EXPECT_EQ(main().panel("FSRPan")->backgroundColour(), QColor(Qt::white));
}

TEST_F(MainWindowAnimation, ASkipPlaysItsForcedNopAndTheCountEnds)
{
    // The count goes 3, 2, 1, 0. At 2 and 1 the goto at 0003 is executed; at 0 decfsz skips it, a
    // forced nop takes its place and the run arrives at 0004.
    openList(codeLine("0000", "3003", "start   movlw 3") + codeLine("0001", "00A0", "        movwf 20h") +
             codeLine("0002", "0BA0", "loop    decfsz 20h,F") + codeLine("0003", "2802", "        goto loop") +
             codeLine("0004", "2804", "done    goto done"));
    ASSERT_EQ(main().panel("CodePan")->text(), "0000      start   movlw 3");
    runUntilRunning();
    // The limit is large because three passes of the loop are played in full before the panel can
    // show 0004.
    ASSERT_TRUE(tickUntil([&] { return main().panel("PCPan")->text() == "0004"; }, 3000));
    // Rows of the register table are the address plus one, so 0x21 is the counter at 20h.
    EXPECT_EQ(chip().registers().value(0x21), 0);
    EXPECT_NE(main().panel("CodePan")->text().indexOf("done"), -1);
    click("StopSB");
    // Stop puts the first word of the program back on the code panel, the same text that was there
    // after the load.
    EXPECT_EQ(main().panel("CodePan")->text(), "0000      start   movlw 3");
}

TEST_F(MainWindowAnimation, RunWaitsForASuccessfulLoad)
{
    openList("0000 3005           00001 movlw 5\n0001 0066           00002 tris 6\n");
    // The point of the test rests on this load failing, so it is asserted before Run is pressed.
    // Run must then leave both the state and timer2 alone.
    ASSERT_FALSE(main().listLoaded());
    child<QAbstractButton>(&main(), "RunSB")->click();
    EXPECT_FALSE(main().timer2().enabled());
    EXPECT_EQ(control().runState(), RunState::Stopped);
}

TEST_F(MainWindowAnimation, TheSpeedBarAndTheVisualSwitchReachTheRun)
{
    // The scroll bar's value is passed on unchanged as the distance of one bus step.
    child<QScrollBar>(&main(), "ScrollBar1")->setValue(20);
    EXPECT_EQ(control().player().motion().busStep(), 20);
    openList(countingProgram());
    trigger(&main(), "Visual1");
    EXPECT_FALSE(control().flags().visual);
    runUntilRunning();
    EXPECT_FALSE(child<QAction>(&main(), "Visual1")->isEnabled());
    // The cycle count is taken before a single turn of the non-visual loop. A gain of more than 5
    // shows that one turn runs several instructions, where a played run would still be moving its
    // sprite.
    const std::uint64_t cycles = chip().core().cycles();
    control().nonVisualTimer().tick();
    EXPECT_GT(chip().core().cycles() - cycles, 5u);
    EXPECT_FALSE(main().animationView()->canvas().hasSprite());
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, ARegisterRenamedDuringAPauseKeepsItsNewNameOnTheAddressPanel)
{
    // Labels and RAM rows share the numbering of address plus one, so register 20h is row 33.
    constexpr int kCount = 0x20 + 1;
    openList(countingProgram());
    runUntilRunning();
    const QString oldName = QString::fromStdString(main().chip().labels().name(kCount));
    // The address panel must already show this register under its old name when the run pauses;
    // otherwise the rename would have nothing on the panel to replace.
    ASSERT_TRUE(tickUntil([&] { return main().panel("RamAdPan")->text() == oldName; }));
    click("PauseSB");
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));

    // The handler stands in for the modal dialog, so the test does not block. It picks the text
    // entry, types the new name and confirms; the 1 is the dialog's result.
    w.input->setShowModal([](EnterDataDialog& dialog) {
        dialog.TexRB()->click();
        dialog.Edit1()->setText("COUNT");
        dialog.OkButtClick();
        return 1;
    });
    // AlterPanData works on the selected row, so the row has to be selected before the call.
    w.ram->setSelectedRow(kCount);
    w.ram->AlterPanData();
    ASSERT_EQ(main().chip().labels().name(kCount), "COUNT");
    EXPECT_EQ(main().panel("RamAdPan")->text(), "COUNT");
    for (int i = 0; i < 20; ++i) {
        main().timer1().tick(); // paused: ticks change nothing
    }
    EXPECT_EQ(main().panel("RamAdPan")->text(), "COUNT");
    // A step plays one more instruction and so redraws the panels. The new name has to survive
    // that too, not just the idle ticks of the pause.
    click("SpeedButton1");
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().panel("RamAdPan")->text(), "COUNT");
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, TheEepromGaugeShowsTheUnlockThenTheWriteCountingDown)
{
    // The program puts 5 in EEDATA (08) and 1 in EEADR (09), then changes to bank 1, where the
    // same addresses are EECON1 and EECON2. It sets the write enable bit, writes 55h and AAh to
    // EECON2 in that order and sets bit 1 of EECON1 to begin the write.
    openList(codeLine("0000", "3005", "        movlw 5") + codeLine("0001", "0088", "        movwf 08") +
             codeLine("0002", "3001", "        movlw 1") + codeLine("0003", "0089", "        movwf 09") +
             codeLine("0004", "1683", "        bsf 03,5") + codeLine("0005", "1508", "        bsf 08,2") +
             codeLine("0006", "3055", "        movlw 55") + codeLine("0007", "0089", "        movwf 09") +
             codeLine("0008", "30AA", "        movlw AA") + codeLine("0009", "0089", "        movwf 09") +
             codeLine("000A", "1488", "        bsf 08,1") + codeLine("000B", "1283", "        bcf 03,5") +
             codeLine("000C", "280C", "here    goto here"));
    auto* gauge = child<QProgressBar>(&main(), "Eepgage");
    EXPECT_EQ(gauge->value(), 0);
    runUntilRunning();
    // At pc 8 the word at 0007 has written 55h, but AAh is still to come, so the gauge is part way
    // through the unlock and red.
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 8; }));
    EXPECT_EQ(gauge->value(), 40); // two steps of the unlock done
    EXPECT_NE(gauge->styleSheet().indexOf("red"), -1);
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 0x0C; }));
    // The colour tells the two uses of the gauge apart: red climbs with the unlock, fuchsia starts
    // full at 100 and runs down while the write lasts.
    EXPECT_NE(gauge->styleSheet().indexOf("fuchsia"), -1);
    EXPECT_EQ(gauge->value(), 100);
    // The countdown moves on timer2, and the gauge is read after a timer1 tick. One tick of each
    // takes it from 100 to 99.
    main().timer2().tick();
    main().timer1().tick();
    EXPECT_EQ(gauge->value(), 99);
}

TEST_F(MainWindowAnimation, TheWatchdogGaugeCountsOnTimer2)
{
    trigger(&main(), "WDT1");
    openList(countingProgram());
    auto* gauge = child<QProgressBar>(&main(), "WdtGage");
    runUntilRunning();
    // With the speed left at its start value the maximum works out at 880 ticks.
    EXPECT_EQ(gauge->maximum(), 1000 - 20 * 6); // the period follows the animation's speed
    for (int i = 0; i < 5; ++i) {
        main().timer2().tick();
    }
    // The five timer2 ticks advance the count; the gauge is compared after the animation has had
    // its own tick.
    main().timer1().tick();
    EXPECT_EQ(gauge->value(), 5);
    click("StopSB");
    EXPECT_EQ(gauge->value(), 0);
}

TEST_F(MainWindowAnimation, TheTmr0PanelIsYellowWhileAWriteHoldsTheCount)
{
    // OPTION 08h: internal clock, prescaler on the watchdog; then a write to TMR0.
    openList(codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "3008", "        movlw 08") +
             codeLine("0002", "0081", "        movwf 01") + codeLine("0003", "1283", "        bcf 03,5") +
             codeLine("0004", "0081", "        movwf 01") + codeLine("0005", "0000", "        nop") +
             codeLine("0006", "0000", "        nop") + codeLine("0007", "2807", "here    goto here"));
    // Both movwf 01 words carry the same code. With bank 1 selected the first reaches OPTION, and
    // after bcf 03,5 the second writes the 8 still in W to TMR0.
    platform::Panel* rtcc = main().panel("RtccPan");
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return rtcc->backgroundColour() == QColor(Qt::yellow); }));
    // After a write, TMR0 stands still for the next two instruction cycles. The two nops at 5 and
    // 6 cover them, so yellow belongs to pc 4 to 6 and must be gone at 7.
    EXPECT_GE(chip().pc(), 4);
    EXPECT_LE(chip().pc(), 6);
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 7; }));
    EXPECT_EQ(rtcc->backgroundColour(), QColor(Qt::white));
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, TheAnimationRunsOnThePictureWindowsBackgroundAsItIs)
{
    // QImage comparison takes the pixel format into account, so the picture is converted to the
    // canvas's format before the two are compared.
    EXPECT_EQ(main().animationView()->canvas().background(),
              w.images->background().convertToFormat(QImage::Format_RGB32));
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, TheWatchdogWakesASleepingChipWhichGoesOnAfterSleep)
{
    trigger(&main(), "WDT1");
    // The prescaler goes to timer 0, so the first time-out wakes the chip.
    openList(codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "0181", "        clrf 01") +
             codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "0063", "        sleep") +
             codeLine("0004", "2804", "here    goto here"));
    runUntilRunning();
    // Sleep is shown by the caption and the Nightcap widget together, and both must change back on
    // waking.
    ASSERT_TRUE(tickUntil([&] { return main().windowTitle() == kCaptionAsleep; }));
    EXPECT_TRUE(child<QWidget>(&main(), "Nightcap")->isVisibleTo(&main()));
    const int period = child<QProgressBar>(&main(), "WdtGage")->maximum();
    // The inclusive bound allows one tick more than the period, and the caption check leaves the
    // loop at the tick that wakes the chip. Without the bound a chip that never woke would hang
    // the test.
    for (int i = 0; i <= period && main().windowTitle() == kCaptionAsleep; ++i) {
        main().timer2().tick();
        main().timer1().tick();
    }
    ASSERT_EQ(main().windowTitle(), kCaptionRunning);
    EXPECT_FALSE(child<QWidget>(&main(), "Nightcap")->isVisibleTo(&main()));
    EXPECT_EQ(main().registers().value(Row::STATUS) & 0x18, 0); // TO = 0, PD = 0: woken by the watchdog
    // Waking is not a reset: the run continues with the word after sleep, at 0004, instead of
    // going back to 0000.
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 4; }));
}

TEST_F(MainWindowAnimation, AWatchdogTimeOutShowsItsBannerThenRestartsTheProgram)
{
    trigger(&main(), "WDT1");
    // The prescaler goes to timer 0, so the first time-out resets.
    openList(codeLine("0000", "1683", "        bsf 03,5") + codeLine("0001", "0181", "        clrf 01") +
             codeLine("0002", "1283", "        bcf 03,5") + codeLine("0003", "2803", "here    goto here"));
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 3; }));
    const int period = child<QProgressBar>(&main(), "WdtGage")->maximum();
    // Ticking timer2 alone brings the watchdog past its period while the current instruction
    // stands still. The banner then appears when the animation is played on.
    for (int i = 0; i <= period; ++i) {
        main().timer2().tick();
    }
    ASSERT_TRUE(tickUntil([&] { return main().panel("CodePan")->text() == "        WDT RESET"; }, 400));
    EXPECT_EQ(main().panel("CodePan")->backgroundColour(), QColor(Qt::yellow));
    EXPECT_FALSE(main().timer2().enabled()); // the banner holds the 100 ms clock
    // The return of timer2 marks the end of the banner. The state is Stopped at that moment, since
    // the reset goes through the start-up before the program runs again.
    ASSERT_TRUE(tickUntil([&] { return main().timer2().enabled(); }, 100));
    EXPECT_EQ(main().RunState(), RunState::Stopped); // the start-up plays again
    EXPECT_EQ(chip().pc(), 0);
    EXPECT_EQ(main().registers().value(Row::STATUS) & 0x10, 0); // TO = 0 after a watchdog reset
    // The start-up timers are off in this test, so a single timer2 tick completes the start-up.
    main().timer2().tick();
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, ATimer0OverflowShowsItsInterruptEntryAndReturns)
{
    // Word 0 jumps over the interrupt vector at 0004. The main part gives TMR0 the internal clock
    // without prescaling, loads it with FEh and writes A0h to INTCON, which sets GIE (80h) and
    // T0IE (20h). TMR0 holds for two cycles after the write, then goes FEh, FFh, 00h, so the
    // overflow comes in the loop at 000E.
    openList(codeLine("0000", "2806", "        goto main") + codeLine("0004", "110B", "isr     bcf 0B,2") +
             codeLine("0005", "0009", "        retfie") + codeLine("0006", "1683", "main    bsf 03,5") +
             codeLine("0007", "3008", "        movlw 08") + codeLine("0008", "0081", "        movwf 01") +
             codeLine("0009", "1283", "        bcf 03,5") + codeLine("000A", "30FE", "        movlw FE") +
             codeLine("000B", "0081", "        movwf 01") + codeLine("000C", "30A0", "        movlw A0") +
             codeLine("000D", "008B", "        movwf 0B") + codeLine("000E", "280E", "here    goto here"));
    runUntilRunning();
    platform::Panel* code = main().panel("CodePan");
    platform::Panel* intcon = main().panel("IntconPan");
    // The overflow shows in two stages: INTCON turns yellow first, with no banner yet, and is
    // white again by the time the interrupt entry is announced.
    ASSERT_TRUE(tickUntil([&] { return intcon->backgroundColour() == QColor(Qt::yellow); }));
    EXPECT_FALSE(code->text().contains("INTERRUPT"));
    ASSERT_TRUE(tickUntil([&] { return code->text().contains("RTCC OVERFLOW INTERRUPT"); }));
    EXPECT_EQ(intcon->backgroundColour(), QColor(Qt::white));
    EXPECT_EQ(code->backgroundColour(), QColor(Qt::red));
    EXPECT_EQ(code->textColour(), QColor(Qt::white));
    EXPECT_EQ(main().panel("StackPan")->text(), "000E"); // the interrupted address, pushed
    // The wait for 5 proves that the handler is being run. Without it the wait for 000E could not
    // tell a return from a loop that was never left.
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 5; }));
    ASSERT_TRUE(tickUntil([&] { return chip().pc() == 0x0E; }));
    EXPECT_EQ(main().registers().value(Row::INTCON) & 0x84, 0x80); // GIE set again, T0IF cleared
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, AJumpToNowhereCrashesAndStandsUntilStopWhichClearsThePicture)
{
    openList(codeLine("0000", "3001", "        movlw 1") + codeLine("0001", "2900", "        goto 100h"));
    // Taken before the run, so that the picture after Stop can be compared with the one the load
    // left.
    const QString codeAtStart = main().panel("CodePan")->text();
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().windowTitle() == "ERROR: No code at Target Address - 100h"; }));
    EXPECT_EQ(desktop.beeps().size(), 1u); // no sound here: a beep, and the crash stands until Stop
    // The crash is not a stop: the state stays Running through any number of ticks, and it takes
    // the Stop button to end it and clear the caption.
    for (int i = 0; i < 100; ++i) {
        main().timer1().tick();
    }
    EXPECT_EQ(main().RunState(), RunState::Running);
    click("StopSB");
    EXPECT_EQ(main().RunState(), RunState::Stopped);
    EXPECT_EQ(main().windowTitle(), kCaptionStopped);
    EXPECT_EQ(main().panel("CodePan")->text(), codeAtStart);
    EXPECT_EQ(main().panel("PCPan")->text(), "0000");
    EXPECT_FALSE(main().animationView()->canvas().hasSprite());
}

TEST_F(MainWindowAnimation, ALoadAfterACrashShowsACleanPicture)
{
    openList(codeLine("0000", "3001", "        movlw 1") + codeLine("0001", "008C", "        movwf 0C") +
             codeLine("0002", "2900", "        goto 100h"));
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().windowTitle() == "ERROR: No code at Target Address - 100h"; }));
    EXPECT_NE(main().panel("PCPan")->text(), "0000");
    // Unlike the Stop button, the end of the sound leaves the error caption standing, so the next
    // load is what has to clear it.
    main().runControl().soundEnded(); // the end of the crash sound stops the run: the caption stays
    EXPECT_EQ(main().windowTitle(), "ERROR: No code at Target Address - 100h");

    openList(codeLine("0000", "3005", "        movlw 5") + codeLine("0001", "2801", "here    goto here"));
    EXPECT_EQ(main().windowTitle(), kCaptionStopped);
    EXPECT_EQ(main().panel("PCPan")->text(), "0000");
    EXPECT_EQ(main().panel("RamAdPan")->text(), "12");
    EXPECT_FALSE(main().animationView()->canvas().hasSprite());
    const AnimationView& view = *main().animationView();
    // The working picture must equal the background pixel for pixel, which rules out any remains
    // of the crash drawing.
    EXPECT_EQ(view.canvas().work(), view.canvas().background());
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, TheEedataPanelIsAquaWhileAnEepromReadIsUnderWay)
{
    // With EEADR at 0, setting bit 0 of EECON1 in bank 1 starts a read. The word that does so is
    // at 0003, the pc expected while the panel is aqua.
    openList(codeLine("0000", "3000", "        movlw 0") + codeLine("0001", "0089", "        movwf 09") +
             codeLine("0002", "1683", "        bsf 03,5") + codeLine("0003", "1408", "        bsf 08,0") +
             codeLine("0004", "1283", "        bcf 03,5") + codeLine("0005", "2805", "here    goto here"));
    platform::Panel* eedata = main().panel("EedataPan");
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return eedata->backgroundColour() == QColor(Qt::cyan); }));
    EXPECT_EQ(chip().pc(), 3);
    ASSERT_TRUE(tickUntil([&] { return eedata->backgroundColour() == QColor(Qt::white); }));
    EXPECT_EQ(eedata->textColour(), QColor(Qt::black)); // the byte read is a written value
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, VisualRunStopsAtABreakpointAndStepWhileRunningAsksForAPause)
{
    openList(countingProgram());
    // The program is indexed by address, so this marks the goto at 0003. The run has to stop
    // before that word is executed, with PC still at 3.
    main().chip().program()[3].breakpoint = 1;
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionBreakPoint);
    EXPECT_EQ(main().PC(), 3);
    EXPECT_EQ(listShown, 1);

    main().chip().program()[3].breakpoint = 0;
    click("RunSB");
    EXPECT_EQ(main().windowTitle(), kCaptionRunning);
    // One tick takes the run into an instruction, so the step button can only ask for a pause; the
    // caption shows the request until the boundary is reached.
    main().timer1().tick();
    click("SpeedButton1");
    EXPECT_EQ(main().windowTitle(), kCaptionStepRequest);
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    EXPECT_EQ(main().windowTitle(), kCaptionPaused);
    EXPECT_NE(main().PC(), 3); // the word under the old breakpoint ran
}

} // namespace kivosim::testing

namespace kivosim::testing {

TEST_F(MainWindowAnimation, WithSoundOnAWatchdogTimeOutBarksAndASleepingChipSnores)
{
    // The window was built without a wave output. The output has to exist before the probe and the
    // refresh, since On1 is disabled as long as none has been found.
    desktop.setWaveOutputs(1);
    main().startUpSteps().probeSound();
    main().refreshRun();
    trigger(&main(), "On1");
    trigger(&main(), "WDT1");
    openList(codeLine("0000", "0063", "        sleep") + codeLine("0001", "2801", "here    goto here"));
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().windowTitle() == kCaptionAsleep; }));
    // The snore comes on timer2, the clock that keeps ticking while the chip sleeps.
    main().timer2().tick();
    ASSERT_FALSE(desktop.sounds().empty());
    EXPECT_NE(desktop.sounds().back().find("snore.wav"), std::string::npos);
    QWidget* dog = child<QWidget>(&main(), "DogPan");
    const int period = child<QProgressBar>(&main(), "WdtGage")->maximum();
    for (int i = 0; i < period && !dog->isVisibleTo(&main()); ++i) {
        main().timer2().tick();
    }
    ASSERT_TRUE(dog->isVisibleTo(&main()));
    // The dog has a timer of its own. Its first tick plays the bark, and after nine more the panel
    // is hidden and the timer is off again.
    main().runChip().dogTimer().tick();
    EXPECT_NE(desktop.sounds().back().find("bk.wav"), std::string::npos);
    for (int step = 1; step <= 9; ++step) {
        main().runChip().dogTimer().tick();
    }
    EXPECT_FALSE(dog->isVisibleTo(&main()));
    EXPECT_FALSE(main().runChip().dogTimer().enabled());
}

} // namespace kivosim::testing
