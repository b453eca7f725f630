// The solver remembers the solves of a set-up board and gives them back when the ports and the parts' words are
// as before. Random boards of the catalogue's parts, randomly wired, are driven by random port writes and by
// changes made outside the solver (a pressed button, a key, a generator edge, any word of a part), once with
// remembered solves (settle and pin read apart or in one step) and once solving afresh every time; everything is
// compared after every step.
#include "bench/core/parts/PartBehaviour.h"
#include "bench/tests/core/BoardFixture.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kivobench::testing {
namespace {

struct BoardPin {
    int slot;
    int pin;
};

constexpr int kProcessorPins = 13;

bool modelKind(PartKind kind)
{
    return kind == PartKind::Converter || kind == PartKind::AsyncLink || kind == PartKind::SerialEeprom ||
           kind == PartKind::Stepper || kind == PartKind::Maze || kind == PartKind::LcdModule;
}

// Up to twenty parts around the processor. Every node holds at most one output that always drives (so the
// set-up's short checks pass), every checked input sits on a node with a processor pin, and the other pins join
// a node or stay open at random.
class BoardMaker {
public:
    BoardMaker(std::uint32_t seed, bool withModels) : m_random(seed), m_withModels(withModels) {}

    void build(BoardFixture& f)
    {
        Circuit& circuit = f.board.circuit;
        const int pic = f.place(PartKind::Processor);
        for (int pin = 1; pin <= kProcessorPins; ++pin) {
            if (pick(5) != 0) {
                m_nodes.push_back({{pic, pin}});
                m_driven.push_back(false);
            }
        }
        const int parts = 3 + pick(kMaxParts - 3);
        for (int n = 0; n < parts; ++n) {
            const PartKind kind = kindAt(pick(kPartKinds));
            if (kind == PartKind::Processor || (modelKind(kind) && !m_withModels) ||
                (partInfo(kind).single && circuit.kindPlaced(kind))) {
                continue;
            }
            const int slot = f.place(kind);
            const PartBehaviour& behaviour = partBehaviour(kind);
            for (int pin = 1; pin <= partInfo(kind).pinCount; ++pin) {
                const bool output = ((behaviour.outputPins >> pin) & 1) != 0;
                if (pin <= behaviour.checkedInputs) {
                    joinProcessorNode({slot, pin});
                } else if (pick(4) != 0) {
                    join({slot, pin}, output);
                }
            }
        }
        for (const std::vector<BoardPin>& node : m_nodes) {
            for (std::size_t i = 1; i < node.size(); ++i) {
                f.wire(node[i - 1].slot, node[i - 1].pin, node[i].slot, node[i].pin);
            }
        }
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }
    bool roomIn(std::size_t node) const { return m_nodes[node].size() < kMaxNodeMembers; }

    void joinProcessorNode(BoardPin pin)
    {
        std::vector<std::size_t> open;
        for (std::size_t node = 0; node < m_nodes.size(); ++node) {
            if (roomIn(node) && m_nodes[node].front().slot == 0) {
                open.push_back(node);
            }
        }
        if (!open.empty()) {
            m_nodes[open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))]].push_back(pin);
        }
    }

    void join(BoardPin pin, bool output)
    {
        std::vector<std::size_t> open;
        for (std::size_t node = 0; node < m_nodes.size(); ++node) {
            if (roomIn(node) && !(output && m_driven[node])) {
                open.push_back(node);
            }
        }
        if (open.empty() || (m_nodes.size() < kMaxNodes && pick(4) == 0)) {
            if (m_nodes.size() < kMaxNodes) {
                m_nodes.push_back({pin});
                m_driven.push_back(output);
            }
            return;
        }
        const std::size_t node = open[static_cast<std::size_t>(pick(static_cast<int>(open.size())))];
        m_nodes[node].push_back(pin);
        m_driven[node] = m_driven[node] || output;
    }

    std::mt19937 m_random;
    bool m_withModels;
    std::vector<std::vector<BoardPin>> m_nodes;
    std::vector<bool> m_driven;
};

// Everything a solve can leave on the board.
std::string boardText(const Breadboard& board, SolverCode code, bool pinsChanged)
{
    std::ostringstream out;
    out << "code " << static_cast<int>(code) << " pins changed " << pinsChanged << " pins "
        << int(board.ports.PortAPins) << ' ' << int(board.ports.PortBPins) << "\nparts";
    for (int slot = 0; slot < kMaxParts; ++slot) {
        for (std::int32_t word : board.circuit.component(slot).State) {
            out << ' ' << word;
        }
        out << " |";
    }
    out << "\ndisplays";
    for (std::uint8_t lit : board.multiSegmentState) {
        out << ' ' << int(lit);
    }
    for (std::uint8_t lit : board.dotMatrixState) {
        out << ' ' << int(lit);
    }
    return out.str();
}

