#include "BenchEngine.h"

#include "bench/core/NumberText.h"
#include "bench/core/SquareWaveModel.h"
#include "bench/core/StepperModel.h"
#include "bench/core/WatchList.h"
#include "lib/listfile/ProgramLoad.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "platform/core/Random.h"

namespace kivobench {
namespace {

namespace Row = kivosim::Row;

bool isJumpOrReturn(kivosim::InstructionKind kind)
{
    using K = kivosim::InstructionKind;
    return kind == K::GOTO || kind == K::CALL || kind == K::RETURN || kind == K::RETLW || kind == K::RETFIE;
}

} // namespace

BenchEngine::BenchEngine()
{
    kivosim::RegisterFile& regs = m_chip.registers();
    // Outputs follow their latch at once; inputs keep what the circuit put on them.
    regs.setPortAModule([&regs](std::uint8_t) {
        const std::uint8_t tris = regs.TrisAShadow & 0x1F;
        const std::uint8_t latch = regs.value(Row::PORTA) & 0x1F;
        std::uint8_t pins = static_cast<std::uint8_t>((latch & ~tris) | (regs.PortAPins & tris));
        if (!(tris & 0x10) && (latch & 0x10)) {
            pins = static_cast<std::uint8_t>((pins & ~0x10) | (regs.PortAPins & 0x10)); // RA4 open drain off
        }
        return static_cast<std::uint8_t>(pins & 0x1F);
    });
    regs.setPortBModule([&regs](std::uint8_t latch, std::uint8_t tris) {
        return static_cast<std::uint8_t>((latch & ~tris) | (regs.PortBPins & tris));
    });
}

BenchEngine::PortRegisters BenchEngine::portRegisters() const
{
    const kivosim::RegisterFile& regs = m_chip.registers();
    return {regs.value(Row::PORTA), regs.value(Row::PORTB), regs.TrisAShadow, regs.TrisBShadow,
            regs.value(Row::OPTION)};
}

void BenchEngine::copyPortsToBoard()
{
    const PortRegisters now = portRegisters();
    ProcessorPorts& ports = m_board.ports;
    ports.TrisChanged = ports.TRISA != (now.trisa & 0x1F) || ports.TRISB != now.trisb;
    ports.PORTA = now.porta & 0x1F;
    ports.PORTB = now.portb;
    ports.TRISA = now.trisa & 0x1F;
    ports.TRISB = now.trisb;
    ports.OPTION = now.option;
    ports.PortAPins = m_chip.registers().PortAPins;
    ports.PortBPins = m_chip.registers().PortBPins;
}

void BenchEngine::programChanged()
{
    kivosim::loadProgram(m_chip, m_program);
}

void BenchEngine::powerOn(bool initialiseEeprom, bool watchdogEnabled)
{
    const auto kept = m_chip.eeprom();
    m_chip.InitialiseAll();
    if (!initialiseEeprom) {
        m_chip.eeprom() = kept;
    }
    m_chip.SetStartUpVariables();
    m_chip.registers().setRandomPins();
    m_chip.registers().PortAControl();
    m_chip.registers().PortBControl();
    m_chip.NewStartUp();
    m_chip.setTimersDone(true);
    m_chip.setWatchdogEnabled(watchdogEnabled);
    m_nextTick = m_chip.cycles() + kivosim::kCyclesPerSlowTick; // the core's cycles go on from the last run
    m_stopPending = false;
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
}

bool BenchEngine::stopWith(const std::string& text)
{
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(text, platform::MessageType::Error);
    return false;
}

bool BenchEngine::CircuitAnalysis()
{
    if (m_board.circuit.WireCount() == 0) {
        return true;
    }
    const int code = m_solver.AnalyzeCircuit();
    if (code == Stable) {
        return true;
    }
    if (solverCodeSounds(code)) {
        platform::playWave("zap2.wav");
    }
    platform::showMessage(solverMessage(code), platform::MessageType::Error);
    return false;
}

BenchEngine::Step BenchEngine::step(bool sweepAnalyser)
{
    if (m_stopPending) {
        m_stopPending = false;
        return Step::Stopped;
    }
    const std::uint64_t cyclesBefore = m_chip.cycles();
    const PortRegisters before = portRegisters();
    const std::uint8_t pinsA = m_chip.registers().PortAPins;
    const std::uint8_t pinsB = m_chip.registers().PortBPins;
    const int pc = m_chip.pc();
    const bool lastWord = pc == kivosim::kProgramWords - 1 && !isJumpOrReturn(m_program[pc].kind);
    const kivosim::Pic16F84::Result result = m_chip.step();
    switch (result) {
    case kivosim::Pic16F84::Result::Ok:
    case kivosim::Pic16F84::Result::Interrupt:
        break;
    case kivosim::Pic16F84::Result::Asleep:
        return Step::Asleep;
    case kivosim::Pic16F84::Result::WatchdogReset:
        m_chip.reset(kivosim::ResetKind::Watchdog);
        break;
    case kivosim::Pic16F84::Result::Crash:
        stopWith(m_chip.crashAddress() >= kivosim::kProgramWords
                     ? "ROM Address Overflow."
                     : "Code location " + DecToHex(m_chip.crashAddress()) + "h is invalid.");
        return Step::Stopped;
    case kivosim::Pic16F84::Result::StackOverflow:
        stopWith("Stack Overflow.");
        return Step::Stopped;
    case kivosim::Pic16F84::Result::StackUnderflow:
        // The PC already stands past the return that found the stack empty.
        stopWith("Stack Underflow from code line:  " + std::to_string(pc + 1));
        return Step::Stopped;
    }
    // The program ran off the last word: the chip would wrap to 0000h, KivoBench stops.
    if (lastWord && result == kivosim::Pic16F84::Result::Ok && m_chip.pc() < pc) {
        stopWith("ROM Address Overflow.");
        return Step::Stopped;
    }
    while (m_chip.cycles() >= m_nextTick) {
        m_chip.Timer2Tick();
        m_nextTick += kivosim::kCyclesPerSlowTick;
    }
    const std::uint64_t cycles = m_chip.cycles() - cyclesBefore;
    bool circuitChanged = false;
    if (!runPartCycles(cycles, circuitChanged)) {
        return Step::Stopped;
    }
    if (mirroring()) {
        // The pins are the board's: only its replies change them.
        m_chip.registers().PortAPins = pinsA;
        m_chip.registers().PortBPins = pinsB;
        mirrorPorts(before);
    }
    if (m_board.partSlots.ProcessorSlot < 0) {
        if (circuitChanged && !CircuitAnalysis()) {
            return Step::Stopped;
        }
    } else {
        if (circuitChanged || !(portRegisters() == before)) {
            copyPortsToBoard();
            if (!CircuitAnalysis()) {
                return Step::Stopped;
            }
        }
        m_board.ports.TrisChanged = false;
        readInputPins();
    }
    if (sweepAnalyser) {
        // After the circuit step, so the trace shows what this instruction did.
        sweepLogicAnalyser(cycles);
    }
    return Step::Ran;
}

void BenchEngine::sweepLogicAnalyser(std::uint64_t cycles)
{
    const int slot = m_board.partSlots.AnalyzerSlot;
    if (slot < 0) {
        return;
    }
    for (std::uint64_t cycle = 0; cycle < cycles; ++cycle) {
        m_board.models.analyser.DrawLogicAnalyzerWaveForm(m_solver, slotPart(slot), m_board.options);
    }
}

void BenchEngine::mirrorPorts(const PortRegisters& before)
{
    using Register = PortMirror::Register;
    PortMirror& link = *m_portInterface;
    link.NewMove();
    const PortRegisters now = portRegisters();
    // A write goes to the board even when it stored the value already held; a change with no write (a reset)
    // goes too.
    const std::uint8_t written = m_chip.registers().portWrites();
    if ((written & kivosim::PortWrite::PORTA) || now.porta != before.porta) {
        link.recordWrite(Register::PortA, now.porta);
    }
    if ((written & kivosim::PortWrite::PORTB) || now.portb != before.portb) {
        link.recordWrite(Register::PortB, now.portb);
    }
    if ((written & kivosim::PortWrite::TRISA) || now.trisa != before.trisa) {
        link.recordWrite(Register::TrisA, now.trisa);
    }
    if ((written & kivosim::PortWrite::TRISB) || now.trisb != before.trisb) {
        link.recordWrite(Register::TrisB, now.trisb);
    }
    if (written & kivosim::PortWrite::OPTION) {
        link.recordOptionWrite(now.option);
    } else {
        link.recordOption(before.option, now.option);
    }
    // A board with wires besides the interface is solved instead, and then no command goes out.
    if (now == before || m_board.circuit.WireCount() == 0) {
        link.endOfCycle();
    }
}

void BenchEngine::boardPins(std::uint8_t portAPins, std::uint8_t portBPins)
{
    m_chip.registers().PortAPins = portAPins;
    m_chip.registers().PortBPins = portBPins;
}

void BenchEngine::runStopped()
{
    m_board.lcd.stopBlinkTimer();
    m_board.models.async.runStopped();
    if (m_portInterface) {
        m_portInterface->StopAll();
    }
}

void BenchEngine::readInputPins()
{
    m_board.ports.PortAPins = m_chip.registers().PortAPins;
    m_board.ports.PortBPins = m_chip.registers().PortBPins;
    if (m_solver.SetPICInputLatchData()) {
        m_chip.registers().PortAPins = m_board.ports.PortAPins;
        m_chip.registers().PortBPins = m_board.ports.PortBPins;
    }
}

bool BenchEngine::solveNow()
{
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
    if (!CircuitAnalysis()) {
        return false;
    }
    readInputPins();
    return true;
}

bool BenchEngine::wait()
{
    if (m_chip.ProcessSleepCommand()) {
        return true;
    }
    m_chip.Timer2Tick();
    bool circuitChanged = false;
    if (!runPartCycles(kivosim::kCyclesPerSlowTick, circuitChanged) || (circuitChanged && !solveNow())) {
        m_stopPending = true;
        return true;
    }
    return m_chip.ProcessSleepCommand();
}

bool BenchEngine::runPartCycles(std::uint64_t cycles, bool& circuitChanged)
{
    const PartSlots& slots = m_board.partSlots;
    PartModels& models = m_board.models;
    const BenchOptions& options = m_board.options;
    if (slots.MazeSlot < 0 && slots.ConverterSlot < 0 && slots.SerialEepromSlot < 0 && slots.StepperSlot < 0 &&
        slots.AsyncSlot < 0 && slots.SquareWaveSlot < 0) {
        return true;
    }
    for (std::uint64_t cycle = 0; cycle < cycles; ++cycle) {
        if (slots.MazeSlot >= 0 && models.maze.countDown(slotPart(slots.MazeSlot))) {
            circuitChanged = true;
        }
        if (slots.ConverterSlot >= 0) {
            models.converter.countDown(slotPart(slots.ConverterSlot));
        }
        if (slots.SerialEepromSlot >= 0 && models.serialEeprom.countDown(m_solver, slotPart(slots.SerialEepromSlot)) ==
                                               SerialEepromModel::TimerEnd::Short) {
            platform::playWave("zap2.wav");
            platform::showMessage(solverMessage(ModelShort), platform::MessageType::Error);
            return false;
        }
        if (slots.StepperSlot >= 0) {
            StepperModel::countDown(slotPart(slots.StepperSlot));
        }
        if (slots.AsyncSlot >= 0 && models.async.countDown(slotPart(slots.AsyncSlot))) {
            circuitChanged = true;
        }
        if (slots.SquareWaveSlot >= 0) {
            TComponentData& generator = slotPart(slots.SquareWaveSlot);
            if (SquareWaveModel::gateOpen(m_solver, generator, options.gate) &&
                SquareWaveModel::UpdateSignalGenerator(generator, options)) {
                circuitChanged = true;
            }
        }
    }
    return true;
}

void BenchEngine::SetMazeDogAndBone()
{
    const int slot = m_board.partSlots.MazeSlot;
    if (slot < 0) {
        return;
    }
    platform::Random& random = platform::Random::program();
    random.seedFromClock();
    m_board.models.maze.SetMazeDogAndBone(slotPart(slot), random.below(MazeGame::kLayouts));
}

bool BenchEngine::sendOnTerminal(const std::string& text)
{
    const int slot = m_board.partSlots.AsyncSlot;
    if (slot < 0 || text.empty() || m_board.models.async.sending()) {
        return true;
    }
    if (!m_board.models.async.startSending(m_solver, slotPart(slot), text, m_board.options)) {
        platform::showMessage(solverMessage(ModelShort), platform::MessageType::Error);
        return false;
    }
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
    if (m_board.circuit.WireCount() != 0 && m_solver.AnalyzeCircuit() == ModelShort) {
        platform::showMessage(solverMessage(ModelShort), platform::MessageType::Error);
        return false;
    }
    return true;
}

bool BenchEngine::initialiseCircuit()
{
    kivosim::RegisterFile& regs = m_chip.registers();
    regs.setValue(Row::TRISA, 0x1F);
    regs.setValue(Row::TRISB, 0xFF);
    regs.TrisAShadow = 0x1F;
    regs.TrisBShadow = 0xFF;
    if (!m_netlist.SetUpSchematicData()) {
        return false;
    }
    if (m_board.circuit.WireCount() == 0) {
        return true;
    }
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
    m_board.initialisingCircuit = true;
    const int code = m_solver.AnalyzeCircuit();
    m_board.initialisingCircuit = false;
    if (code != Stable) {
        // A model's short is told first and heard after; the others are heard first.
        if (solverCodeSounds(code) && code != ModelShort) {
            platform::playWave("zap2.wav");
        }
        platform::showMessage(solverMessage(code), platform::MessageType::Error);
        if (code == ModelShort) {
            platform::playWave("zap2.wav");
        }
        return false;
    }
    readInputPins();
    return true;
}

int BenchEngine::cellValue(int cell) const
{
    const kivosim::RegisterFile& regs = m_chip.registers();
    if (cell == kPortAPinsCell) {
        return regs.PortAPins;
    }
    if (cell == kPortBPinsCell) {
        return regs.PortBPins;
    }
    return regs.value(Row::ofAddress(cell));
}

} // namespace kivobench
