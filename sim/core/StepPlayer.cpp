/*
 * Plays the program one instruction at a time as a script of sprite paths and effect steps. tick
 * drives it: it runs down delays, polls a sleeping chip, serves edit, pause and breakpoint stops
 * between instructions, and otherwise moves the sprite or calls instructionFlow for the next
 * script entry. newMove starts an instruction, handle turns its plan into a script, and endStep
 * marks it finished through m_instructionDone, which lets tick begin the next. runWhole goes round
 * the script and runs many instructions in one call when the run is non-visual.
 */
#include "sim/core/StepPlayer.h"

#include "lib/numbers/NumberText.h"
#include "lib/pic/MemorySizes.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "sim/core/DefinedMarks.h"
#include "sim/core/RegisterLabels.h"

namespace kivosim {

namespace {

using namespace stepcode;

// The delays count calls of tick, not milliseconds, so their real length follows the rate at which
// tick is called.
constexpr int kNopDelay = 30;
constexpr int kWatchdogBannerDelay = 50;
constexpr int kSkipDelayVisual = 40;
constexpr int kSkipDelayNonVisual = 5;
constexpr int kStoppedCodeWidth = 56;

const char* interruptText(int source)
{
    switch (source) {
    case 9:
        return "PORT B CHANGE INTERRUPT";
    case 18:
        return "RB0/INT INTERRUPT";
    case 36:
        return "RTCC OVERFLOW INTERRUPT";
    case 64:
        return "EEPROM WRITE INTERRUPT";
    default:
        return "";
    }
}

const char* skipText(int note)
{
    switch (note) {
    case 1:
        return "Bit tested = 0 - Skip next instruction.";
    case 2:
        return "Bit tested = 1 - Skip next instruction.";
    case 3:
        return "Result was zero - Skip next instruction.";
    default:
        return "Skip test = True - Execute forced NOP";
    }
}

} // namespace

// Both timer callbacks capture this, so the player has to stay at the address where it was built.
StepPlayer::StepPlayer(AnimationChip& chip, RunFlags& flags) : m_chip(chip), m_flags(flags)
{
    m_animation.setOnTick([this] { tick(); });
    m_calcTimer.setOnTick([this] { calculatorTick(); });
}

void StepPlayer::startUp()
{
    // Starting as if an instruction had just ended makes the first free tick pass the boundary
    // checks and then begin at the current PC.
    m_instructionDone = true;
    m_stepDone = false;
    m_delayTicks = 0;
    m_wigglePhase = 0;
    m_eepromReadPending = false;
    m_wdtBanner = false;
    m_display.clockPhase = 0;
    m_display.eedataReading = false;
    m_shown.releaseAll();
    m_motion.setVisual(m_flags.visual);
    showAddressedRegister();
    drawBackground();
}

void StepPlayer::stopped()
{
    m_calcTimer.setEnabled(false);
    m_animation.setEnabled(false);
    m_shown.releaseAll();
    m_display.calculator = CalculatorLook{};
    m_display.nightcap = false;
    m_instructionDone = false;
    // After a crash the code line keeps what it last showed; otherwise it goes back to the word at
    // address 0.
    if (!m_flags.crashMark) {
        m_display.code.text = stoppedCodeText();
    }
    m_display.code.textColour = PanelColour::Green;
    m_display.code.background = PanelColour::White;
    m_display.code.centred = false;
    m_display.indirectMarker = false;
    m_display.aluIns.clear();
    m_display.cycles = "0";
    m_display.statusLine = false;
    m_display.eedataReading = false;
    changed();
}

void StepPlayer::showFreshStart()
{
    // Both counters are carried over the reset of the display, so they go on counting up instead
    // of returning to values already used.
    const std::uint64_t serial = m_display.serial;
    const std::uint64_t backgroundSerial = m_display.backgroundSerial;
    m_display = AnimationDisplay{};
    m_display.serial = serial;
    m_display.backgroundSerial = backgroundSerial;
    m_display.code.text = stoppedCodeText();
    m_script = MicroStepScript{};
    m_stepIndex = 0;
    m_shown.releaseAll();
    showAddressedRegister();
    drawBackground();
    changed();
}

void StepPlayer::showAddressedRegister()
{
    // Row 0 means that no register has been addressed yet; the first general register stands in
    // for it, and the choice is kept for later calls.
    if (m_display.ramAddressRow == 0) {
        m_display.ramAddressRow = Row::FirstGeneral;
    }
    const int row = m_display.ramAddressRow;
    const RegisterFile& regs = m_chip.registers();
    m_display.ramAddress = m_chip.labels().name(row);
    m_display.ramData = {m_chip.labels().valueText(regs, row),
                         m_chip.marks().ValueDefined(regs, row) ? PanelColour::Black : PanelColour::Red};
    changed();
}

std::string StepPlayer::pcText(int pc)
{
    return FormatFour(DecToHex(std::to_string(pc)));
}

std::string StepPlayer::stoppedCodeText() const
{
    if (!m_chip.hasCode(0)) {
        return "Code space vacant.";
    }
    // The cut counts the six characters of the address prefix, so at most 50 characters of the
    // record remain.
    return ("0000  " + m_chip.recordText(0)).substr(0, kStoppedCodeWidth);
}

void StepPlayer::advanceClockPhase(int pixels)
{
    // The strip moves every tick; it is read as it stands and does not count as a change of the panels.
    m_display.clockPhase = (m_display.clockPhase + pixels) % 11;
}

void StepPlayer::drawBackground()
{
    ++m_display.backgroundSerial;
    changed();
}

void StepPlayer::tick()
{
    // The phase runs from 1 to 8 and round again: 0 gives 1, 7 gives 8 and 8 gives 1. It advances
    // ahead of the early returns below, so it keeps turning during delays and pauses.
    m_wigglePhase = m_wigglePhase % 8 + 1;
    if (m_flags.floatInputs) {
        m_chip.randomInputs();
    }
    advanceClockPhase(1);

    // A delay holds back everything below it, including the sleep and pause checks, and it runs
    // down even while paused. The work put off until its end is done on the tick that reaches 0;
    // the script goes on with the tick after that.
    if (m_delayTicks > 0) {
        if (--m_delayTicks == 0) {
            if (m_eepromReadPending) {
                finishEepromRead();
            }
            if (m_wdtBanner && m_hooks.watchdogReset) {
                m_hooks.watchdogReset();
            }
        }
        return;
    }
    // Sleep is tested before the pause, so a sleeping chip is still polled for a wake-up while the
    // run is paused.
    if (m_chip.asleep()) {
        processSleep();
        return;
    }
    if (m_flags.runState == RunState::Paused) {
        return;
    }
    // Requests are honoured here, between instructions, so that no instruction is left half
    // played. Each branch that returns early leaves m_instructionDone set, and the next tick comes
    // back to serve whatever request is left.
    if (m_instructionDone) {
        if (m_flags.editRequest) {
            m_flags.editRequest = false;
            // The timer is off before the hook runs, so it sends no ticks while the register is
            // being edited. Nothing in this method turns it on again.
            m_animation.setEnabled(false);
            if (m_hooks.openRegisterEdit) {
                m_hooks.openRegisterEdit();
            }
            return;
        }
        if (m_flags.pauseRequest) {
            pauseAtBoundary();
            return;
        }
        const int pc = m_chip.pc();
        // The first arrival at a breakpoint pauses and sets breakpointReported. When the run
        // resumes at the same PC, the flag lets that instruction through and is cleared here, so a
        // later arrival stops again.
        if (!m_chip.breakpointAt(pc) || m_flags.breakpointReported) {
            m_flags.breakpointReported = false;
            m_instructionDone = false;
            // A single step becomes a pause request: this instruction plays to its end, and the
            // next boundary pauses.
            if (m_flags.singleStep) {
                m_flags.singleStep = false;
                m_flags.pauseRequest = true;
            }
            newMove();
            return;
        }
        m_flags.caption = kCaptionBreakPoint;
        m_flags.runState = RunState::Paused;
        if (m_hooks.stopTimer2) {
            m_hooks.stopTimer2();
        }
        m_flags.breakpointReported = true;
        changed();
        if (m_hooks.showListWindow) {
            m_hooks.showListWindow();
        }
        return; // nothing moves while paused
    }
    // The last entry was an effect, so there is no path to finish and the script moves on at once.
    if (m_stepDone) {
        m_stepDone = false;
        instructionFlow();
    } else if (m_flags.visual) {
        // The order of the tests matters, because nextSegment changes the motion. At a target with
        // a segment left, it starts that segment and the sprite moves in the same tick; the script
        // goes on when the path has run out.
        if (m_motion.ended() || (m_motion.atTarget() && !m_motion.nextSegment())) {
            instructionFlow();
        } else {
            animateBus();
        }
    } else {
        // A path entry costs one tick here: startPath writes the route, and the next tick passes
        // on to the following entry.
        instructionFlow();
    }
}

// Runs up to maxSteps whole instructions and returns how many ran. A return of 0 without any
// change means that the state needs tick: an instruction is half played, a delay or sleep is on,
// or a request is waiting. breakpointReported is among these because tick is what lets the
// reported instruction pass and clears the flag.
std::uint64_t StepPlayer::runWhole(std::uint64_t maxSteps)
{
    if (m_flags.visual || m_flags.runState != RunState::Running || !m_instructionDone || m_delayTicks > 0 ||
        m_chip.asleep() || m_flags.editRequest || m_flags.pauseRequest || m_flags.singleStep ||
        m_flags.breakpointReported) {
        return 0;
    }
    // The floating inputs are drawn once for the whole batch, where tick draws them at each call.
    if (m_flags.floatInputs) {
        m_chip.randomInputs();
    }
    const WholeRun run = m_chip.runWhole(maxSteps);
    if (run.steps > 0 && m_chip.asleep()) {
        // SLEEP ran last, one word before the PC.
        showWord((m_chip.pc() + kProgramWords - 1) % kProgramWords);
        showSleep();
    } else if (run.steps > 0) {
        showWord(m_chip.pc());
    }
    if (run.steps > 0) {
        showAddressedRegister();
    }
    if (run.stackOverflow || run.stackUnderflow) {
        stopWithStackFault(run.stackOverflow ? "Stack Overflow." : "Stack Underflow.");
    } else if (run.crashAddress) {
        crash(*run.crashAddress);
    }
    return run.steps;
}

void StepPlayer::showWord(int address)
{
    // Red text marks code that runs inside the interrupt routine.
    m_display.code.textColour = m_chip.inInterruptRoutine() ? PanelColour::Red : PanelColour::Green;
    m_display.code.background = PanelColour::White;
    m_display.code.centred = false;
    m_display.pc = pcText(address);
    m_display.code.text = m_display.pc + "  " + m_chip.recordText(address);
    changed();
}

void StepPlayer::pauseAtBoundary()
{
    // The state is settled before the list window opens, since that window is modal: by then the
    // run is paused, Timer2 has been told to stop and the request is cleared, so it cannot be
    // served twice.
    m_flags.pauseRequest = false;
    m_flags.runState = RunState::Paused;
    if (m_hooks.stopTimer2) {
        m_hooks.stopTimer2();
    }
    m_flags.caption = kCaptionPaused;
    m_display.statusLine = false;
    changed();
    if (m_flags.listRequest) {
        m_flags.listRequest = false;
        if (m_hooks.showListWindow) {
            m_hooks.showListWindow();
        }
    }
}

void StepPlayer::animateBus()
{
    if (m_motion.move(m_flags.runState == RunState::Paused, m_wigglePhase)) {
        m_display.indirectMarker = false;
        changed();
    }
}

void StepPlayer::startPath(int code)
{
    // The visual switch is read again at each path, so a change of it reaches the sprite with the
    // next path and not in the middle of one.
    m_motion.setVisual(m_flags.visual);
    m_motion.startPath(code);
    if (m_flags.visual) {
        drawBackground();
    }
}

void StepPlayer::processSleep()
{
    if (m_chip.processSleep() != WakeSource::None) {
        m_display.nightcap = false;
        m_flags.caption = kCaptionRunning;
        changed();
    }
}

void StepPlayer::finishEepromRead()
{
    m_eepromReadPending = false;
    // EEDATA was held back by holdDeliveredRows since the instruction began; from here the panels
    // show the live register, which the chip fills in the next call.
    m_shown.release(Row::EEDATA);
    m_chip.finishEepromRead();
    // Bit 0 of EECON1 is the PIC's read bit, which falls when the read completes. The plan's copy
    // of the result has to follow, or it would still carry the bit as set.
    m_plan.resultValue &= ~1;
    m_display.eedataReading = false;
    m_display.ramData.text = m_chip.labels().valueText(m_chip.registers(), Row::EECON1);
    changed();
}

void StepPlayer::newMove()
{
    // A watchdog reset takes the place of the instruction. The banner stands for
    // kWatchdogBannerDelay ticks, and the watchdogReset hook is called on the last of them, from
    // tick.
    if (m_chip.takeWatchdogReset()) {
        m_display.code = {"        WDT RESET", PanelColour::Black, PanelColour::Yellow, false};
        m_delayTicks = kWatchdogBannerDelay;
        m_wdtBanner = true;
        if (m_hooks.stopTimer2) {
            m_hooks.stopTimer2();
        }
        changed();
        return;
    }
    if (!m_flags.visual) {
        m_display.statusLine = false;
    }
    const int pc = m_chip.pc();
    m_display.code.textColour = m_chip.inInterruptRoutine() ? PanelColour::Red : PanelColour::Green;
    m_display.code.background = PanelColour::White;
    m_display.code.centred = false;
    m_display.pc = pcText(pc);
    m_display.code.text = m_display.pc + "  " + m_chip.recordText(pc);
    // PCL holds the low byte of the PC while the instruction runs.
    m_chip.registers().setValue(Row::PCL, static_cast<std::uint8_t>(pc & 0xFF));
    // The copy is taken after PCL is set and before the chip begins the instruction or enters an
    // interrupt, so a held PCL row shows this instruction's address and the other rows their
    // values from before it.
    if (m_flags.visual) {
        m_shown.takeBefore(m_chip.registers(), m_chip.marks());
    }
    changed();

    // A pending interrupt is entered instead of the instruction at this PC, which is not begun in
    // this call.
    if (const std::optional<int> source = m_chip.interruptAtStart()) {
        enterInterrupt(*source);
        return;
    }
    m_stepIndex = 0;
    m_display.cycles = "1";
    m_aluShow = false;
    m_display.calculator.z.clear();
    m_display.calculator.dc.clear();
    m_display.calculator.c.clear();
    handle(m_chip.beginInstruction());
}

void StepPlayer::enterInterrupt(int source)
{
    m_plan = m_chip.enterInterrupt(source);
    m_stepIndex = 0;
    m_display.aluIns.clear();
    m_display.code = {interruptText(source), PanelColour::White, PanelColour::Red, true};
    changed();
    if (m_plan.stackOverflow) {
        stopWithStackFault("Stack Overflow.");
        return;
    }
    if (m_plan.crashAddress) {
        crash(*m_plan.crashAddress);
        return;
    }
    m_display.cycles = "2";
    // The entry into the interrupt is played like an instruction: first the path to the call
    // arrow, then push, show the PC, and end. kShowPc delivers the PCL row, so holdDeliveredRows
    // keeps the old PCL on the panel until that step.
    m_script = MicroStepScript{};
    m_script.firstPath = kToCallArrow;
    for (int code : {kPush, kShowPc, kEnd}) {
        m_script.append(code);
    }
    holdDeliveredRows();
    startPath(m_script.firstPath);
}

void StepPlayer::stopWithStackFault(const char* message)
{
    // The run is stopped before the message appears, so that it does not go on behind the open
    // box.
    if (m_hooks.stopAll) {
        m_hooks.stopAll();
    }
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(message, platform::MessageType::Error);
}

void StepPlayer::handle(const InstructionPlan& plan)
{
    m_plan = plan;
    const KindScript& entry = kindScript(plan.kind);
    // A kind without its own text leaves the panel's earlier text standing.
    if (entry.aluIns) {
        m_display.aluIns = entry.aluIns;
    }
    if (entry.funcPan) {
        m_display.calculator.function = entry.funcPan;
    }
    m_aluShow = entry.aluShow;
    // Faults are dealt with before a script is built, so a failed instruction plays none of its
    // own steps.
    if (plan.stackOverflow || plan.stackUnderflow) {
        stopWithStackFault(plan.stackOverflow ? "Stack Overflow." : "Stack Underflow.");
        return;
    }
    if (plan.crashAddress) {
        crash(*plan.crashAddress);
        return;
    }
    m_display.cycles = plan.cycleText;
    if (plan.indirect && m_flags.visual) {
        m_display.indirectMarker = true;
    }
    if (plan.unimplementedOperand) {
        m_display.code.textColour = PanelColour::White;
        m_display.code.background = PanelColour::Blue;
    }
    m_script = buildScript({plan.kind, plan.operandRow, plan.indirect, plan.toFile});
    m_stepIndex = 0;
    holdDeliveredRows();
    changed();
    // A NOP has no path to walk. With m_stepDone set, the tick after the 30 delay ticks goes
    // straight to the next script entry.
    if (plan.kind == kindcode::kNop) {
        m_delayTicks = kNopDelay;
        m_stepDone = true;
        return;
    }
    // The first entry is played at once and the wait follows it. The delay is set after the call,
    // so it replaces one that the step itself may have set.
    if (entry.delayAfterFirst > 0) {
        instructionFlow();
        m_delayTicks = entry.delayAfterFirst;
        return;
    }
    if (m_script.firstPath >= 0) {
        startPath(m_script.firstPath);
    }
}

void StepPlayer::holdDeliveredRows()
{
    // Rows held for the previous instruction are let go first, or one whose delivery step was
    // never reached would stay frozen.
    m_shown.releaseAll();
    if (!m_flags.visual) {
        return; // non-visual running shows whole batches
    }
    // Script positions count from 1, in step with m_stepIndex, which holds the number of entries
    // already taken.
    for (int position = 1; position <= m_script.count; ++position) {
        const int code = m_script.at(position);
        m_shown.hold(ShownRegisters::rowDeliveredBy(code, resultRow()));
        if (code == kEecon1) {
            m_shown.hold(Row::EEDATA); // an EEPROM read fills EEDATA when it completes
        }
    }
}

void StepPlayer::registerRenamed(int row, const std::string& name)
{
    const int shown = m_display.ramAddressRow;
    // The panel may show the register under its other bank's row, so a rename of either twin
    // updates the name. The value shown is not touched.
    if (shown != 0 &&
        (shown == row || (RegisterFile::TestForDuplication(row) && shown == RegisterFile::twinRow(row)))) {
        m_display.ramAddress = name;
        changed();
    }
}

void StepPlayer::crash(int address)
{
    m_display.aluIns.clear();
    m_flags.caption = "ERROR: No code at Target Address - " + DecToHex(std::to_string(address)) + "h";
    // The mark is set before any stop, because stopped() reads it to decide whether the code line
    // is kept.
    m_flags.crashMark = true;
    m_shown.releaseAll();
    m_script = crashScript();
    m_stepIndex = 0;
    changed();
    // The sound is a local function because the two modes need it at different moments: visual
    // running plays it before the first step of the crash script, non-visual running after the run
    // has been stopped.
    const auto sound = [this] {
        if (m_flags.soundOn) {
            platform::playWave("crash.wav");
            if (m_flags.visual && m_hooks.crashSoundPlaying) {
                m_hooks.crashSoundPlaying();
            }
        } else {
            platform::messageBeep(platform::BeepKind::Warning);
        }
    };
    if (m_flags.visual) {
        sound();
        instructionFlow();
        return;
    }
    if (m_hooks.stopAll) {
        m_hooks.stopAll();
    }
    sound();
}

void StepPlayer::instructionFlow()
{
    if (m_stepIndex >= m_script.count) {
        return; // past the end step: a crashed run stands still
    }
    // The index moves on before the read: with a count of 3, three calls read positions 1, 2 and
    // 3, and a fourth returns above.
    const int code = m_script.at(++m_stepIndex);
    // The value of a code tells its sort: up to kLastPath it is a path for the sprite, from there
    // to kOuch an effect, and anything higher is ignored without setting m_stepDone.
    if (code <= kLastPath) {
        startPath(code);
        return;
    }
    if (code > kOuch) {
        return;
    }
    m_stepDone = true;
    // The row is released before the effect runs, so whatever is then read through m_shown is the
    // delivered value.
    m_shown.release(ShownRegisters::rowDeliveredBy(code, resultRow()));
    effect(code);
    changed();
}

void StepPlayer::endStep()
{
    m_shown.releaseAll(); // the flags, timer 0 and the PC land now
    const InstructionEnd end = m_chip.endInstruction();
    if (end.flagsWritten) {
        m_display.statusLine = true;
    }
    // Both this return and the crash below leave m_instructionDone unset, so tick does not start
    // another instruction from here.
    if (end.tutorialStopped) {
        return;
    }
    if (end.crashAddress) {
        crash(*end.crashAddress);
        return;
    }
    // The skipped instruction appears as a message and an extra cycle. m_instructionDone is still
    // set below, but the delay is tested first in tick, so the message stays for its 40 or 5 ticks
    // before the next instruction begins.
    if (end.skipped) {
        m_display.code.textColour = PanelColour::Black;
        m_display.code.text = skipText(m_skipNote);
        m_delayTicks = m_flags.visual ? kSkipDelayVisual : kSkipDelayNonVisual;
        m_display.cycles = "+1";
        m_display.aluIns = "-";
        drawBackground();
    }
    m_instructionDone = true;
    m_plan.cycleText = "1";
    changed();
}

} // namespace kivosim
