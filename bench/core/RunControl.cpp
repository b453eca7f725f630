#include "RunControl.h"

#include "platform/core/Messages.h"

namespace kivobench {

void RunControl::setTag(Caption::Tag tag)
{
    m_tag = tag;
    if (m_host.stateChanged) {
        m_host.stateChanged();
    }
}

bool RunControl::InitialiseAllBeforeCodeStart()
{
    if (m_bench.program()[0].vacant()) {
        platform::messageBeep(platform::BeepKind::Warning);
        platform::showMessage("Code space is empty.", platform::MessageType::Error);
        return false;
    }
    BenchEngine& engine = m_bench.engine();
    const BenchOptions& options = m_bench.options();
    engine.powerOn(options.initialiseEeprom, options.enableWdt);
    engine.board().lcd.InitialiseLCDInternals();
    m_paused = m_resumePastBreakpoint = m_stepping = false;
    m_sleeping = false;
    m_pumpCount = 0;
    engine.board().models.converter.stopTimer();
    if (!engine.netlist().SetUpSchematicData()) {
        return false;
    }
    engine.SetMazeDogAndBone();
    return true;
}

bool RunControl::cycle()
{
    BenchEngine& engine = m_bench.engine();
    const BenchEngine::Step step = engine.step(m_running); // the analyser sweeps only in a run
    if (step == BenchEngine::Step::Stopped) {
        return false;
    }
    if (step != BenchEngine::Step::Asleep) {
        return true;
    }
    m_sleeping = true;
    if (m_host.stateChanged) {
        m_host.stateChanged();
    }
    if (!m_running) {
        // A single step over SLEEP gives the chip one turn of the wait.
        if (engine.canWake()) {
            engine.wait();
        }
    }
    // Stop (and closing) end the wait at once, even when nothing can wake the chip.
    while (m_running) {
        const bool mayWake = engine.canWake();
        m_host.pumpEvents(!mayWake);
        if (!m_running || (mayWake && engine.wait())) {
            break;
        }
    }
    m_sleeping = (m_running || m_stepping) && engine.chip().Asleep();
    if (m_host.stateChanged) {
        m_host.stateChanged();
    }
    return true;
}

void RunControl::RunSBClick()
{
    if (m_running) {
        return;
    }
    if (m_stepping || m_paused) {
        m_stepping = m_paused = false;
    } else if (!InitialiseAllBeforeCodeStart()) {
        return;
    }
    m_running = true;
    setTag(Caption::Tag::Running);
    const kivosim::ProgramMemory& program = m_bench.program();
    while (m_running) {
        const int pc = m_bench.programCounter();
        if (m_resumePastBreakpoint) {
            m_resumePastBreakpoint = false;
        } else if (pc < kivosim::kProgramWords && program[pc].breakpoint) {
            m_running = false;
            m_paused = true;
            m_resumePastBreakpoint = true;
            if (m_host.breakpointHit) {
                m_host.breakpointHit(pc);
            }
            break;
        }
        if (!cycle()) {
            StopAll();
            break;
        }
        if (++m_pumpCount >= kPumpInterval) {
            m_pumpCount = 0;
            m_host.pumpEvents(false);
        }
    }
}

void RunControl::PauseSBClick()
{
    setTag(Caption::Tag::Paused);
    if (!m_stepping && m_running) {
        m_paused = true;
        m_running = false;
    }
}

void RunControl::StepSBClick()
{
    if (m_running || (!m_stepping && !m_paused && !InitialiseAllBeforeCodeStart())) {
        return;
    }
    m_stepping = true;
    setTag(Caption::Tag::SingleStep);
    if (!cycle()) {
        StopAll();
        return;
    }
    if (m_host.stepped) {
        m_host.stepped();
    }
}

void RunControl::StopSBClick()
{
    if (m_running || m_stepping || m_resumePastBreakpoint || m_paused) {
        StopAll();
    }
}

void RunControl::StopAll()
{
    m_running = m_paused = m_resumePastBreakpoint = m_stepping = false;
    m_sleeping = false;
    m_bench.engine().runStopped();
    setTag(Caption::Tag::None);
}

} // namespace kivobench
