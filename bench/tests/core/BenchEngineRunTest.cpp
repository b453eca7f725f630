// BenchEngine::run() hands the core quick batches between the events that matter: it must leave the chip, the
// board and the part models exactly as step() in a loop does. Random programs that write and read the ports,
// turn pins around, sleep, take interrupts and write the EEPROM run both ways on a board whose parts answer with
// timers of their own (square wave generator, converter, stepper, maze, serial link), and everything is compared
// at random cycle counts.
#include "bench/core/Bench.h"
#include "bench/core/MazeGame.h"
#include "bench/core/PartState.h"
#include "bench/core/StepperModel.h"
#include "bench/tests/core/BenchPrograms.h"
#include "lib/pic/InstructionSet.h"
#include "platform/core/Random.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kivobench::testing {
namespace {

using K = kivosim::InstructionKind;
using kivosim::encode;

constexpr int kMain = 8;
constexpr int kLength = 120;
constexpr int kPortA = 0x05, kPortB = 0x06, kStatus = 0x03, kIntcon = 0x0B;

// What the programs do: everything below, or only write and read the ports in a short loop (no sleep, no OPTION
// or EEPROM, at most the port B interrupts), so that the core's quick loop meets the same port writes again and
// again.
enum class Mix { Everything, PortsOnly };

// RA0 and RA4 and RB4 to RB7 stay inputs (the board drives them); the other pins go either way.
class ProgramMaker {
public:
    explicit ProgramMaker(std::uint32_t seed, Mix mix = Mix::Everything) : m_random(seed), m_mix(mix) {}

