#pragma once

#include "bench/core/Breadboard.h"
#include "bench/core/Levels.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivobench {

// What the nodes make of the processor's input pins: each pin either takes a level the nodes give it, or keeps
// its own (a floating node without a pull-up).
struct InputLevels {
    std::uint8_t keepA = 0xFF;
    std::uint8_t setA = 0;
    std::uint8_t keepB = 0xFF;
    std::uint8_t setB = 0;

    void applyTo(ProcessorPorts& ports) const
    {
        ports.PortAPins = static_cast<std::uint8_t>((ports.PortAPins & keepA) | setA);
        ports.PortBPins = static_cast<std::uint8_t>((ports.PortBPins & keepB) | setB);
    }
};

// The solves of one wired board, remembered. Where every part keeps its whole state in its own state words, a
// solve is a function of the port registers and those words alone: the same inputs give back the stored outputs
// without tracing a node. The words the parts hold are numbered as they are first met, and a solve is looked up
// by the ports and that number; a part whose state changes at an edge (the shift register's clock, a latched
// overload) keeps it in its words, so every edge is looked up, never skipped. A board with a part model of its
// own (converter, serial link, serial EEPROM, stepper, maze, display module) is never remembered. The tables are
// bounded: when one fills up, both start afresh.
class SolveMemo {
public:
    SolveMemo() = default;
    // It points into one board's parts.
    SolveMemo(const SolveMemo&) = delete;
    SolveMemo& operator=(const SolveMemo&) = delete;

    // Learns which words the parts on the set-up board read and write; nothing is remembered for a board with a
    // part model, or once the parts or wires change (until the next set-up).
    void learn(Breadboard& board);
    void forget();

    // The stored outcome of settling the board as it is now, its words already written back; or none: then the
    // caller settles the board and hands the code to storeSettled(). A settle can keep what the nodes it leaves
    // make of the input pins (the direction-write flag cleared), when it was read straight after.
    // A settle is remembered only when it ended stable.
    struct Settled {
        const InputLevels* inputs = nullptr; // none kept
    };
    // With wordsAsLeft the caller vouches that nothing but the solver ran since this memo's last look-up or
    // store, so the parts' words are still those it left and are not compared again.
    std::optional<Settled> recallSettled(bool wordsAsLeft = false);
    void storeSettled(SolverCode code, const InputLevels* inputs = nullptr);
    // The same for what the nodes make of the input pins.
    const InputLevels* recallInputs();
    void storeInputs(const InputLevels& levels);
    // How many solves were given back since the set-up.
    std::uint64_t recalled() const { return m_recalled; }

private:
    enum class Kind : std::uint8_t { Settle, Inputs };
    struct Outcome {
        std::int32_t next = 0;  // the words a settle leaves, by number
        std::int32_t solve = 0; // where the displays' lamps a settle leaves are kept
        // Bit i: the settle changes word i (on boards with at most kMaskedWords words; else all are written).
        std::uint64_t changed = 0;
        InputLevels inputs;
        bool inputsKept = false; // a settle kept the input pins' levels
    };
    // Each state's last solves of each kind, the latest first, looked at before the table: a program that loops
    // meets the same solves in turn.
    struct Link {
        std::uint64_t ports = kNoPorts;
        Outcome outcome;
    };
    static constexpr std::size_t kLinks = 2;
    using LinkWays = std::array<Link, kLinks>;
    struct Links {
        LinkWays settle;
        LinkWays inputs;
    };
    struct Solve {
        std::uint64_t ports = 0;
        std::int32_t state = 0;
        std::uint32_t generation = 0;
        Outcome outcome;
    };
    struct StateIndex {
        std::uint64_t hash = 0;
        std::int32_t state = 0;
        std::uint32_t generation = 0;
    };

    bool usable() const;
    std::uint64_t portsKey(Kind kind) const;
    // The number of the words the parts hold now, or -1 when they are new (m_lookedUp then holds them).
    std::int32_t currentState();
    bool wordsAre(std::int32_t state) const;
    bool tracedWordsAre(std::int32_t state) const;
    std::int32_t findState(std::uint64_t hash) const;
    std::int32_t addState(std::uint64_t hash);
    std::uint64_t lookedUpHash() const;
    const Solve* find(std::uint64_t ports, std::int32_t state) const;
    void insert(Outcome outcome);
    LinkWays& links(std::int32_t state, Kind kind)
    {
        Links& both = m_links[static_cast<std::size_t>(state)];
        return kind == Kind::Settle ? both.settle : both.inputs;
    }
    // Puts a solve first among its state's links; the oldest goes.
    static const Outcome& link(LinkWays& ways, std::uint64_t ports, const Outcome& outcome);
    // Looks the solve up; on a miss, readies store.
    const Outcome* recall(Kind kind, bool wordsAsLeft = false);
    const std::int32_t* stateWords(std::int32_t state) const
    {
        return m_stateWords.data() + static_cast<std::size_t>(state) * m_sources.size();
    }
    // The multiplexed displays' lamps a settle leaves, kept with the solve and shown again.
    void keepShown(std::size_t solve);
    void showKept(std::size_t solve);
    void startAfresh();

    static constexpr std::size_t kMaskedWords = 64;
    static constexpr std::uint64_t kNoPorts = ~std::uint64_t{0};

    Breadboard* m_board = nullptr;
    std::uint32_t m_circuitEdits = 0;
    struct Lamps {
        std::uint8_t* first = nullptr;
        std::size_t count = 0;
    };
    std::vector<Lamps> m_shown; // the lamps of the displays on the board
    std::size_t m_shownBytes = 0;
    // The words the solve reads or writes, in the order they are compared and stored.
    std::vector<std::int32_t*> m_sources;
    // The words the node traces read (a driver's level, a switch's contacts), and their places among the sources.
    std::vector<std::int32_t*> m_tracedSources;
    std::vector<std::uint32_t> m_tracedIndices;
    std::vector<std::int32_t> m_stateWords; // each numbered state's words
    std::vector<StateIndex> m_stateIndex;
    std::vector<Links> m_links;
    std::vector<Solve> m_solves;
    std::vector<std::uint8_t> m_kept; // per solve: the displays' lamps after
    std::vector<std::int32_t> m_lookedUp;
    std::int32_t m_states = 0;
    std::int32_t m_mostStates = 0;
    std::size_t m_filled = 0;
    std::uint32_t m_generation = 1;
    std::int32_t m_current = -1; // the state the words were last seen in
    bool m_currentLeft = false;  // at this memo's last look-up or store the words were those of m_current
    std::uint64_t m_recalled = 0;
    // The solve that missed, until it is stored.
    bool m_missPending = false;
    Kind m_missKind = Kind::Settle;
    std::uint64_t m_missPorts = 0;
    std::int32_t m_missState = 0;
};

} // namespace kivobench
