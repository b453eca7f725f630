#include "MainWindowChip.h"

#include "platform/core/Desktop.h"
#include "sim/core/Chip.h"
#include "sim/core/ModuleSet.h"

namespace kivosim {

MainWindowChip::MainWindowChip(Chip& chip, ModuleSet& modules) : m_chip(chip), m_engine(chip), m_modules(modules)
{
    m_dogTimer.setEnabled(false);
    m_dogTimer.setOnTick([this] { DogTimerTimer(); });
}

void MainWindowChip::initialiseAll()
{
    m_engine.initialiseAll();
    resetAnalogModule();
}

// In analog mode the ports and the converter start from their set-up state with every run and every power-on.
void MainWindowChip::resetAnalogModule()
{
    if (m_boardSession && m_boardSession->view().analogChecked) {
        m_boardSession->SetInitialAnalog();
    }
}

void MainWindowChip::startUp(bool keepWatchdogCount)
{
    m_engine.startUp(keepWatchdogCount);
    resetAnalogModule();
    m_snoreTicks = 0;
    // A lit LED goes out until RA4 drives it again; the pins follow the modules as they stand now.
    m_modules.runStarted();
    registers().PortAControl();
    registers().PortBControl();
}

// Floating inputs take random levels; a port with a module keeps the levels the module gives.
void MainWindowChip::randomInputs()
{
    m_modules.RandomInputs();
}

void MainWindowChip::resetControl(int kind)
{
    m_engine.resetControl(kind);
    // The trigger's output follows the charge shown, whatever the reset did to the pins.
    m_modules.portA().schmittFromCharge();
}

void MainWindowChip::timer2Tick(bool timersDone)
{
    // The signal generator and the pull-up mark come before the chip's own parts of the 100 ms clock.
    m_modules.timer2Tick(m_flags && m_flags->runState == RunState::Running);
    snore();
    const bool dueNow = timersDone && m_chip.watchdogEnabled() && m_chip.WdtCount() >= m_chip.watchdogPeriod();
    m_engine.timer2Tick(timersDone);
    if (dueNow && soundOn() && m_flags->visual) {
        m_dogStep = 0;
        m_dogTimer.setEnabled(true);
        showDog(true, false);
    }
}

void MainWindowChip::snore()
{
    if (!m_chip.Asleep()) {
        return;
    }
    if (m_snoreTicks > 0) {
        --m_snoreTicks;
    }
    if (m_snoreTicks == 0) {
        m_snoreTicks = 100;
        if (soundOn()) {
            platform::playWave("snore.wav");
        }
    }
}

void MainWindowChip::DogTimerTimer()
{
    switch (m_dogStep) {
    case 0:
        platform::playWave("bk.wav");
        showDog(true, true);
        break;
    case 2:
    case 6:
        showDog(true, false);
        break;
    case 4:
        showDog(true, true);
        break;
    case 8:
        showDog(false, false);
        break;
    case 9:
        m_dogTimer.setEnabled(false);
        break;
    default:
        break;
    }
    ++m_dogStep;
}

void MainWindowChip::showDog(bool shown, bool barking)
{
    m_dogShown = shown;
    m_dogBarking = barking;
    if (m_dogChanged) {
        m_dogChanged();
    }
}

InstructionPlan MainWindowChip::enterInterrupt(int source)
{
    if (m_boardSession) {
        m_boardSession->NewMove();
    }
    return m_engine.enterInterrupt(source);
}

InstructionPlan MainWindowChip::beginInstruction()
{
    if (m_boardSession) {
        m_boardSession->NewMove();
    }
    return m_engine.beginInstruction();
}

void MainWindowChip::recordPortWrite(int row, int value)
{
    m_engine.recordPortWrite(row, value);
    if (m_boardSession) {
        m_boardSession->RecordBoardCommand(row, value);
    }
}

InstructionEnd MainWindowChip::endInstruction()
{
    const int address = m_engine.pc();
    InstructionEnd end = m_engine.endInstruction();
    // A tutorial's example ends before the PC moves on: the word after its last instruction is often vacant.
    if (m_runEndTest && m_runEndTest(address + 1, m_engine.pcAlreadySet())) {
        end.crashAddress.reset();
        end.tutorialStopped = true;
        return end;
    }
    if (m_boardSession) {
        m_boardSession->SendBoardUpdate();
    }
    return end;
}

WholeRun MainWindowChip::runWhole(std::uint64_t maxSteps)
{
    if (m_boardSession && (m_boardSession->BoardMode() || m_boardSession->modeOn())) {
        return {};
    }
    return m_engine.runWhole(maxSteps);
}

void MainWindowChip::runStopped()
{
    // A charge or a bounce under way stays where it stands.
    m_modules.portA().timer3().setEnabled(false);
    m_dogTimer.setEnabled(false);
    showDog(false, false);
    m_engine.runStopped();
}

} // namespace kivosim
