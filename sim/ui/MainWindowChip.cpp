#include "MainWindowChip.h"

#include "sim/core/Chip.h"
#include "sim/core/ModuleSet.h"

namespace kivosim {

MainWindowChip::MainWindowChip(Chip& chip, ModuleSet& modules) : m_engine(chip), m_modules(modules) {}

void MainWindowChip::startUp(bool keepWatchdogCount)
{
    m_engine.startUp(keepWatchdogCount);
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
    m_modules.timer2Tick(m_flags && m_flags->runState == 'R');
    m_engine.timer2Tick(timersDone);
}

void MainWindowChip::runStopped()
{
    // A charge or a bounce under way stays where it stands.
    m_modules.portA().timer3().setEnabled(false);
    m_engine.runStopped();
}

} // namespace kivosim