// The same steps on both boards, drawn from a few values per register so that states come round again (or, with
// wide values, from many, so that the remembered solves overflow their tables).
class Driver {
public:
    explicit Driver(std::uint32_t seed, bool wideValues = false) : m_random(seed), m_wideValues(wideValues)
    {
        for (auto& values : m_values) {
            for (std::uint8_t& value : values) {
                value = static_cast<std::uint8_t>(m_random());
            }
        }
    }

    // A port write (or a change from outside) and the solve after it, as the engine makes them.
    void step(BoardFixture& remembering, BoardFixture& afresh)
    {
        const int what = pick(10);
        const int which = pick(5);
        const std::uint8_t value = m_wideValues
                                       ? static_cast<std::uint8_t>(m_random())
                                       : m_values[static_cast<std::size_t>(which)][static_cast<std::size_t>(pick(4))];
        const std::uint8_t pins = static_cast<std::uint8_t>(m_random());
        const int slot = pick(remembering.board.circuit.ComponentTotal());
        const int word = pick(8);
        const int wordValue = pick(16); // a keypad's words name its pins
        for (BoardFixture* f : {&remembering, &afresh}) {
            ProcessorPorts& ports = f->board.ports;
            if (what < 7) {
                std::uint8_t* registers[] = {&ports.PORTA, &ports.PORTB, &ports.TRISA, &ports.TRISB, &ports.OPTION};
                *registers[which] = value;
                ports.TrisChanged = which == 2 || which == 3;
            } else if (what < 9 && !modelKind(f->board.circuit.component(slot).Kind)) {
                f->state(slot, word) = wordValue;
            }
            if (what == 9) {
                ports.PortAPins = pins;
                ports.PortBPins = static_cast<std::uint8_t>(pins * 7);
            }
        }
        const int how = pick(12);
        if (how % 2 == 1) {
            // As the engine follows a port write: one step on one board, the two calls on the other.
            bool pinsRemembered = false;
            const SolverCode codeRemembered = remembering.solver.settleAndReadInputs(pinsRemembered);
            const SolverCode codeAfresh = afresh.solver.AnalyzeCircuit();
            bool pinsAfresh = false;
            if (codeAfresh == SolverCode::Stable) {
                afresh.board.ports.TrisChanged = false;
                pinsAfresh = afresh.solver.SetPICInputLatchData();
            }
            ASSERT_EQ(boardText(remembering.board, codeRemembered, pinsRemembered),
                      boardText(afresh.board, codeAfresh, pinsAfresh));
            return;
        }
        const SolverCode codeRemembered = remembering.solver.AnalyzeCircuit();
        const SolverCode codeAfresh = afresh.solver.AnalyzeCircuit();
        for (BoardFixture* f : {&remembering, &afresh}) {
            f->board.ports.TrisChanged = false;
            // Now and then a part changes between the settle and the pins' read.
            if (how == 0 && !modelKind(f->board.circuit.component(slot).Kind)) {
                f->state(slot, word) = wordValue;
            }
        }
        const bool pinsRemembered = remembering.solver.SetPICInputLatchData();
        const bool pinsAfresh = afresh.solver.SetPICInputLatchData();
        ASSERT_EQ(boardText(remembering.board, codeRemembered, pinsRemembered),
                  boardText(afresh.board, codeAfresh, pinsAfresh));
    }

private:
    int pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    std::mt19937 m_random;
    bool m_wideValues;
    std::array<std::array<std::uint8_t, 4>, 5> m_values{};
};

struct BoardPair {
    BoardFixture remembering;
    BoardFixture afresh;

    // False when the random wiring fails the set-up's checks.
    bool build(std::uint32_t seed, bool withModels)
    {
        BoardMaker(seed, withModels).build(remembering);
        BoardMaker(seed, withModels).build(afresh);
        if (!remembering.setUp() || !afresh.setUp()) {
            return false;
        }
        afresh.solver.forgetSolves();
        return true;
    }
};

// Drives both boards of the pair alike for that many steps, or until their results differ.
void driveBoth(Driver& driver, BoardPair& pair, int steps)
{
    for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
        SCOPED_TRACE(step);
        driver.step(pair.remembering, pair.afresh);
    }
}

