// The main window's part of a run: the run control's hooks, and the panels, menus and side windows pulled from
// the run control and the chip after every tick (or every batch of the non-visual loop).
#include "AnimationLink.h"
#include "AnimationView.h"
#include "EnterDataDialog.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "ModuleViews.h"
#include "RamWindow.h"
#include "TutorialMode.h"
#include "lib/numbers/NumberText.h"
#include "platform/qt/Widgets.h"

#include <QLabel>
#include <QMenu>
#include <QProgressBar>

namespace kivosim {
namespace {

// The EEPROM gauge (of 100) while no write runs: how far the unlock has come.
int unlockGauge(EepromUnlock unlock)
{
    switch (unlock) {
    case EepromUnlock::Wrote55:
        return 40;
    case EepromUnlock::Unlocked:
        return 80;
    case EepromUnlock::Locked:
        break;
    }
    return 0;
}

// The register panels, whose text turns from red to black once the run has written their register.
template <typename Action> void forEachRegisterPanel(Action action)
{
    for (const PanelSpec& spec : registerPanelSpecs()) {
        if (spec.edit == PanelEdit::Register || spec.edit == PanelEdit::W) {
            action(spec);
        }
    }
}

} // namespace

void MainWindow::connectRun()
{
    m_runChip.setRunFlags(&m_run.flags());
    m_link = new AnimationLink(this, m_run, m_view);
    // Until a run shows an address, the data panel keeps its start look: red, a value not yet written.
    panel("RamDataPan")->setTextColour(Qt::red);
    m_run.setHooks({
        [this] { showListWindow(); },
        [this] { openRegisterEdit(); },
        [this] { refreshRun(); },
        [this] { runStartUp(); },
    });
    refreshMenus();
    m_showListWindow = [this] {
        if (m_windows.list) {
            m_windows.list->exec();
        }
    };
}

void MainWindow::runStartUp()
{
    // The register panels turn red until the run writes their registers.
    forEachRegisterPanel(
        [this](const PanelSpec& spec) { m_chip.marks().setValueDefined(m_chip.registers(), spec.row, false); });
    m_animationWaiting = false;
}

void MainWindow::openRegisterEdit()
{
    // The step player stopped the animation clock for the dialog; in non-visual running nothing waits.
    m_animationWaiting = m_run.flags().visual;
    refreshRun();
    slowLoopWhileModal();
    m_windows.ram->ChangeData(true);
}

// A modal window opened from inside the non-visual loop runs its own event loop, in which the loop's timer
// keeps firing (and returns at once): at the animation's pace it does not spin. The loop sets its pace again
// when the window has closed.
void MainWindow::slowLoopWhileModal()
{
    if (m_run.nonVisualTimer().enabled()) {
        m_run.nonVisualTimer().setInterval(StepPlayer::kAnimationIntervalMs);
    }
}

void MainWindow::resumeAnimation()
{
    if (m_animationWaiting) {
        m_animationWaiting = false;
        timer1().setEnabled(true);
    }
}

void MainWindow::showListWindow()
{
    refreshRun();
    slowLoopWhileModal();
    if (m_showListWindow) {
        m_showListWindow();
    }
}

void MainWindow::refreshRun()
{
    m_link->refresh();
    refreshMenus();
    refreshPanels();
    if (m_windows.ram) {
        m_windows.ram->refresh();
        m_windows.ram->showStack();
        m_windows.ram->showEeprom();
    }
    m_moduleViews->refresh();
    if (m_windows.input && !m_run.player().shown().held(Row::STATUS)) {
        // The page picture follows STATUS's RP0 as the run delivers it, with its sound.
        m_windows.input->data().SetRamPage(true);
    }
    if (m_tutorialMode) {
        m_tutorialMode->refreshCodePanel();
    }
}

void MainWindow::refreshMenus()
{
    const RunMenus& menus = m_run.menus();
    m_menu.Open1->setEnabled(menus.openList);
    m_menu.WDT1->setEnabled(menus.wdt);
    m_menu.SeeList->setEnabled(menus.list);
    // "&Project" and "&Tutorials" wait for the end of start-up.
    m_menu.Tutorial->setEnabled(m_startUpDone && menus.tutorials && m_boardSession->view().tutorialsEnabled);
    m_menu.PortA1->menuAction()->setEnabled(m_boardSession->view().portMenusEnabled);
    m_menu.PortB1->menuAction()->setEnabled(m_boardSession->view().portMenusEnabled);
    m_menu.Project1->menuAction()->setEnabled(m_startUpDone && m_boardFound && menus.project);
    m_menu.On1->setEnabled(m_run.soundAvailable());
    m_menu.On1->setText(QString::fromStdString(m_run.soundCaption()));
    m_pauseButton->setChecked(RunState() == RunState::Paused);
}

void MainWindow::refreshPanels()
{
    if (!m_windows.ram) {
        return;
    }
    m_windows.ram->showRegisters();
    const RegisterFile& regs = m_chip.registers();
    const ShownRegisters& delivered = m_run.player().shown();
    forEachRegisterPanel([&](const PanelSpec& spec) {
        platform::Panel* shown = panel(spec.name);
        const QColor colour = delivered.defined(regs, m_chip.marks(), spec.row) ? Qt::black : Qt::red;
        if (shown->textColour() != colour) {
            shown->setTextColour(colour);
        }
    });
    m_mismatch->setVisible(m_chip.portBMismatch());
    refreshPrescaler();
    refreshTimerMarks();
}

// The watchdog and EEPROM gauges; TMR0's panel yellow while a write to TMR0 holds the count, INTCON's while an
// interrupt waits for its entry.
void MainWindow::refreshTimerMarks()
{
    const bool running = RunState() != RunState::Stopped;
    m_wdtGauge->setMaximum(m_run.startUpLook().wdtGaugeMaximum);
    m_wdtGauge->setValue(running ? m_chip.WdtCount() : 0);
    const bool writing = m_chip.eepromWriting();
    if (m_eepGauge->property("writing").toBool() != writing) {
        m_eepGauge->setProperty("writing", writing);
        m_eepGauge->setStyleSheet(eepromGaugeStyle(writing));
    }
    m_eepGauge->setValue(writing ? m_chip.EepromWriteTicks() : unlockGauge(m_chip.EepromUnlockState()));
    const auto shade = [this](const char* name, bool marked) {
        platform::Panel* shown = panel(name);
        const QColor background = marked ? Qt::yellow : Qt::white;
        if (shown->backgroundColour() != background) {
            shown->setColours(background, shown->textColour());
        }
    };
    shade("RtccPan", running && m_chip.timer0().Tmr0Inhibit > 0);
    // An interrupt is chosen and waits for the next instruction start, where its entry clears GIE.
    const bool gie = (m_chip.registers().value(Row::INTCON) & 0x80) != 0;
    shade("IntconPan", running && gie && m_chip.pendingInterrupt() != InterruptSource::None);
}

void MainWindow::refreshPrescaler()
{
    const Timer0& timer = m_chip.timer0();
    m_prescaleLabel->setText(QString("%1-%2").arg(timer.PrescalerTarget()).arg(timer.PrescaleRatio()));
    m_scalePan->setText(QString::fromStdString(PreScaleBinary(timer.PrescaleRatio() & 0xFF)));
    m_prePan->setText(QString::fromStdString(PreScaleBinary(timer.prescalerCount())));
}

} // namespace kivosim
