// Entering and leaving tutorials mode, the example runs and their end, and the link to the classroom board.
#include "sim/ui/TutorialMode.h"

#include "lib/pic/Registers.h"
#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"
#include "platform/link/LessonRequest.h"
#include "platform/link/WindowLink.h"
#include "platform/qt/Widgets.h"
#include "sim/core/RunControl.h"
#include "sim/ui/LinkClassBoard.h"
#include "sim/ui/MainWindow.h"
#include "sim/ui/RamWindow.h"
#include "sim/ui/TutorialPanels.h"

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>

namespace kivosim {

namespace {

constexpr const char* kCodeVacant = "Code space vacant.";
// Limits the whole line, address included: "0000" and two spaces take 6 characters, which leaves
// 50 for the instruction's text.
constexpr int kStoppedCodeWidth = 56;
constexpr int kLockedSpeed = 6;
constexpr int kWatchdogSecondCount = 600;
constexpr int kRam12Row = Row::FirstGeneral;
// The row 128 further on, whose radix is set together with that of kRam12Row; showRam12() reads
// the first row alone.
constexpr int kRam12Row1 = Row::FirstGeneral + 128;

// The menus that tutorials mode disables, by objectName.
constexpr const char* kLockedMenus[] = {"File1", "Display1", "Modules1", "Fuses1"};

} // namespace

// The panels take references to the tutorial and the board, so both must be built before them.
// Members initialise in the order the class declares them, whatever the order of this list.
TutorialMode::TutorialMode(MainWindow& window)
    : m_window(window), m_tutorial(window.chip()),
      m_board(std::make_unique<LinkClassBoard>(QString::fromStdString(platform::programFolder().string()))),
      m_panels(std::make_unique<TutorialPanels>(window.clientArea(), m_tutorial, *m_board))
{
    // The overlay and the STOP button must exist before the signals are connected, since the
    // handlers move and draw them without a null check.
    buildOverlay(window.clientArea());
    connect(m_panels.get(), &TutorialPanels::tutorialOpening, this, &TutorialMode::tutorialOpening);
    connect(m_panels.get(), &TutorialPanels::stepDrawn, this, &TutorialMode::stepDrawn);
    connect(m_panels.get(), &TutorialPanels::exampleArmed, this, &TutorialMode::exampleArmed);
    // There are two levels of exit: closing a tutorial ends in InsExitClick(), which stays in
    // tutorials mode, while closing the instruction panel ends in InsPanExitClick(), which leaves
    // the mode.
    connect(m_panels.get(), &TutorialPanels::tutorialClosed, this, &TutorialMode::InsExitClick);
    connect(m_panels.get(), &TutorialPanels::instructionPanelClosed, this, &TutorialMode::InsPanExitClick);
    // The timer stays off until a step with a script or an armed example enables it.
    m_tootTimer.setEnabled(false);
    m_tootTimer.setOnTick([this] { TootTimerTimer(); });
    listenOnLink();
}

// Defined here, where the includes make the classes behind the unique_ptr members complete, as
// deleting them requires.
TutorialMode::~TutorialMode() = default;

// Both callbacks are set before listen() is called, so a message that comes in at once already
// finds its handler. Messages go on to the panels as text; a raise request also brings back a
// minimised window.
void TutorialMode::listenOnLink()
{
    m_listener =
        std::make_unique<platform::link::WindowLinkListener>(QString::fromLatin1(platform::link::kSimulatorClass));
    m_listener->setOnMessage(
        [this](const platform::link::LinkMessage& message) { m_panels->CopyDataReceived(messageText(message)); });
    m_listener->setOnRaise([this] {
        m_window.showNormal();
        m_window.raise();
        m_window.activateWindow();
    });
    m_listener->listen();
}

bool TutorialMode::linkListening() const
{
    return m_listener->isListening();
}

// TutorialClick: only while stopped. The window's own program, side windows and modules make way for the
// tutorials, which start from a fresh register file with STATUS in binary.
void TutorialMode::TutorialClick()
{
    QAction* entry = m_window.menu().Tutorial;
    if (m_active || m_window.RunState() != RunState::Stopped) {
        // The click may already have flipped the tick, so a refused click sets it back to match
        // the mode.
        entry->setChecked(m_active);
        return;
    }
    m_active = true;
    entry->setChecked(true);
    // Must run before the switches below change, because it records their present values for
    // restoreWindow(). The m_active test above keeps a second entry from saving the vacant program
    // over the user's own.
    saveWindow();
    RunControl& run = m_window.runControl();
    run.menus().initialise = false;
    run.menus().startupTimers = false;
    run.flags().alu = false;
    run.flags().visual = true;
    const MainMenu& menu = m_window.menu();
    for (QAction* sideWindow : {menu.RAM1, menu.EEPROM1, menu.Stack1}) {
        // trigger() acts like a click and emits the action's triggered signal, which setChecked()
        // does not. As it also flips the tick, it is called just for items that are on.
        if (sideWindow->isChecked()) {
            sideWindow->trigger();
        }
    }
    for (QAction* module :
         {menu.RA4LED1, menu.RA4In1, menu.Signal1, menu.Switch1, menu.N7Seg1, menu.PortBIRQ1, menu.RB0Int1}) {
        if (module->isChecked()) {
            module->trigger();
        }
    }
    for (const char* name : kLockedMenus) {
        if (QMenu* locked = m_window.menuBar()->findChild<QMenu*>(name)) {
            locked->menuAction()->setEnabled(false);
        }
    }
    m_panels->showInstructionPanel();
    if (RamWindow* ram = m_window.windows().ram) {
        ram->ResetRAMNames();
        ram->ClearRadix();
        ram->InitialiseAll();
    }
    // Comes after the RAM window's reset calls, so that they cannot undo the binary display of
    // STATUS.
    setRadix({Row::STATUS, Row::STATUS1}, true);
    m_tutorial.leftBox = "0";
    m_tutorial.rightBox = "0";
    run.showFreshStart(); // RAM ADDR/DATA show RAM 12 as the boxes will read it
    syncRunMenus();
    m_window.refreshRun();
}

// InsPanExitClick: the window's menus, run switches and program come back; the register file keeps its values
// and STATUS its binary display, and side windows and modules switched off on entry stay off.
void TutorialMode::InsPanExitClick()
{
    // Cleared first, so that from here on refreshCodePanel() returns at once and leaves the code
    // panel to the window's own program.
    m_active = false;
    m_window.menu().Tutorial->setChecked(false);
    for (const char* name : kLockedMenus) {
        if (QMenu* locked = m_window.menuBar()->findChild<QMenu*>(name)) {
            locked->menuAction()->setEnabled(true);
        }
    }
    m_panels->hideAll();
    park(m_rovingPan);
    syncRunMenus();
    restoreWindow();
    m_window.refreshRun();
}

// Sets up the window for the tutorial about to open. Each radix is set either way, binary or
// decimal, so nothing carries over from the tutorial before; the addressed register is shown again
// afterwards to pick up the new radix.
void TutorialMode::tutorialOpening(const TutorialEntry& entry)
{
    setRadix({Row::W}, entry.wBinary);
    setRadix({kRam12Row, kRam12Row1}, entry.ramBinary);
    setRadix({Row::INTCON, Row::INTCON1}, entry.intconBinary);
    m_window.runControl().player().showAddressedRegister();
    m_window.runControl().player().setSkipNote(entry.skipNote);
    // The speed bar is held at 6 for such a tutorial, and InsExitClick() enables it again.
    if (entry.lockedSpeed) {
        if (auto* speed = m_window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))) {
            speed->setValue(kLockedSpeed);
            speed->setEnabled(false);
        }
    }
}