    std::vector<std::uint16_t> make()
    {
        m_words = {encode(K::GOTO, kMain), encode(K::NOP), encode(K::NOP), encode(K::NOP),
                   // the interrupt routine: count, clear the flags, return
                   encode(K::INCF, 0x30, 1), encode(K::MOVLW, 0xB8), encode(K::ANDWF, kIntcon, 1), encode(K::RETFIE)};
        if (m_mix == Mix::PortsOnly || pick(2)) {
            directions(); // else the program reads the board before it writes a port
        }
        if (m_mix == Mix::PortsOnly && pick(2)) {
            add({encode(K::MOVLW, 0x98), encode(K::MOVWF, kIntcon)}); // RB0's edge and port B's change interrupt
        }
        const std::size_t length = m_mix == Mix::PortsOnly ? kMain + 30 : kLength - 12; // the longest group: 10 words
        while (m_words.size() < length) {
            if (m_mix == Mix::PortsOnly) {
                addPortAccess();
            } else {
                addRandom();
            }
        }
        add({encode(K::GOTO, kMain)});
        return m_words;
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    void add(std::initializer_list<std::uint16_t> words) { m_words.insert(m_words.end(), words); }
    void directions()
    {
        add({encode(K::BSF, kStatus, 5), encode(K::MOVLW, 0x11 | pick(32)), encode(K::MOVWF, kPortA),
             encode(K::MOVLW, 0xF0 | pick(16)), encode(K::MOVWF, kPortB), encode(K::BCF, kStatus, 5)});
    }

    // The groups of words that write or read a port alone.
    enum class PortGroup { Bit, Increment, Write, Read, Test, Complement };
    static constexpr int kPortGroups = 6;
    void addPortGroup(PortGroup group, int port)
    {
        switch (group) {
        case PortGroup::Bit:
            add({encode(pick(2) ? K::BSF : K::BCF, port, pick(8))});
            break;
        case PortGroup::Increment:
            add({encode(K::INCF, kPortB, 1)});
            break;
        case PortGroup::Write:
            add({encode(K::MOVLW, pick(256)), encode(K::MOVWF, port)});
            break;
        case PortGroup::Read:
            add({encode(K::MOVF, port, 0), encode(K::MOVWF, 0x20 + pick(8))});
            break;
        case PortGroup::Test:
            add({encode(pick(2) ? K::BTFSC : K::BTFSS, port, pick(8)), encode(K::INCF, 0x28, 1)});
            break;
        case PortGroup::Complement:
            add({encode(K::COMF, port, 1)});
            break;
        }
    }

    void addPortAccess()
    {
        const int port = pick(3) ? kPortB : kPortA;
        addPortGroup(static_cast<PortGroup>(pick(kPortGroups)), port);
    }

    void addRandom()
    {
        const int port = pick(3) ? kPortB : kPortA;
        switch (pick(16)) {
        case 0:
        case 1:
            addPortGroup(PortGroup::Bit, port);
            break;
        case 2:
            addPortGroup(PortGroup::Increment, port);
            break;
        case 3:
            addPortGroup(PortGroup::Write, port);
            break;
        case 4:
            addPortGroup(PortGroup::Read, port);
            break;
        case 5:
            addPortGroup(PortGroup::Test, port);
            break;
        case 6: // a wait for a pin, bounded by a count
            add({encode(K::MOVLW, 1 + pick(40)), encode(K::MOVWF, 0x29), encode(K::BTFSC, kPortB, 4 + pick(4)),
                 encode(K::GOTO, static_cast<int>(m_words.size()) + 5), encode(K::DECFSZ, 0x29, 1),
                 encode(K::GOTO, static_cast<int>(m_words.size()) + 2)});
            break;
        case 7: // a delay long enough for the parts' timers to run out
            add({encode(K::MOVLW, 1 + pick(255)), encode(K::MOVWF, 0x2A), encode(K::DECFSZ, 0x2A, 1),
                 encode(K::GOTO, static_cast<int>(m_words.size()) + 2)});
            break;
        case 8:
            directions();
            break;
        case 9: // OPTION in bank 1: timer 0 from RA4 or the clock, either edge, any prescaler, the pull-ups
            add({encode(K::BSF, kStatus, 5), encode(K::MOVLW, pick(256)), encode(K::MOVWF, 0x01),
                 encode(K::BCF, kStatus, 5)});
            break;
        case 10: // interrupt enables: timer 0, RB0, port B change, EEPROM
            add({encode(K::MOVLW, pick(256) & 0xF8), encode(K::MOVWF, kIntcon)});
            break;
        case 11:
            if (pick(4) == 0) {
                add({encode(K::SLEEP)});
            } else {
                add({encode(K::CLRWDT)});
            }
            break;
        case 12: // an EEPROM write of the whole sequence
            add({encode(K::MOVLW, pick(64)), encode(K::MOVWF, 0x09), encode(K::MOVWF, 0x08), encode(K::BSF, kStatus, 5),
                 encode(K::BSF, 0x08, 2), encode(K::MOVLW, 0x55), encode(K::MOVWF, 0x09), encode(K::MOVLW, 0xAA),
                 encode(K::MOVWF, 0x09), encode(K::BSF, 0x08, 1)});
            add({encode(K::BCF, kStatus, 5)});
            break;
        case 13: // a port through INDF
            add({encode(K::MOVLW, port), encode(K::MOVWF, 0x04), encode(K::COMF, 0x00, 1)});
            break;
        default:
            add({encode(K::ADDLW, pick(256)), encode(K::XORWF, 0x21, 1)});
            break;
        }
    }

    std::mt19937 m_random;
    Mix m_mix;
    std::vector<std::uint16_t> m_words;
};

// The processor's pin of a port bit.
constexpr int ra(int bit)
{
    return 1 + bit;
}
constexpr int rb(int bit)
{
    return 6 + bit;
}

// A board whose models all keep timers: the generator on RA4 (timer 0's clock) and RB7, the converter on
// RB2/RB3 answering on RB4, the stepper's coils on RA1 to RA3 and RB1, the maze moved by RB0 to RB3 answering
// on RB5 and RB6, the serial link's receiver on RA1; an inverter from RB1 to RA0 and an LED on RB0.
void buildBoard(Circuit& circuit)
{
    const int pic = circuit.addPart(PartKind::Processor, 7, 49);
    const int generator = circuit.addPart(PartKind::SquareWave, 150, 60);
    const int converter = circuit.addPart(PartKind::Converter, 250, 60);
    const int stepper = circuit.addPart(PartKind::Stepper, 350, 60);
    const int maze = circuit.addPart(PartKind::Maze, 150, 200);
    const int link = circuit.addPart(PartKind::AsyncLink, 350, 200);
    const int inverter = circuit.addPart(PartKind::Inverter, 450, 60);
    const int led = circuit.addPart(PartKind::Led, 450, 200);
    const int pullDown = circuit.addPart(PartKind::PullDown, 500, 200);
    circuit.addWire(generator, 2, pic, ra(4));
    circuit.addWire(generator, 2, pic, rb(7));
    circuit.addWire(pic, rb(2), converter, 3);
    circuit.addWire(pic, rb(3), converter, 2);
    circuit.addWire(converter, 1, pic, rb(4));
    circuit.addWire(pic, ra(1), stepper, 1);
    circuit.addWire(pic, ra(2), stepper, 2);
    circuit.addWire(pic, ra(3), stepper, 3);
    circuit.addWire(pic, rb(1), stepper, 4);
    for (int bit = 0; bit < 4; ++bit) {
        circuit.addWire(pic, rb(bit), maze, 1 + bit);
    }
    circuit.addWire(maze, 8, pic, rb(5));
    circuit.addWire(maze, 5, pic, rb(6));
    circuit.addWire(pic, ra(1), link, 1);
    circuit.addWire(pic, rb(1), inverter, 1);
    circuit.addWire(inverter, 2, pic, ra(0));
    circuit.addWire(pic, rb(0), led, 1);
    circuit.addWire(led, 2, pullDown, 1);
}

// A board with no timers of its own: an inverter from RB1 to RA0, an AND gate from RB2 and RB3 to RA1, an LED on
// RB0; the batches end at the port writes alone.
void buildUntimedBoard(Circuit& circuit)
{
    const int pic = circuit.addPart(PartKind::Processor, 7, 49);
    const int inverter = circuit.addPart(PartKind::Inverter, 450, 60);
    const int gate = circuit.addPart(PartKind::And, 250, 60);
    const int led = circuit.addPart(PartKind::Led, 450, 200);
    const int pullDown = circuit.addPart(PartKind::PullDown, 500, 200);
    circuit.addWire(pic, rb(1), inverter, 1);
    circuit.addWire(inverter, 2, pic, ra(0));
    circuit.addWire(pic, rb(2), gate, 1);
    circuit.addWire(pic, rb(3), gate, 2);
    circuit.addWire(gate, 3, pic, ra(1));
    circuit.addWire(pic, rb(0), led, 1);
    circuit.addWire(led, 2, pullDown, 1);
}

// A board that answers port writes on port B's inputs: an inverter from RB1 to RB4, an AND gate from RB2 and RB3
// to RB7, an inverter from RA2 to RB5, an LED on RB0; the change and edge interrupts see what the board does.
void buildPortBFeedbackBoard(Circuit& circuit)
{
    const int pic = circuit.addPart(PartKind::Processor, 7, 49);
    const int inverter = circuit.addPart(PartKind::Inverter, 450, 60);
    const int gate = circuit.addPart(PartKind::And, 250, 60);
    const int fromPortA = circuit.addPart(PartKind::Inverter, 350, 200);
    const int led = circuit.addPart(PartKind::Led, 450, 200);
    const int pullDown = circuit.addPart(PartKind::PullDown, 500, 200);
    circuit.addWire(pic, rb(1), inverter, 1);
    circuit.addWire(inverter, 2, pic, rb(4));
    circuit.addWire(pic, rb(2), gate, 1);
    circuit.addWire(pic, rb(3), gate, 2);
    circuit.addWire(gate, 3, pic, rb(7));
    circuit.addWire(pic, ra(2), fromPortA, 1);
    circuit.addWire(fromPortA, 2, pic, rb(5));
    circuit.addWire(pic, rb(0), led, 1);
    circuit.addWire(led, 2, pullDown, 1);
}

// The feedback board with a push button from RB6 to ground, a pull-up holding RB6 high while it is open.
void buildButtonBoard(Circuit& circuit)
{
    buildPortBFeedbackBoard(circuit);
    const int button = circuit.addPart(PartKind::PushButton, 250, 300);
    const int pic = 0;
    circuit.addWire(pic, rb(6), button, 1);
    circuit.addWire(button, 2, circuit.addPart(PartKind::Ground, 300, 380), 1);
    circuit.addWire(pic, rb(6), circuit.addPart(PartKind::PullUp, 200, 300), 1);
}

// The button pressed or let go between two runs, outside the solver.
void toggleButton(Breadboard& board)
{
    for (int slot = 0; slot < board.circuit.ComponentTotal(); ++slot) {
        if (TComponentData& part = board.circuit.component(slot); part.Kind == PartKind::PushButton) {
            SwitchState(part).toggle();
        }
    }
}

// Everything a run leaves that the two ways must agree on.
std::string snapshot(Bench& bench, const platform::testing::FakeDesktop& desktop)
{
    BenchEngine& engine = bench.engine();
    const kivosim::Pic16F84& chip = engine.chip();
    const kivosim::RegisterFile& regs = chip.registers();
    std::ostringstream out;
    out << "pc " << chip.pc() << " cycles " << chip.cycles() << " instructions " << engine.instructions() << " asleep "
        << chip.Asleep() << " stack " << chip.stack().depth() << " pins " << int(regs.PortAPins) << ' '
        << int(regs.PortBPins) << " eeprom writing " << chip.EepromWriteTicks() << " wdt " << chip.WdtCount()
        << "\nregisters";
    for (int row = 0; row < kivosim::Row::Count; ++row) {
        out << ' ' << int(regs.value(row));
    }
    out << "\neeprom";
    for (std::uint8_t byte : chip.eeprom()) {
        out << ' ' << int(byte);
    }
    const Breadboard& board = engine.board();
    for (int slot = 0; slot < board.circuit.ComponentTotal(); ++slot) {
        out << "\npart " << slot << ':';
        for (std::int32_t word : board.circuit.component(slot).State) {
            out << ' ' << word;
        }
    }
    out << "\nconverter " << board.models.converter.cyclesToEvent() << " maze " << board.models.maze.cyclesToEvent()
        << " link " << board.models.async.received().size();
    for (const auto& message : desktop.messages()) {
        out << "\nmessage " << message.text;
    }
    return out.str();
}

struct Trial {
    std::vector<std::uint16_t> program;
    bool watchdog;
    void (*board)(Circuit&) = buildBoard;
    void (*betweenRuns)(Breadboard&) = nullptr;
};

void start(Bench& bench, const Trial& setup, std::uint32_t seed)
{
    ASSERT_TRUE(loadWords(bench.engine(), setup.program));
    BenchEngine& engine = bench.engine();
    setup.board(engine.board().circuit);
    BenchOptions& options = bench.options();
    options.mark = "200";
    options.space = "251";
    options.stepDelay = "700";
    platform::Random::program().setFixedSeed(seed);
    engine.powerOn(true, setup.watchdog);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData());
    if (const int maze = engine.board().partSlots.MazeSlot; maze >= 0) {
        engine.board().models.maze.SetMazeDogAndBone(engine.board().circuit.component(maze), 2);
    }
}

// Runs to each cycle count of `ends` in turn, by single steps or by run(), with the same sleep waits, and gives
// the snapshot at every end.
std::vector<std::string> runTo(const Trial& setup, std::uint32_t seed, const std::vector<std::uint64_t>& ends,
                               bool bySteps)
{
    platform::testing::FakeDesktop desktop;
    const auto made = std::make_unique<Bench>();
    Bench& bench = *made;
    start(bench, setup, seed);
    BenchEngine& engine = bench.engine();
    std::vector<std::string> snapshots;
    bool going = true;
    for (std::uint64_t end : ends) {
        while (going && engine.chip().cycles() < end) {
            const BenchEngine::Step step = bySteps ? engine.step() : engine.run(end);
            if (step == BenchEngine::Step::Stopped) {
                going = false;
            } else if (step == BenchEngine::Step::Asleep) {
                int turns = 0;
                while (turns++ < 300 && !engine.wait()) {
                }
                going = turns <= 300;
            }
        }
        snapshots.push_back(snapshot(bench, desktop));
        if (setup.betweenRuns) {
            setup.betweenRuns(engine.board());
        }
    }
    return snapshots;
}

// Runs `programs` random programs on the board both ways and compares them at 30 random cycle counts each.
void expectRunsAsSingleSteps(void (*board)(Circuit&), std::uint32_t programs, Mix mix = Mix::Everything,
                             void (*betweenRuns)(Breadboard&) = nullptr)
{
    for (std::uint32_t program = 0; program < programs; ++program) {
        SCOPED_TRACE(::testing::Message() << "program " << program);
        const Trial setup{ProgramMaker(program, mix).make(), mix == Mix::Everything && program % 3 == 0, board,
                          betweenRuns};
        std::mt19937 random(program);
        std::vector<std::uint64_t> ends;
        std::uint64_t end = 0;
        for (int i = 0; i < 30; ++i) {
            end += 1 + random() % (i % 2 ? 40 : 4000);
            ends.push_back(end);
        }
        const std::vector<std::string> bySteps = runTo(setup, 500 + program, ends, true);
        const std::vector<std::string> byRun = runTo(setup, 500 + program, ends, false);
        for (std::size_t i = 0; i < ends.size(); ++i) {
            ASSERT_EQ(byRun[i], bySteps[i]) << "at cycle " << ends[i];
        }
    }
    platform::Random::program().setFixedSeed(12345);
}

TEST(BenchEngineRun, LeavesChipBoardAndPartsAsSingleStepsDo)
{
    expectRunsAsSingleSteps(buildBoard, 40);
}

TEST(BenchEngineRun, LeavesABoardWithoutTimersAsSingleStepsDo)
{
    expectRunsAsSingleSteps(buildUntimedBoard, 20);
    expectRunsAsSingleSteps(buildPortBFeedbackBoard, 20);
}

// Loops of port writes: the remembered settles are followed inside the core's batches, and a write whose settle
// puts new levels on the input pins ends its batch.
TEST(BenchEngineRun, FollowsRememberedPortWritesAsSingleStepsDo)
{
    expectRunsAsSingleSteps(buildUntimedBoard, 20, Mix::PortsOnly);
    expectRunsAsSingleSteps(buildPortBFeedbackBoard, 20, Mix::PortsOnly);
    expectRunsAsSingleSteps(buildButtonBoard, 20, Mix::PortsOnly, toggleButton);
}

} // namespace
} // namespace kivobench::testing
