#include "BenchEngine.h"

#include "bench/core/NumberText.h"
#include "bench/core/SquareWaveModel.h"
#include "bench/core/StepperModel.h"
#include "bench/core/WatchList.h"
#include "lib/listfile/ProgramLoad.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace kivobench {
namespace {

namespace Row = kivosim::Row;

constexpr std::uint64_t kNoPartEvent = ~std::uint64_t{0};

} // namespace

BenchEngine::BenchEngine()
{
    m_chip.setEndAtLastWord(true);
    // The EEPROM write time and the watchdog run on the chip's cycles; the sleep wait ticks them itself.
    m_chip.setSlowClockOnCycles(true);
    // Outputs follow their latch at once; inputs keep what the circuit put on them.
    m_chip.registers().setInputsHeld(true);
}

BenchEngine::PortRegisters BenchEngine::portRegisters() const
{
    const kivosim::RegisterFile& regs = m_chip.registers();
    return {regs.value(Row::PORTA), regs.value(Row::PORTB), regs.TrisAShadow, regs.TrisBShadow,
            regs.value(Row::OPTION)};
}

void BenchEngine::copyPortsToBoard()
{
    copyPortsToBoard(portRegisters());
}

void BenchEngine::copyPortsToBoard(const PortRegisters& now)
{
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
    // Cycles count from the power-on, and the slow clock's ticks with them.
    m_chip.restartCycleCount();
    m_instructions = 0;
    m_pinsToRead = true; // the circuit's set-up solves the board: the first instruction's end reads the pins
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
    return m_board.circuit.WireCount() == 0 || solved(m_solver.AnalyzeCircuit());
}

bool BenchEngine::solved(SolverCode code)
{
    if (code == SolverCode::Stable) {
        return true;
    }
    if (solverCodeSounds(code)) {
        platform::playWave("zap2.wav");
    }
    platform::showMessage(solverMessage(code), platform::MessageType::Error);
    return false;
}

bool BenchEngine::solveAndReadInputs()
{
    bool inputsChanged = false;
    if (!solved(m_solver.settleAndReadInputs(inputsChanged))) {
        return false;
    }
    if (inputsChanged) {
        takeInputPins();
    }
    return true;
}

std::optional<BenchEngine::Step> BenchEngine::takeResult(kivosim::Pic16F84::Result result)
{
    switch (result) {
    case kivosim::Pic16F84::Result::Ok:
    case kivosim::Pic16F84::Result::Interrupt:
        return std::nullopt;
    case kivosim::Pic16F84::Result::Asleep:
        return Step::Asleep;
    case kivosim::Pic16F84::Result::WatchdogReset:
        m_chip.reset(kivosim::ResetKind::Watchdog);
        return std::nullopt;
    case kivosim::Pic16F84::Result::Crash:
        // Past the last word, by running on or by any jump, is the same overflow.
        stopWith(m_chip.crashAddress() >= kivosim::kProgramWords
                     ? "ROM Address Overflow."
                     : "Code location " + DecToHex(m_chip.crashAddress()) + "h is invalid.");
        return Step::Stopped;
    case kivosim::Pic16F84::Result::StackOverflow:
        stopWith("Stack Overflow.");
        return Step::Stopped;
    case kivosim::Pic16F84::Result::StackUnderflow:
        // The PC stands at the return that found the stack empty; its code line is one past its address.
        stopWith("Stack Underflow from code line:  " + std::to_string(m_chip.pc() + 1));
        return Step::Stopped;
    }
    return std::nullopt;
}

bool BenchEngine::followInstructions(std::uint64_t cycles, const PartTimers& timers, const PortRegisters& before,
                                     std::uint8_t pinsA, std::uint8_t pinsB)
{
    bool circuitChanged = false;
    if (!runPartCycles(cycles, timers, circuitChanged)) {
        return false;
    }
    if (mirroring()) {
        // The pins are the board's: only its replies change them.
        m_chip.registers().PortAPins = pinsA;
        m_chip.registers().PortBPins = pinsB;
        mirrorPorts(before);
    }
    return followPorts(before, circuitChanged);
}