// Brings the window into line with the step just drawn: its highlight, then the RAM 12 panels if
// the step copies a box into RAM, then the run menus. StopTutorial() also calls it directly after
// moving the step.
void TutorialMode::stepDrawn()
{
    if (const TutorialStep* step = m_tutorial.drawnStep()) {
        applyHighlight(*step);
        const unsigned writesRam = kRamFromLeft | kRamFromRight;
        if (step->actions & writesRam) {
            showRam12();
        }
    }
    syncRunMenus();
    m_window.refreshRun();
}

// The run step has loaded its example into program memory and written its registers: the window's side.
void TutorialMode::exampleArmed()
{
    const TutorialExample* example = m_tutorial.example();
    if (!example) {
        return;
    }
    RunControl& run = m_window.runControl();
    const MainMenu& menu = m_window.menu();
    switch (example->setup) {
    case TutorialSetup::WatchdogFirst:
        menu.WDT1->setChecked(true);
        run.menus().keepWdtCount = false;
        break;
    case TutorialSetup::WatchdogSecond:
        menu.WDT1->setChecked(true);
        // This example starts from a count placed in the chip beforehand, so the run is told to
        // keep it. WatchdogFirst clears the flag, and so does InsExitClick().
        run.menus().keepWdtCount = true;
        m_window.chip().setWdtCount(kWatchdogSecondCount);
        break;
    case TutorialSetup::RetfieInterrupt:
        // trigger() flips the item, so calling it on a module that is already on would switch it
        // off.
        if (!menu.RB0Int1->isChecked()) {
            menu.RB0Int1->trigger();
        }
        break;
    case TutorialSetup::RlfRrf:
        // W turns binary just when the result goes there; InsExitClick() sets it back to decimal.
        if (m_tutorial.destinationW) {
            setRadix({Row::W}, true);
        }
        break;
    case TutorialSetup::None:
    case TutorialSetup::StartTutorialA:
    case TutorialSetup::ClearZero:
        break;
    }
    // An endless example needs the STOP button, which is brought in here from its parking place at
    // x 700. StopButtClick() parks it again.
    if (example->endless) {
        m_stopButt->move(552, m_stopButt->y());
        m_stopButt->raise();
    }
    m_window.runChip().setLoaded(true);
    m_window.panel(QStringLiteral("PromPan"))->setText(QStringLiteral("1%"));
    // WatchdogFirst refreshes the RAM 12 panels even if the example names no box for RAM.
    if (example->ram != Box::None || example->setup == TutorialSetup::WatchdogFirst) {
        showRam12();
    }
    syncRunMenus();
    // From here the next tick finds the tutorial armed and presses Run, so everything the run
    // reads has to be set by now.
    m_tootTimer.setEnabled(true);
}

