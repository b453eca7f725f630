/*
 * Exercises the main window's menu entries, its double-clicked panels and its closing. A double
 * click selects the panel's row in the RAM window and asks for an edit, which opens the Enter Data
 * dialog at once while stopped or paused, but waits for the next instruction boundary while
 * running. The tests advance the run by ticking the timers and read the results from the list of
 * dialog titles and from the desktop's recorded messages and beeps. Closing is refused until the
 * run has been stopped.
 */
#include "ListFixture.h"
#include "SimWindowFixture.h"
#include "platform/qt/Widgets.h"
#include "sim/ui/EepromWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/StackWindow.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using platform::Panel;
using platform::testing::child;
using platform::testing::trigger;

namespace kivosim::testing {
namespace {

using DisplayMenu = SimWindowTest;
using PanelDoubleClick = SimWindowTest;
using Closing = SimWindowTest;

// movlw 5; movwf 0Ch; loop: incf 0Ch,F; goto loop
std::string loopProgram()
{
    // The program loops for good, so a run goes on until a test pauses or stops it.
    return codeLine("0000", "3005", "start   movlw 5") + codeLine("0001", "008C", "        movwf 0C") +
           codeLine("0002", "0A8C", "loop    incf 0C,f") + codeLine("0003", "2802", "        goto loop");
}

void doubleClick(QWidget* widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseDClick(widget, Qt::LeftButton);
}

TEST_F(DisplayMenu, EntriesToggleTheirSideWindows)
{
    struct Case {
        const char* entry;
        QWidget* window;
    };
    const Case cases[] = {{"RAM1", w.ram}, {"EEPROM1", w.eeprom}, {"Stack1", w.stack}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        auto* action = child<QAction>(&main(), c.entry);
        // The entry and its window must agree after each step, whichever of the two started the
        // change.
        trigger(&main(), c.entry);
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(c.window->isVisible());
        EXPECT_FALSE(c.window->isModal());
        trigger(&main(), c.entry);
        EXPECT_FALSE(action->isChecked());
        EXPECT_FALSE(c.window->isVisible());

        // Closed by its own close box, the window unchecks its entry, and the entry shows it again.
        trigger(&main(), c.entry);
        c.window->close();
        // Had the entry stayed checked, the next trigger would only uncheck it and the window
        // would stay hidden.
        EXPECT_FALSE(action->isChecked());
        trigger(&main(), c.entry);
        EXPECT_TRUE(action->isChecked());
        EXPECT_TRUE(c.window->isVisible());
        c.window->close();
    }
}

TEST_F(DisplayMenu, StackAndRamAddressPanelsDoWhatTheirEntriesDo)
{
    struct Case {
        const char* panel;
        const char* entry;
        QWidget* window;
    };
    for (const Case& c : {Case{"StackPan", "Stack1", w.stack}, Case{"RamAdPan", "RAM1", w.ram}}) {
        SCOPED_TRACE(c.panel);
        doubleClick(child<Panel>(&main(), c.panel));
        EXPECT_TRUE(child<QAction>(&main(), c.entry)->isChecked());
        EXPECT_TRUE(c.window->isVisible());
        doubleClick(child<Panel>(&main(), c.panel));
        EXPECT_FALSE(child<QAction>(&main(), c.entry)->isChecked());
        EXPECT_FALSE(c.window->isVisible());
    }
    // These two panels stand for windows, not registers, so no edit may start from them.
    EXPECT_TRUE(dialogOpenings.isEmpty());
}

TEST_F(PanelDoubleClick, OpensEnterDataForThePanelsRegister)
{
    startUp();
    struct Case {
        const char* panel;
        int row;
        const char* caption;
    };
    // A row is the register's address plus one, since row 0 is the header: STATUS at 03h is row 4,
    // OPTION at 81h is row 130. The output and input panels of a port lead to the same row.
    const Case cases[] = {
        {"RtccPan", 2, "RTCC"},       {"PclPan", 3, "PCL"},        {"StatusPan", 4, "STATUS"},
        {"FSRPan", 5, "FSR"},         {"PAOutPan", 6, "PORTA"},    {"PAInPan", 6, "PORTA"},
        {"PBOutPan", 7, "PORTB"},     {"PBInPan", 7, "PORTB"},     {"EedataPan", 9, "EEDATA"},
        {"EeadrPan", 10, "EEADR"},    {"PclathPan", 11, "PCLATH"}, {"IntconPan", 12, "INTCON"},
        {"OptionPan", 130, "OPTION"}, {"PATrisPan", 134, "TRISA"}, {"PBTrisPan", 135, "TRISB"},
        {"EeconPan", 137, "EECON1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        // Emptied for each panel, so the comparison below also catches a dialog that opens twice.
        dialogOpenings.clear();
        doubleClick(child<Panel>(&main(), c.panel));
        EXPECT_EQ(w.ram->selectedRow(), c.row);
        EXPECT_EQ(dialogOpenings, QStringList({c.caption}));
    }
    EXPECT_TRUE(desktop.messages().empty());
}

TEST_F(PanelDoubleClick, PanelsWithoutAnEditDoNothing)
{
    startUp();
    for (const char* name :
         {"RamAdPan", "RamDataPan", "ALUPan", "PCPan", "PromPan", "CodePan", "LevelPan", "CyclesPan"}) {
        doubleClick(child<Panel>(&main(), name));
    }
    EXPECT_TRUE(dialogOpenings.isEmpty());
    // The selection is still where it was at the start, so these panels don't even move it.
    EXPECT_EQ(w.ram->selectedRow(), 1);
}

TEST_F(PanelDoubleClick, WRegisterEntryStartsFromThePanelAndHasNoLabelMode)
{
    startUp();
    const QString shown = child<Panel>(&main(), "WRegPan")->text();
    // Label mode is set beforehand, so the dialog has to return to data mode by itself when it
    // opens for W.
    w.input->TexRB()->setChecked(true);
    doubleClick(child<Panel>(&main(), "WRegPan"));
    EXPECT_EQ(dialogOpenings, QStringList({"W Reg Data"}));
    // W's row lies beyond the 256 rows of the two banks.
    EXPECT_EQ(w.ram->selectedRow(), 258);
    EXPECT_EQ(w.input->Edit1()->text(), shown);
    EXPECT_TRUE(w.input->DatRB()->isChecked());
    EXPECT_FALSE(w.input->TexRB()->isEnabled());
    EXPECT_EQ(w.input->windowTitle(), "RAM Data"); // where the next opening starts from
}

TEST_F(PanelDoubleClick, NothingHappensDuringATutorial)
{
    startUp();
    child<QAction>(&main(), "Tutorial")->setChecked(true);
    for (const char* name : {"PAInPan", "PAOutPan", "StatusPan", "WRegPan"}) {
        doubleClick(child<Panel>(&main(), name));
    }
    EXPECT_TRUE(dialogOpenings.isEmpty());
    // The double clicks must not be queued either, or a dialog could open later on.
    EXPECT_FALSE(main().editPending());
}

TEST_F(PanelDoubleClick, WhileRunningTheEditWaitsForTheNextBoundary)
{
    startUp();
    openList(loopProgram());
    runUntilRunning();
    // The edit is asked for in the middle of an instruction, where it has to wait.
    main().timer1().tick(); // the first instruction starts
    doubleClick(child<Panel>(&main(), "PclPan"));
    EXPECT_TRUE(dialogOpenings.isEmpty());
    EXPECT_TRUE(main().editPending());
    // The row is selected at once; only the dialog is put off.
    EXPECT_EQ(w.ram->selectedRow(), 3);

    // At the boundary the animation stops for the dialog and goes on once it has closed.
    bool stoppedForTheDialog = false;
    w.input->setShowModal([&](EnterDataDialog& dialog) {
        dialogOpenings << dialog.windowTitle();
        // Noted while the dialog is open, because the timer is running again by the time the test
        // gets control back.
        stoppedForTheDialog = !main().timer1().enabled();
        dialog.reject();
        return 0;
    });
    ASSERT_TRUE(tickUntil([&] { return !dialogOpenings.isEmpty(); }));
    EXPECT_EQ(dialogOpenings, QStringList({"PCL"}));
    EXPECT_TRUE(stoppedForTheDialog);
    EXPECT_FALSE(main().editPending());
    // The edit interrupts the run but does not end it: the timer is on again and the state is
    // still Running.
    EXPECT_TRUE(main().timer1().enabled());
    EXPECT_EQ(main().RunState(), RunState::Running);

    click("PauseSB");
    ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
    dialogOpenings.clear();
    doubleClick(child<Panel>(&main(), "PclPan")); // paused: the dialog opens at once
    EXPECT_EQ(dialogOpenings, QStringList({"PCL"}));
    click("StopSB");
}

TEST_F(PanelDoubleClick, UnimplementedLocationsAreRefusedWithAWarningBeep)
{
    startUp();
    // Less one, these rows are the addresses 07h, 50h, 7Fh, 87h, D0h and FFh: the single gap in
    // each bank, and the first and last address of the gap above the general registers.
    for (const int row : {8, 81, 128, 136, 209, 256}) {
        SCOPED_TRACE(row);
        // Clears the previous row's message and beep, so that exactly one of each is expected.
        desktop.clear();
        w.ram->setSelectedRow(row);
        w.ram->AlterPanData();
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages()[0].text, "Unimplemented RAM location.");
        EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Information);
        EXPECT_EQ(desktop.beeps(), std::vector<platform::BeepKind>{platform::BeepKind::Warning});
    }
    EXPECT_TRUE(dialogOpenings.isEmpty());
}

TEST_F(PanelDoubleClick, AnUnimplementedLocationAskedForWhileRunningLetsTheAnimationGoOn)
{
    startUp();
    openList(loopProgram());
    runUntilRunning();
    main().timer1().tick();
    w.ram->setSelectedRow(8);
    w.ram->AlterPanData();
    // Waits for the edit to be settled rather than for an opening, since a refused location opens
    // no dialog.
    ASSERT_TRUE(tickUntil([&] { return !main().editPending(); }));
    EXPECT_EQ(desktop.lastMessage(), "Unimplemented RAM location.");
    EXPECT_TRUE(dialogOpenings.isEmpty());
    // The refusal must restart the timer just as a closed dialog does, or the run would stand
    // still.
    EXPECT_TRUE(main().timer1().enabled());
    click("StopSB");
}

TEST_F(PanelDoubleClick, CaptionsOfOtherRowsNameTheRegister)
{
    startUp();
    struct Case {
        int row;
        const char* caption;
    };
    // Other rows are captioned with the decimal address, which is the row less one: 13 gives 12,
    // and 80 gives 79, the last general register. The bank 1 copies of STATUS and PCL keep their
    // names.
    const Case cases[] = {
        {13, "RAM [12]"}, {132, "RAM [Status]"}, {131, "RAM [PCL]"}, {138, "EECON2"}, {80, "RAM [79]"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        dialogOpenings.clear();
        w.ram->setSelectedRow(c.row);
        w.ram->AlterPanData();
        EXPECT_EQ(dialogOpenings, QStringList({c.caption}));
    }
}

TEST_F(PanelDoubleClick, IndfHasOnlyALabel)
{
    startUp();
    w.ram->setSelectedRow(1);
    w.ram->AlterPanData();
    EXPECT_EQ(dialogOpenings, QStringList({"RAM [INDF]"}));
    // INDF is no storage of its own but stands for the register FSR points to, so there is no
    // value to enter and the dialog opens in label mode.
    EXPECT_FALSE(w.input->DatRB()->isEnabled());
    EXPECT_TRUE(w.input->TexRB()->isChecked());
}

TEST_F(PanelDoubleClick, TheDialogPausesARunningTimer2UntilItCloses)
{
    startUp();
    openList(loopProgram());
    runUntilRunning();
    // The pause can be seen only if the timer was running before the dialog opened.
    ASSERT_TRUE(main().timer2().enabled());
    bool pausedWhileOpen = false;
    w.input->setShowModal([&](EnterDataDialog& dialog) {
        dialogOpenings << dialog.windowTitle();
        // The RAM window remembers that it was the one to stop the timer, and starts it again
        // after the dialog. The flag has to be cleared then, as checked below.
        pausedWhileOpen = !main().timer2().enabled() && w.ram->timer2Paused();
        dialog.reject();
        return 0;
    });
    doubleClick(child<Panel>(&main(), "FSRPan"));
    ASSERT_TRUE(tickUntil([&] { return !dialogOpenings.isEmpty(); }));
    EXPECT_TRUE(pausedWhileOpen);
    EXPECT_TRUE(main().timer2().enabled());
    EXPECT_FALSE(w.ram->timer2Paused());
    click("StopSB");
}

TEST_F(Closing, WhileStoppedTheWindowCloses)
{
    startUp();
    std::string sent;
    // The board writes what it is sent into this string, so an empty string means that closing
    // sent nothing.
    main().setBoardPort(std::make_unique<RecordingBoard>(true, &sent));
    EXPECT_TRUE(main().close());
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(sent, ""); // no board mode: nothing on the line
}

TEST_F(Closing, ExitClosesThroughTheSameQuery)
{
    startUp();
    openList(loopProgram());
    runUntilRunning();
    trigger(&main(), "Exit1");
    // The menu entry meets the same refusal as the window's close box.
    EXPECT_EQ(desktop.lastMessage(), "Please stop animation before closing");
    click("StopSB");
}

TEST_F(Closing, WhileRunningOrPausedClosingIsRefused)
{
    startUp();
    openList(loopProgram());
    runUntilRunning();
    // Running comes first because the pause is reached from it. The refusal must leave either
    // state as it was.
    for (const RunState state : {RunState::Running, RunState::Paused}) {
        SCOPED_TRACE(static_cast<int>(state));
        if (state == RunState::Paused) {
            click("PauseSB");
            ASSERT_TRUE(tickUntil([&] { return main().RunState() == RunState::Paused; }));
        }
        desktop.clear();
        EXPECT_FALSE(main().close());
        ASSERT_EQ(desktop.messages().size(), 1u);
        EXPECT_EQ(desktop.messages()[0].text, "Please stop animation before closing");
        EXPECT_EQ(desktop.messages()[0].type, platform::MessageType::Error);
        EXPECT_EQ(desktop.messages()[0].buttons, platform::MessageButtons::Ok);
        EXPECT_EQ(main().RunState(), state);
        // This timer stays enabled during a pause as well, so the check holds for both states.
        EXPECT_TRUE(main().timer1().enabled()); // the run is not disturbed
    }
    click("StopSB");
    // After the stop the same call succeeds, so it was the run that held the window open.
    EXPECT_TRUE(main().close());
}

TEST_F(Closing, ABoardModeIsLeftBeforeClosing)
{
    for (const char* mode : {"RealWorld2", "Analog2"}) {
        SCOPED_TRACE(mode);
        // Each mode gets its own set of windows, since the test closes and deletes the main window
        // at the end of the round.
        SimWindows other = createSimWindows();
        // Otherwise Qt could quit the application when this window closes.
        other.main->setAttribute(Qt::WA_QuitOnClose, false);
        std::string sent;
        auto board = std::make_unique<RecordingBoard>(true, &sent);
        // The main window takes ownership of the board. This plain pointer is kept to let the test
        // answer in its place, and must not be used once the window is deleted.
        RecordingBoard* answers = board.get();
        other.main->setBoardPort(std::move(board));
        other.main->timer1().tick();
        child<QAction>(other.main, mode)->trigger();
        // The board has to confirm the mode before the entry counts as checked: "S" for
        // RealWorld2, "G" for Analog2.
        answers->reply(std::string(mode) == "RealWorld2" ? "S" : "G");
        ASSERT_TRUE(child<QAction>(other.main, mode)->isChecked());
        // Drops what entering the mode sent, so the comparison below sees just what closing sends.
        sent.clear();
        EXPECT_TRUE(other.main->close());
        EXPECT_EQ(sent, "Q"); // the leave command, no reply awaited
        delete other.main;
    }
}

} // namespace
} // namespace kivosim::testing