TEST(SolveMemo, RandomBoardsSolveAsAfreshAfterEveryStep)
{
    platform::testing::FakeDesktop desktop;
    int boards = 0;
    std::uint64_t recalled = 0;
    for (std::uint32_t seed = 1; boards < 150 && seed < 3000; ++seed) {
        SCOPED_TRACE(seed);
        BoardPair pair;
        if (!pair.build(seed, seed % 8 == 0)) {
            continue;
        }
        ++boards;
        Driver driver(seed);
        driveBoth(driver, pair, 200);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(pair.afresh.solver.solvesRecalled(), 0u);
        recalled += pair.remembering.solver.solvesRecalled();
    }
    EXPECT_EQ(boards, 150);
    // Many steps come back to a state met before: the remembered solves are used, not just stored.
    EXPECT_GT(recalled, 150u * 200u / 4);
}

// Thousands of different states fill the tables, which start afresh and go on giving the same results.
TEST(SolveMemo, FullTablesStartAfresh)
{
    platform::testing::FakeDesktop desktop;
    int boards = 0;
    for (std::uint32_t seed = 9000; boards < 3 && seed < 9500; ++seed) {
        SCOPED_TRACE(seed);
        BoardPair pair;
        if (!pair.build(seed, false) || pair.remembering.board.circuit.ComponentTotal() < 12) {
            continue;
        }
        ++boards;
        Driver driver(seed, true);
        driveBoth(driver, pair, 12000);
    }
    EXPECT_EQ(boards, 3);
}

// Once a part or a wire changes (or another board is put in its place), the remembered solves no longer hold; a
// fresh set-up starts remembering again.
TEST(SolveMemo, EditedBoardsSolveAfreshUntilSetUpAgain)
{
    platform::testing::FakeDesktop desktop;
    int boards = 0;
    for (std::uint32_t seed = 5000; boards < 40 && seed < 8000; ++seed) {
        SCOPED_TRACE(seed);
        BoardPair pair;
        if (!pair.build(seed, false)) {
            continue;
        }
        ++boards;
        Driver driver(seed);
        driveBoth(driver, pair, 60);
        const std::uint64_t before = pair.remembering.solver.solvesRecalled();
        const int edit = static_cast<int>(seed % 3);
        // Another board's parts, as a load puts them, each in the place of the next.
        Circuit other = pair.remembering.board.circuit;
        for (int slot = 0; slot + 1 < other.ComponentTotal(); ++slot) {
            other.component(slot).Kind = pair.remembering.board.circuit.component(slot + 1).Kind;
        }
        for (BoardFixture* f : {&pair.remembering, &pair.afresh}) {
            if (edit == 0 && f->board.circuit.ComponentTotal() > 2) {
                f->board.circuit.removePart(1);
            } else if (edit == 1) {
                f->board.circuit.deleteWire(0);
            } else {
                f->board.circuit = other;
            }
        }
        driveBoth(driver, pair, 60);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_EQ(pair.remembering.solver.solvesRecalled(), before);
        if (pair.remembering.setUp() && pair.afresh.setUp()) {
            pair.afresh.solver.forgetSolves();
            driveBoth(driver, pair, 60);
        }
    }
    EXPECT_EQ(boards, 40);
}

// A shift register clocked by a port pin shifts once per rising edge, however often the same levels return.
TEST(SolveMemo, AnEdgeClockedPartSeesEveryEdge)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int pic = f.place(PartKind::Processor);
    const int shift = f.place(PartKind::SerialToParallel);
    for (int pin = 1; pin <= 4; ++pin) {
        f.wire(pic, 5 + pin, shift, pin); // clock RB0, data RB1 and RB2, clear RB3
    }
    ASSERT_TRUE(f.setUp());
    f.board.ports.TRISB = 0;
    int expected = 0;
    for (int edge = 0; edge < 40; ++edge) {
        const std::uint8_t data = edge % 3 == 0 ? 0x00 : 0x06;
        for (const std::uint8_t clock : {0x00, 0x01}) {
            f.board.ports.PORTB = static_cast<std::uint8_t>(0x08 | data | clock);
            ASSERT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable);
        }
        expected = ((expected << 1) & 0xFF) | (data ? 1 : 0);
        EXPECT_EQ(f.state(shift, 1), expected) << edge;
    }
    EXPECT_GT(f.solver.solvesRecalled(), 40u);
}

} // namespace
} // namespace kivobench::testing