bool BenchEngine::followPorts(const PortRegisters& before, bool circuitChanged)
{
    if (m_board.partSlots.ProcessorSlot < 0) {
        m_pinsToRead = false;
        return !circuitChanged || CircuitAnalysis();
    }
    // The input pins follow the nodes, which change only when the board is solved.
    if (const PortRegisters now = portRegisters(); circuitChanged || !(now == before)) {
        copyPortsToBoard(now);
        if (!solveAndReadInputs()) {
            return false;
        }
    } else if (m_pinsToRead) {
        readInputPins();
    }
    m_pinsToRead = false;
    return true;
}

BenchEngine::Step BenchEngine::step(bool sweepAnalyser)
{
    if (m_stopPending) {
        m_stopPending = false;
        return Step::Stopped;
    }
    const std::uint64_t cyclesBefore = m_chip.cycles();
    const PartTimers timers = partTimers();
    const PortRegisters before = portRegisters();
    const std::uint8_t pinsA = m_chip.registers().PortAPins;
    const std::uint8_t pinsB = m_chip.registers().PortBPins;
    const kivosim::Pic16F84::Result result = m_chip.step();
    m_instructions += result == kivosim::Pic16F84::Result::Ok;
    if (const std::optional<Step> stop = takeResult(result)) {
        return *stop;
    }
    const std::uint64_t cycles = m_chip.cycles() - cyclesBefore;
    if (!followInstructions(cycles, timers, before, pinsA, pinsB)) {
        return Step::Stopped;
    }
    if (sweepAnalyser) {
        // After the circuit step, so the trace shows what this instruction did.
        sweepLogicAnalyser(cycles);
    }
    return Step::Ran;
}

bool BenchEngine::stepsOneByOne(bool sweepAnalyser) const
{
    return mirroring() || (sweepAnalyser && m_board.partSlots.AnalyzerSlot >= 0);
}

BenchEngine::Step BenchEngine::run(std::uint64_t untilCycle, bool sweepAnalyser, bool endAtJumpToSelf)
{
    // With the processor on the board the circuit follows every port write: inside the batch when it can
    // (followPortWrite), else the batch ends after it.
    const bool processorOnBoard = m_board.partSlots.ProcessorSlot >= 0;
    m_chip.setStopAfterWatchedWrite(processorOnBoard);
    // The parts on the board, the port interface among them, change only at its set-up, outside a run.
    const bool timed = hasTimedParts();
    const bool oneByOne = stepsOneByOne(sweepAnalyser);
    // The part models' timers count between two writes, so with timed parts every write ends the batch.
    m_chip.setPortWriteFollower(processorOnBoard && !timed ? this : nullptr);
    while (m_chip.cycles() < untilCycle && !(endAtJumpToSelf && m_chip.atJumpToSelf())) {
        // The core's batches end before a GOTO to itself: that word runs as a single step.
        if (oneByOne || m_chip.atJumpToSelf() || m_stopPending || m_pinsToRead) {
            const Step step = this->step(sweepAnalyser);
            if (step != Step::Ran) {
                return step;
            }
            continue;
        }
        const std::uint64_t start = m_chip.cycles();
        m_followed = portRegisters();
        m_followedInBatch = false;
        // The batch also ends with the instruction in which a part's timer runs out.
        const PartTimers timers = timed ? partTimers() : PartTimers{false, kNoPartEvent};
        const std::uint64_t quiet = timers.quietCycles;
        const std::uint64_t limit = quiet < untilCycle - start ? start + quiet + 1 : untilCycle;
        const kivosim::Pic16F84::Result result = m_chip.run(m_instructions, ~std::uint64_t{0}, limit);
        if (m_inputsFollowed) {
            m_inputsFollowed = false;
            takeInputPins();
        }
        std::optional<Step> stop;
        if (result != kivosim::Pic16F84::Result::Ok) {
            stop = takeResult(result);
            if (stop == Step::Stopped) {
                return Step::Stopped;
            }
        }
        // No mirroring here: the board's port interface runs word by word.
        bool circuitChanged = false;
        if ((timed && !runPartCycles(m_chip.cycles() - start, timers, circuitChanged)) ||
            !followPorts(m_followed, circuitChanged)) {
            return Step::Stopped;
        }
        if (stop == Step::Asleep) {
            return Step::Asleep;
        }
    }
    return Step::Ran;
}