// TootTimerTimer: an armed example starts 300 ms after its run step; otherwise the highlight script plays on.
void TutorialMode::TootTimerTimer()
{
    if (m_tutorial.armed()) {
        // Switched off before the click, so that an armed example is started once and not again on
        // the next tick.
        m_tootTimer.setEnabled(false);
        syncRunMenus();
        if (auto* runButton = m_window.findChild<QAbstractButton*>(QStringLiteral("RunSB"))) {
            runButton->click();
        }
        return;
    }
    m_pointer.tick(m_tutorial.TutorResult());
    if (!m_pointer.running()) {
        m_tootTimer.setEnabled(false);
    }
    // The flag is updated after the label is drawn, so the script's last tick still reaches the
    // label before the blinking ends.
    if (m_blinkingResult) {
        m_panels->showBlinkingResult(m_pointer.resultText(), m_pointer.resultYellow());
        m_blinkingResult = m_pointer.running();
    }
    showHighlight();
}

// Asks the tutorial whether the instruction just executed ends the example. True means that the
// run has already been stopped here. Outside tutorials mode the answer is false and the tutorial
// is not consulted.
bool TutorialMode::instructionDone(int nextAddress, bool pcSet)
{
    if (!m_active || !m_tutorial.instructionDone(nextAddress, pcSet)) {
        return false;
    }
    StopTutorial();
    return true;
}

// StopTutorial: the check sound, the run stopped, and the set-up panel back at the top with the step after the
// one the run step set back to.
void TutorialMode::StopTutorial()
{
    if (m_window.runControl().flags().soundOn) {
        platform::playWave("chek.wav");
    }
    // The run stops before the tutorial changes its step; the panels and the highlight are then
    // drawn from the new step.
    m_window.runControl().stopRun();
    m_tutorial.stopTutorial();
    m_panels->refresh();
    stepDrawn();
}

void TutorialMode::StopButtClick()
{
    StopTutorial();
    park(m_stopButt);
}

// InsExitClick's share beyond the set-up panel: the run's switches, radixes and modules as outside a tutorial.
void TutorialMode::InsExitClick()
{
    // Timer, script and blinking flag are all cleared first, so no later tick can redraw the
    // highlight of the closed tutorial.
    m_tootTimer.setEnabled(false);
    m_pointer.stop();
    m_pointer.whitePanels();
    m_blinkingResult = false;
    RunControl& run = m_window.runControl();
    run.player().setSkipNote(0);
    m_window.menu().WDT1->setChecked(false);
    if (auto* speed = m_window.findChild<QScrollBar*>(QStringLiteral("ScrollBar1"))) {
        speed->setEnabled(true);
    }
    run.menus().keepWdtCount = false;
    setRadix({kRam12Row, kRam12Row1}, false);
    setRadix({Row::INTCON, Row::INTCON1}, false);
    setRadix({Row::W}, false);
    run.player().showAddressedRegister(); // RAM 12 leaves its binary text with the tutorial
    if (m_window.menu().RB0Int1->isChecked()) {
        m_window.menu().RB0Int1->trigger();
    }
    // whitePanels() changed just the script's own colours; this call carries them to the Stack and
    // PC panels.
    showHighlight();
    park(m_rovingPan);
    syncRunMenus();
    m_window.refreshRun();
}

