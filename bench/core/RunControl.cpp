/*
 * Drives the simulation from the Run, Pause, Step and Stop buttons. Run loops inside its own click
 * handler: each turn gives runTurn a budget of cycles, then pumpEvents lets the other handlers in,
 * and these end the loop by clearing m_running. m_paused and m_stepping mark a session that can
 * continue without a new set-up, and StopAll clears them all. The pacer is told of every cycle
 * spent, run or slept, to match simulated time to the clock.
 */
#include "RunControl.h"

#include "platform/core/Messages.h"

#include <algorithm>

namespace kivobench {

void RunControl::setTag(Caption::Tag tag)
{
    m_tag = tag;
    if (m_host.stateChanged) {
        m_host.stateChanged();
    }
}

// An empty first word counts as an empty program and is refused before anything is reset. The run
// flags are cleared before the netlist check, so a circuit fault leaves no old session to resume.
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
    engine.board().models.converter.stopTimer();
    if (!engine.netlist().SetUpSchematicData()) {
        return false;
    }
    engine.SetMazeDogAndBone();
    return true;
}

// Notifies the host only on a change, as runTurn may call this many times in a row with the same
// value.
void RunControl::setSleeping(bool sleeping)
{
    if (m_sleeping != sleeping) {
        m_sleeping = sleeping;
        if (m_host.stateChanged) {
            m_host.stateChanged();
        }
    }
}

bool RunControl::cycle()
{
    BenchEngine& engine = m_bench.engine();
    const BenchEngine::Step step = engine.step();
    if (step == BenchEngine::Step::Stopped) {
        return false;
    }
    if (step == BenchEngine::Step::Asleep) {
        setSleeping(true);
        // A single step over SLEEP gives the chip one turn of the wait.
        if (engine.canWake()) {
            engine.wait();
        }
        setSleeping(engine.chip().Asleep());
    }
    return true;
}

bool RunControl::anyBreakpoint() const
{
    const kivosim::ProgramMemory& program = m_bench.program();
    for (int address = 0; address < kivosim::kProgramWords; ++address) {
        if (program[address].breakpoint) {
            return true;
        }
    }
    return false;
}

// Runs word by word until the cycle limit, a breakpoint, or a step that stops or falls asleep. A
// breakpoint halts before its word is executed.
BenchEngine::Step RunControl::runToBreakpoint(std::uint64_t untilCycle)
{
    BenchEngine& engine = m_bench.engine();
    const kivosim::ProgramMemory& program = m_bench.program();
    while (engine.chip().cycles() < untilCycle) {
        const int pc = m_bench.programCounter();
        // Lets a resumed run leave the word it halted on: after a halt at address 5, the next pass
        // executes 5 unchecked, and the run halts there again only when it comes back. Without
        // this it would never get past 5.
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
        const BenchEngine::Step step = engine.step(true); // the analyser sweeps only in a run
        if (step != BenchEngine::Step::Ran) {
            return step;
        }
    }
    return BenchEngine::Step::Ran;
}

bool RunControl::runTurn(std::uint64_t cycles)
{
    BenchEngine& engine = m_bench.engine();
    std::uint64_t left = cycles;
    // Looked up once per turn, so that a program without breakpoints can use the engine's own run;
    // a breakpoint set between turns counts from the next one.
    const bool watchEachWord = anyBreakpoint();
    while (m_running && left > 0) {
        // With a stop pending, even a sleeping chip goes on to the engine call below instead of
        // waiting.
        if (engine.chip().Asleep() && !engine.stopPending()) {
            // A batch may end with the chip fallen asleep in it, reported as a run like any other.
            setSleeping(true);
            // The sleep wait runs in the core's timer ticks; nothing to wake the chip leaves the turn's time idle.
            if (!engine.canWake()) {
                m_pacer.passed(left);
                break;
            }
            const std::uint64_t tick = std::min<std::uint64_t>(left, kivosim::kCyclesPerSlowTick);
            m_pacer.passed(tick);
            left -= tick;
            if (engine.wait()) {
                setSleeping(false);
            }
            continue;
        }
        const std::uint64_t before = engine.chip().cycles();
        const BenchEngine::Step step = watchEachWord ? runToBreakpoint(before + left) : engine.run(before + left, true);
        const std::uint64_t ran = engine.chip().cycles() - before;
        m_pacer.passed(ran);
        // The last instruction may overrun the budget: with 1 left and 2 ran, a plain unsigned
        // subtraction would wrap to a huge number.
        left -= std::min(left, ran);
        if (!watchEachWord) {
            // No breakpoint was there to pass, and a mark left over would make a breakpoint set
            // later be missed once.
            m_resumePastBreakpoint = false;
        }
        if (step == BenchEngine::Step::Stopped) {
            return false;
        }
        if (step == BenchEngine::Step::Asleep) {
            setSleeping(true);
        }
    }
    return true;
}

// Returns only when the run ends. A paused or stepped session goes on where it was; otherwise the
// chip and circuit are set up first, and a failure there leaves the state at rest.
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
    m_pacer.start(m_host.clock ? m_host.clock() : 0);
    while (m_running) {
        const std::int64_t turnStart = m_host.clock ? m_host.clock() : 0;
        // Without a clock there is no pacing: each turn gets a fixed number of cycles.
        const std::uint64_t cycles = m_host.clock ? m_pacer.cyclesDue(turnStart) : kPumpInterval;
        if (!runTurn(cycles)) {
            StopAll();
            break;
        }
        if (!m_running) {
            break; // a breakpoint
        }
        // A sleep that nothing can wake leaves only the user's buttons: the loop waits for them, not spinning.
        const bool idleSleep = m_sleeping && !m_bench.engine().canWake();
        const std::int64_t wait = m_host.clock ? kFrameMicroseconds - (m_host.clock() - turnStart)
                                  : idleSleep  ? kFrameMicroseconds
                                               : 0;
        // A turn that took longer than a frame gives a negative wait, raised to 0 so that events
        // are still handled.
        m_host.pumpEvents(std::max<std::int64_t>(wait, 0));
    }
}

void RunControl::PauseSBClick()
{
    setTag(Caption::Tag::Paused);
    // While stepping nothing is running, so only the caption changes. In a run, clearing m_running
    // ends the loop in RunSBClick, and m_paused lets Run or Step continue.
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
    // Stays set after the step, so the next Step or Run continues without a new set-up.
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

// The flags are cleared before setTag, so the host's stateChanged already sees a stopped session.
// Called from within pumpEvents, this also ends the loop in RunSBClick.
void RunControl::StopAll()
{
    m_running = m_paused = m_resumePastBreakpoint = m_stepping = false;
    m_sleeping = false;
    m_bench.engine().runStopped();
    setTag(Caption::Tag::None);
}

} // namespace kivobench