bool BenchEngine::followPortWrite()
{
    // As followPorts after a batch that ended with this write.
    const PortRegisters now = portRegisters();
    if (now == m_followed) {
        return true;
    }
    const ProcessorPorts before = m_board.ports;
    copyPortsToBoard(now);
    const std::optional<bool> inputsChanged = m_solver.recallSettleAndReadInputs(m_followedInBatch);
    if (!inputsChanged) {
        m_board.ports = before; // the batch ends, and the run solves the board
        return false;
    }
    m_followed = now;
    m_followedInBatch = true;
    // New levels on the pins: the chip looks at them outside its quick loop.
    m_inputsFollowed = *inputsChanged;
    return !m_inputsFollowed;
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
        takeInputPins();
    }
}

void BenchEngine::takeInputPins()
{
    m_chip.registers().PortAPins = m_board.ports.PortAPins;
    m_chip.registers().PortBPins = m_board.ports.PortBPins;
}

bool BenchEngine::solveNow()
{
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
    return solveAndReadInputs();
}

bool BenchEngine::wait()
{
    if (m_chip.ProcessSleepCommand()) {
        return true;
    }
    m_chip.Timer2Tick();
    bool circuitChanged = false;
    if (!runPartCycles(kivosim::kCyclesPerSlowTick, partTimers(), circuitChanged) || (circuitChanged && !solveNow())) {
        m_stopPending = true;
        return true;
    }
    return m_chip.ProcessSleepCommand();
}

bool BenchEngine::hasTimedParts() const
{
    const PartSlots& slots = m_board.partSlots;
    return slots.MazeSlot >= 0 || slots.ConverterSlot >= 0 || slots.SerialEepromSlot >= 0 || slots.StepperSlot >= 0 ||
           slots.AsyncSlot >= 0 || slots.SquareWaveSlot >= 0;
}

BenchEngine::PartTimers BenchEngine::partTimers()
{
    if (!hasTimedParts()) {
        return {false, kNoPartEvent};
    }
    const bool generator = generatorRuns();
    return {generator, quietPartCycles(generator)};
}

bool BenchEngine::generatorRuns()
{
    const int slot = m_board.partSlots.SquareWaveSlot;
    return slot >= 0 && SquareWaveModel::gateOpen(m_solver, slotPart(slot), m_board.options.gate);
}

std::uint64_t BenchEngine::quietPartCycles(bool generatorRuns)
{
    const PartSlots& slots = m_board.partSlots;
    PartModels& models = m_board.models;
    std::uint64_t quiet = kNoPartEvent;
    const auto until = [&quiet](int cyclesToEvent) {
        if (cyclesToEvent > 0) {
            quiet = std::min(quiet, static_cast<std::uint64_t>(cyclesToEvent - 1));
        }
    };
    if (slots.MazeSlot >= 0) {
        until(models.maze.cyclesToEvent());
    }
    if (slots.ConverterSlot >= 0) {
        until(models.converter.cyclesToEvent());
    }
    if (slots.SerialEepromSlot >= 0) {
        until(models.serialEeprom.cyclesToEvent());
    }
    if (slots.StepperSlot >= 0) {
        until(StepperModel::cyclesToEvent(slotPart(slots.StepperSlot)));
    }
    if (slots.AsyncSlot >= 0) {
        until(models.async.cyclesToEvent(slotPart(slots.AsyncSlot)));
    }
    if (generatorRuns) {
        until(SquareWaveModel::cyclesToEvent(slotPart(slots.SquareWaveSlot)));
    }
    return quiet;
}

