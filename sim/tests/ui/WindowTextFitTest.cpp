/*
 * Brings the simulator's windows into states that show different texts and pictures, and runs the
 * text fit check in each. The tests load small programs, tick the timers by hand until the wanted
 * state is reached, and assert that state before checking where it could be missed. They cover the
 * main window during a run, the side windows and the data dialog, a watchdog run, and the port
 * modules with the two board modes.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/core/Clock.h"
#include "platform/qt/Widgets.h"
#include "platform/testing/TextFit.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/ListWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/StackWindow.h"

#include <QAction>
#include <QProgressBar>
#include <QRadioButton>

using platform::testing::child;
using platform::testing::expectTextFits;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

// movlw 5; movwf 0Ch; call sub; loop: incf 0Ch,F; goto loop; sub: addwf 0Ch,F; return
std::string program()
{
    // Each line gives an address, an opcode and the source text. The call (2005) leads to address
    // 5 and the goto (2803) back to address 3, so the program loops without an end and the test
    // decides when to stop it.
    return codeLine("0000", "3005", "start   movlw 5") + codeLine("0001", "008C", "        movwf 0C") +
           codeLine("0002", "2005", "        call sub") + codeLine("0003", "0A8C", "loop    incf 0C,f") +
           codeLine("0004", "2803", "        goto loop") + codeLine("0005", "078C", "sub     addwf 0C,f") +
           codeLine("0006", "0008", "        return");
}

using WindowTextFit = ClockedSimWindowTest;

TEST_F(WindowTextFit, TheMainWindowAtStartAndWhileItsProgramPlays)
{
    expectTextFits(main());
    openList(program());
    expectTextFits(main());
    trigger(w.main, "ALU1");
    runUntilRunning();
    // The calculator panel over the ALU, and the PC, code and RAM panels of an instruction under way.
    const CalculatorLook& calculator = main().runControl().player().display().calculator;
    // The calculator is held by reference, so the condition sees each change that a tick makes.
    ASSERT_TRUE(tickUntil([&] { return calculator.visible; }));
    expectTextFits(main());
    // Each picture of the sum being worked out, then the answer and the flags.
    for (int tick = 0; tick < 20 && !calculator.flagsVisible; ++tick) {
        // Ticks the calculator's own timer directly, so the check runs after each of its steps.
        // The limit of 20 ends the loop even if the flags never appear, and the expectation after
        // it then fails.
        main().runControl().player().calculatorTimer().tick();
        expectTextFits(main());
    }
    EXPECT_TRUE(calculator.flagsVisible);
    // Address 5 is the first instruction of the subroutine, so the call has been carried out by
    // then.
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 5; }));
    expectTextFits(main());
    click("StopSB");
    expectTextFits(main());
}

TEST_F(WindowTextFit, TheSideWindowsTheListAndTheEnterDataDialog)
{
    openList(program());
    for (const char* entry : {"RAM1", "EEPROM1", "Stack1"}) {
        trigger(w.main, entry);
    }
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return main().PC() == 5; })); // a return address on the stack
    expectTextFits(*w.ram);
    expectTextFits(*w.eeprom);
    expectTextFits(*w.stack);
    click("StopSB");

    w.list->show();
    w.list->PlaceCodeInGrid(0);
    expectTextFits(*w.list);
    w.list->hide();

    int checked = 0;
    // Stands in for the modal display of the dialog, which would otherwise wait for a user. It
    // checks the dialog in each number mode that exists and is enabled, then rejects it so that no
    // value is entered.
    w.input->setShowModal([&](EnterDataDialog& dialog) {
        expectTextFits(dialog);
        for (const char* mode : {"HexRB", "BinRB", "TexRB"}) {
            if (auto* button = platform::testing::child<QRadioButton>(&dialog, mode); button && button->isEnabled()) {
                button->click();
                expectTextFits(dialog);
            }
        }
        ++checked;
        dialog.reject();
        return 0;
    });
    for (const char* panel : {"WRegPan", "StatusPan", "OptionPan", "RamAdPan"}) {
        emit main().panel(panel)->doubleClicked();
    }
    // Four panels are double-clicked and at least three must have opened the dialog. Without this
    // count the test would pass even if no dialog appeared.
    EXPECT_GE(checked, 3);
}

// The pictures a watchdog run shows over the chip: the nightcap while it sleeps, the dog when it barks.
TEST_F(WindowTextFit, TheSleepingChipAndTheBarkingDog)
{
    desktop.setWaveOutputs(1);
    // The probe comes after the wave output is set, so that it can find it. The run's menus are
    // then refreshed before sound is switched on.
    main().startUpSteps().probeSound();
    main().refreshRun();
    trigger(w.main, "On1");
    trigger(w.main, "WDT1");
    // The goto at address 1 jumps to itself, which holds the program there once it gets past the
    // sleep.
    openList(codeLine("0000", "0063", "        sleep") + codeLine("0001", "2801", "here    goto here"));
    runUntilRunning();
    ASSERT_TRUE(tickUntil([&] { return child<QWidget>(w.main, "Nightcap")->isVisibleTo(w.main); }));
    expectTextFits(main());
    QWidget* dog = child<QWidget>(w.main, "DogPan");
    // The gauge's maximum serves as the limit: the loop gives at most one tick more than that for
    // the dog to appear.
    const int period = child<QProgressBar>(w.main, "WdtGage")->maximum();
    for (int i = 0; i <= period && !dog->isVisibleTo(w.main); ++i) {
        main().timer2().tick();
    }
    ASSERT_TRUE(dog->isVisibleTo(w.main));
    main().runChip().dogTimer().tick(); // the first step barks
    ASSERT_TRUE(dog->property("barking").toBool());
    expectTextFits(main());
}

TEST_F(WindowTextFit, EveryPortModuleAndTheBoardsPictures)
{
    for (const char* module : {"RA4LED1", "RA4In1", "Signal1", "Switch1", "N7Seg1", "PortBIRQ1", "RB0Int1"}) {
        SCOPED_TRACE(module);
        trigger(w.main, module);
        ASSERT_TRUE(platform::testing::child<QAction>(w.main, module)->isChecked());
        expectTextFits(main());
        // The second trigger switches the module off again, so that the next one is checked
        // without it.
        trigger(w.main, module);
    }

    std::string sent;
    auto port = std::make_unique<RecordingBoard>(true, &sent);
    // The plain pointer is taken before the window receives ownership, because the test still has
    // to send replies through the board.
    RecordingBoard* board = port.get();
    main().setBoardPort(std::move(port));
    for (const auto& [mode, reply] : {std::pair{"RealWorld2", "S"}, std::pair{"Analog2", "G"}}) {
        SCOPED_TRACE(mode);
        trigger(w.main, mode);
        // The mode's item is expected to be checked once the board has given this reply, "S" for
        // one mode and "G" for the other.
        board->reply(reply);
        ASSERT_TRUE(platform::testing::child<QAction>(w.main, mode)->isChecked());
        expectTextFits(main());
        trigger(w.main, mode);
        board->reply("Q");
    }
}

} // namespace
} // namespace kivosim::testing