// Covers three cases in tutorials mode: the vacant text while no example is armed, the instruction
// at address 0 while an armed one is stopped, and during a run the animation's own text, of which
// just the colour may change.
void TutorialMode::refreshCodePanel()
{
    if (!m_active) {
        return;
    }
    if (!m_tutorial.armed()) {
        setCodePanel(kCodeVacant);
        return;
    }
    if (m_window.RunState() == RunState::Stopped) {
        setCodePanel(("0000  " + m_window.chip().program()[0].text).substr(0, kStoppedCodeWidth));
        return;
    }
    // The line of the example's instruction of interest turns blue while it executes.
    const AnimationDisplay& display = m_window.runControl().player().display();
    // White with green or red text is how the animation shows a code line; in other colours the
    // panel is left alone.
    const bool lineShown =
        display.code.background == PanelColour::White &&
        (display.code.textColour == PanelColour::Green || display.code.textColour == PanelColour::Red);
    // The display holds the PC as hex text, so "000A" is compared as 10. The empty test comes
    // first because std::stoi throws on an empty string.
    if (lineShown && !display.pc.empty() && std::stoi(display.pc, nullptr, 16) == m_tutorial.TutorMarkAddress()) {
        m_window.panel(QStringLiteral("CodePan"))->setTextColour(Qt::blue);
    }
}

void TutorialMode::setCodePanel(const std::string& text)
{
    platform::Panel* code = m_window.panel(QStringLiteral("CodePan"));
    code->setText(QString::fromStdString(text));
    const QColor green(0, 128, 0);
    // Blue text left by refreshCodePanel() fails this test and so turns green again.
    if (code->backgroundColour() != Qt::white || code->textColour() != green) {
        code->setColours(Qt::white, green);
    }
    code->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void TutorialMode::setRadix(std::initializer_list<int> rows, bool binary)
{
    RegisterLabels& labels = m_window.chip().labels();
    for (const int row : rows) {
        labels.setRadix(row, binary ? Radix::Binary : Radix::Decimal);
    }
}

// The value is formatted in the row's current radix, so any setRadix() for RAM 12 has to come
// before this call.
void TutorialMode::showRam12()
{
    m_window.panel(QStringLiteral("RamAdPan"))->setText(QStringLiteral("12"));
    m_window.panel(QStringLiteral("RamDataPan"))
        ->setText(QString::fromStdString(m_window.chip().labels().valueText(m_window.registers(), kRam12Row)));
}

// The run control reads the tutorial's state: Run only for an armed example, Reset only at the sleep example's
// step, and whether a run keeps the watchdog count.
void TutorialMode::syncRunMenus()
{
    // These are copies, not links to the tutorial. Code that arms an example, ends it or changes
    // the step must call this again, or the run control goes on acting on the old state.
    RunMenus& menus = m_window.runControl().menus();
    menus.tutorArmed = m_tutorial.armed() ? 1 : 0;
    menus.tutorStep = m_tutorial.TutorStep();
}

void TutorialMode::saveWindow()
{
    Chip& chip = m_window.chip();
    m_savedProgram = chip.program();
    m_savedLoaded = m_window.listLoaded();
    m_savedCodeText = m_window.panel(QStringLiteral("CodePan"))->text();
    m_savedPromText = m_window.panel(QStringLiteral("PromPan"))->text();
    RunControl& run = m_window.runControl();
    m_savedInitialise = run.menus().initialise;
    m_savedStartupTimers = run.menus().startupTimers;
    m_savedAlu = run.flags().alu;
    m_savedVisual = run.flags().visual;
    ProgramMemory vacant;
    vacant.eepromImage() = m_savedProgram.eepromImage();
    chip.program() = vacant;
    chip.programChanged();
    m_window.runChip().setLoaded(false);
}

void TutorialMode::restoreWindow()
{
    Chip& chip = m_window.chip();
    // Mirrors saveWindow(): the program goes back first and programChanged() announces it, then
    // the loaded state and the run's switches follow.
    chip.program() = m_savedProgram;
    chip.programChanged();
    m_window.runChip().setLoaded(m_savedLoaded);
    RunControl& run = m_window.runControl();
    run.menus().initialise = m_savedInitialise;
    run.menus().startupTimers = m_savedStartupTimers;
    run.flags().alu = m_savedAlu;
    run.flags().visual = m_savedVisual;
    m_window.panel(QStringLiteral("PromPan"))->setText(m_savedPromText);
    run.player().stopped();
    m_window.refreshRun();
    // The code text goes back last, because stopped() and refreshRun() may write to the same
    // panel.
    m_window.panel(QStringLiteral("CodePan"))->setText(m_savedCodeText);
}

} // namespace kivosim