void BenchEngine::passQuietCycles(std::uint64_t cycles, bool generatorRuns)
{
    const PartSlots& slots = m_board.partSlots;
    PartModels& models = m_board.models;
    const int count = static_cast<int>(cycles);
    if (slots.MazeSlot >= 0 && models.maze.cyclesToEvent() > 0) {
        models.maze.passCycles(count);
    }
    if (slots.ConverterSlot >= 0 && models.converter.cyclesToEvent() > 0) {
        models.converter.passCycles(count);
    }
    if (slots.SerialEepromSlot >= 0 && models.serialEeprom.cyclesToEvent() > 0) {
        models.serialEeprom.passCycles(count);
    }
    if (slots.StepperSlot >= 0 && StepperModel::cyclesToEvent(slotPart(slots.StepperSlot)) > 0) {
        StepperModel::passCycles(slotPart(slots.StepperSlot), count);
    }
    if (slots.AsyncSlot >= 0) {
        models.async.passCycles(slotPart(slots.AsyncSlot), count);
    }
    if (generatorRuns) {
        SquareWaveModel::passCycles(slotPart(slots.SquareWaveSlot), count);
    }
}

bool BenchEngine::runPartCycles(std::uint64_t cycles, const PartTimers& timers, bool& circuitChanged)
{
    if (!hasTimedParts()) {
        return true;
    }
    const PartSlots& slots = m_board.partSlots;
    PartModels& models = m_board.models;
    const bool generator = timers.generatorRuns;
    // Up to the first timer that runs out every model only counts; from there on cycle by cycle.
    const std::uint64_t quiet = std::min(cycles, timers.quietCycles);
    passQuietCycles(quiet, generator);
    for (std::uint64_t cycle = quiet; cycle < cycles; ++cycle) {
        // A timer that changes a pin (or lets a model read its pins again) asks for a solve.
        if (slots.MazeSlot >= 0 && models.maze.countDown(slotPart(slots.MazeSlot))) {
            circuitChanged = true;
        }
        if (slots.ConverterSlot >= 0 && models.converter.countDown(slotPart(slots.ConverterSlot))) {
            circuitChanged = true;
        }
        if (slots.SerialEepromSlot >= 0) {
            switch (models.serialEeprom.countDown(m_solver, slotPart(slots.SerialEepromSlot))) {
            case SerialEepromModel::TimerEnd::Running:
                break;
            case SerialEepromModel::TimerEnd::Ended:
                circuitChanged = true;
                break;
            case SerialEepromModel::TimerEnd::Short:
                platform::playWave("zap2.wav");
                platform::showMessage(solverMessage(SolverCode::ModelShort), platform::MessageType::Error);
                return false;
            }
        }
        if (slots.StepperSlot >= 0 && StepperModel::countDown(slotPart(slots.StepperSlot))) {
            circuitChanged = true;
        }
        if (slots.AsyncSlot >= 0 && models.async.countDown(slotPart(slots.AsyncSlot))) {
            circuitChanged = true;
        }
        if (generator && SquareWaveModel::UpdateSignalGenerator(slotPart(slots.SquareWaveSlot), m_board.options)) {
            circuitChanged = true;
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
        platform::showMessage(solverMessage(SolverCode::ModelShort), platform::MessageType::Error);
        return false;
    }
    copyPortsToBoard();
    m_board.ports.TrisChanged = false;
    if (m_board.circuit.WireCount() != 0 && m_solver.AnalyzeCircuit() == SolverCode::ModelShort) {
        platform::showMessage(solverMessage(SolverCode::ModelShort), platform::MessageType::Error);
        return false;
    }
    m_pinsToRead = true; // the start bit reaches the program at its next instruction's end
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
    const SolverCode code = m_solver.AnalyzeCircuit();
    m_board.initialisingCircuit = false;
    if (code != SolverCode::Stable) {
        // A model's short is told first and heard after; the others are heard first.
        if (solverCodeSounds(code) && code != SolverCode::ModelShort) {
            platform::playWave("zap2.wav");
        }
        platform::showMessage(solverMessage(code), platform::MessageType::Error);
        if (code == SolverCode::ModelShort) {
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
