/*
 * Remembers what solving a board gave, so that a repeated combination of port bytes and part words
 * is looked up instead of solved again. learn() collects pointers to the words and sizes the
 * tables. The caller then asks recallSettled() or recallInputs(); on a miss it solves the board
 * and hands the outcome to storeSettled() or storeInputs(), which file it under the key noted at
 * the miss. Each distinct set of words gets a state number, and solves are keyed by ports and
 * state number, with a few recent ones linked directly from the state. Entries carry a generation,
 * so raising it empties both hash tables at once.
 */
#include "SolveMemo.h"

#include "bench/core/parts/PartBehaviour.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace kivobench {
namespace {

// The words of all numbered states at most (about a megabyte), and the bounds on their number.
constexpr std::size_t kWordBudget = std::size_t{1} << 18;
// The upper bound limits boards with few words; the lower one wins over the word budget on boards
// with more than 1024 words. Both are powers of two, as the index masks require.
constexpr std::size_t kMostStates = 2048;
constexpr std::size_t kFewestStates = 256;
// Solves per state, on average, that fit before the table starts afresh.
constexpr std::size_t kSolvesPerState = 2;

// The parts whose words the node traces read: a driver's level, a switch's contacts.
bool traced(PartKind kind)
{
    return partBehaviour(kind).outputPins != 0 || kind == PartKind::ElectronicSwitch || kind == PartKind::PushButton ||
           kind == PartKind::Keypad;
}

// The parts whose models keep state outside their words, reached by the solve through these slots.
bool modelOnBoard(const PartSlots& slots)
{
    // With such a part, equal words do not promise an equal result, so learn() leaves the memo
    // unused.
    return slots.ConverterSlot >= 0 || slots.AsyncSlot >= 0 || slots.SerialEepromSlot >= 0 || slots.StepperSlot >= 0 ||
           slots.MazeSlot >= 0 || slots.LcdSlot >= 0;
}

// Moves the state number to the top bits, away from the low port bytes, then multiplies to mix.
// The final shift brings high bits down, because the table index is taken from the low bits only.
std::uint64_t solveHash(std::uint64_t ports, std::int32_t state)
{
    std::uint64_t h = (ports ^ (std::uint64_t(static_cast<std::uint32_t>(state)) << 52 |
                                std::uint64_t(static_cast<std::uint32_t>(state)) >> 12)) *
                      0x9E3779B97F4A7C15ULL;
    return h ^ (h >> 29);
}

} // namespace

// Drops the pointers into the board as well as the tables. With no board, every recall misses and,
// as no miss is then pending, every store does nothing, until learn() is called again.
void SolveMemo::forget()
{
    m_board = nullptr;
    m_sources.clear();
    m_stateWords.clear();
    m_stateIndex.clear();
    m_links.clear();
    m_solves.clear();
    m_kept.clear();
    m_lookedUp.clear();
    m_tracedSources.clear();
    m_tracedIndices.clear();
    m_shown.clear();
    m_shownBytes = 0;
    m_missPending = false;
    m_currentLeft = false;
    m_recalled = 0;
}

// Prepares the memo for one board. The pointers gathered here lead straight into the circuit's
// parts, so after a circuit edit the memo stays unusable until this runs again.
void SolveMemo::learn(Breadboard& board)
{
    forget();
    if (modelOnBoard(board.partSlots)) {
        return;
    }
    Circuit& circuit = board.circuit;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        TComponentData& part = circuit.component(slot);
        for (int word = 0; word < partBehaviour(part.Kind).solveWords; ++word) {
            std::int32_t* source = &part.State[static_cast<std::size_t>(word)];
            if (traced(part.Kind)) {
                m_tracedSources.push_back(source);
                // The word's position in m_sources, taken before the word is added below. It finds
                // the same word within a stored state, which holds all words and not only the
                // traced ones.
                m_tracedIndices.push_back(static_cast<std::uint32_t>(m_sources.size()));
            }
            m_sources.push_back(source);
        }
    }
    // These lamp states live on the board outside the part words, so a recalled settle must put
    // them back separately.
    if (circuit.kindPlaced(PartKind::MultiSevenSegment)) {
        m_shown.push_back({board.multiSegmentState.data(), board.multiSegmentState.size()});
    }
    if (circuit.kindPlaced(PartKind::DotMatrix)) {
        m_shown.push_back({board.dotMatrixState.data(), board.dotMatrixState.size()});
    }
    for (const Lamps& lamps : m_shown) {
        m_shownBytes += lamps.count;
    }
    // The state count is rounded down to a power of two: 100 words give 2621, so 2048 states; 200
    // words give 1310, so 1024. With 2048 states the solve table has 8192 entries, of which at
    // most 4096 are filled.
    const std::size_t states = std::clamp(std::bit_floor(kWordBudget / std::max<std::size_t>(m_sources.size(), 1)),
                                          kFewestStates, kMostStates);
    // Both tables stay at most half full, so an empty entry ends every search.
    const std::size_t solves = 2 * kSolvesPerState * states;
    m_mostStates = static_cast<std::int32_t>(states);
    m_stateWords.assign(states * m_sources.size(), 0);
    m_stateIndex.assign(2 * states, StateIndex{});
    m_links.assign(states, Links{});
    m_solves.assign(solves, Solve{});
    // One row of lamp bytes for each entry of the solve table, found by the entry's index.
    m_kept.assign(solves * m_shownBytes, 0);
    m_lookedUp.assign(m_sources.size(), 0);
    // Generation 0 is kept to mark entries that hold nothing.
    m_generation = 1;
    m_states = 0;
    m_filled = 0;
    m_current = -1;
    m_circuitEdits = circuit.edits();
    m_board = &board;
}

// Compares edit counts, so a changed circuit turns lookups off before a stale pointer is followed.
bool SolveMemo::usable() const
{
    return m_board && m_board->circuit.edits() == m_circuitEdits;
}

// Empties the tables without touching their entries, except when the counter wraps to 0. Entries
// from long ago could then match a reused generation and pass for live ones, so all are reset
// first. State numbers held from before are void afterwards.
void SolveMemo::startAfresh()
{
    if (++m_generation == 0) {
        for (StateIndex& entry : m_stateIndex) {
            entry.generation = 0;
        }
        for (Solve& solve : m_solves) {
            solve.generation = 0;
        }
        m_generation = 1;
    }
    m_states = 0;
    m_filled = 0;
    m_current = -1;
    m_currentLeft = false;
}

// Packs the port bytes into one 64-bit key, which the assertion holds to exactly that size. Two
// keys are equal only for the same kind of solve and the same bytes it depends on.
std::uint64_t SolveMemo::portsKey(Kind kind) const
{
    static_assert(sizeof(ProcessorPorts) == sizeof(std::uint64_t) && std::is_trivially_copyable_v<ProcessorPorts>);
    std::array<std::uint8_t, sizeof(ProcessorPorts)> bytes;
    std::memcpy(bytes.data(), &m_board->ports, sizeof(bytes));
    // No solve reads the pins (the input pins' levels keep or replace them), so the pins' bytes tell the kinds
    // apart; settling also checks the outputs for shorts after a direction write.
    bytes[offsetof(ProcessorPorts, PortAPins)] = static_cast<std::uint8_t>(kind);
    bytes[offsetof(ProcessorPorts, PortBPins)] = 0;
    if (kind == Kind::Inputs) {
        // An input solve ignores this byte; clearing it lets solves that differ only there share
        // an entry.
        bytes[offsetof(ProcessorPorts, TrisChanged)] = 0;
    }
    std::uint64_t key = 0;
    std::memcpy(&key, bytes.data(), sizeof(key));
    return key;
}

// Collects the differences of all words and tests once at the end, with no branch for each word.
// Ten words take two rounds of four and then two single steps.
bool SolveMemo::wordsAre(std::int32_t state) const
{
    // Four at a time: this runs before every solve.
    const std::int32_t* words = stateWords(state);
    const std::size_t count = m_sources.size();
    std::int32_t* const* source = m_sources.data();
    std::uint32_t differ = 0;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        differ |= static_cast<std::uint32_t>((*source[i] ^ words[i]) | (*source[i + 1] ^ words[i + 1]) |
                                             (*source[i + 2] ^ words[i + 2]) | (*source[i + 3] ^ words[i + 3]));
    }
    for (; i < count; ++i) {
        differ |= static_cast<std::uint32_t>(*source[i] ^ words[i]);
    }
    return differ == 0;
}

// Like wordsAre() but for the traced words only, so the state may differ from the board in other
// words.
bool SolveMemo::tracedWordsAre(std::int32_t state) const
{
    const std::int32_t* words = stateWords(state);
    const std::size_t count = m_tracedSources.size();
    std::int32_t* const* source = m_tracedSources.data();
    const std::uint32_t* index = m_tracedIndices.data();
    std::uint32_t differ = 0;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        differ |=
            static_cast<std::uint32_t>((*source[i] ^ words[index[i]]) | (*source[i + 1] ^ words[index[i + 1]]) |
                                       (*source[i + 2] ^ words[index[i + 2]]) | (*source[i + 3] ^ words[index[i + 3]]));
    }
    for (; i < count; ++i) {
        differ |= static_cast<std::uint32_t>(*source[i] ^ words[index[i]]);
    }
    return differ == 0;
}

// Hashes the copy in m_lookedUp, not the live words, so callers fill that copy first.
std::uint64_t SolveMemo::lookedUpHash() const
{
    std::uint64_t h = m_lookedUp.size();
    for (std::int32_t word : m_lookedUp) {
        h = (h ^ static_cast<std::uint32_t>(word)) * 0xFF51AFD7ED558CCDULL;
    }
    return h ^ (h >> 31);
}

// Finds the number of the state equal to m_lookedUp, or -1. The full comparison follows a hash
// match because different words can share a hash.
std::int32_t SolveMemo::findState(std::uint64_t hash) const
{
    const std::size_t mask = m_stateIndex.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const StateIndex& entry = m_stateIndex[i];
        if (entry.generation != m_generation) {
            return -1;
        }
        if (entry.hash == hash && std::equal(m_lookedUp.begin(), m_lookedUp.end(), stateWords(entry.state))) {
            return entry.state;
        }
    }
}

// Numbers the words in m_lookedUp as a new state. The caller must know that they are not yet
// numbered and that there is room, which recall() ensures before each miss.
std::int32_t SolveMemo::addState(std::uint64_t hash)
{
    const std::int32_t state = m_states++;
    std::copy(m_lookedUp.begin(), m_lookedUp.end(),
              m_stateWords.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(state) * m_sources.size()));
    const std::size_t mask = m_stateIndex.size() - 1;
    std::size_t i = hash & mask;
    while (m_stateIndex[i].generation == m_generation) {
        i = (i + 1) & mask;
    }
    m_stateIndex[i] = {hash, state, m_generation};
    // Numbers are reused after a fresh start, and links carry no generation, so old ones must be
    // cleared here.
    m_links[static_cast<std::size_t>(state)] = Links{};
    return state;
}

// Gives the state number of the live words, or -1 if they have none. The last state is tried
// first, which avoids the copy and the hash when nothing has changed.
std::int32_t SolveMemo::currentState()
{
    if (m_current >= 0 && wordsAre(m_current)) {
        m_currentLeft = true;
        return m_current;
    }
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        m_lookedUp[i] = *m_sources[i];
    }
    m_current = findState(lookedUpHash());
    m_currentLeft = m_current >= 0;
    return m_current;
}

const SolveMemo::Solve* SolveMemo::find(std::uint64_t ports, std::int32_t state) const
{
    const std::size_t mask = m_solves.size() - 1;
    for (std::size_t i = solveHash(ports, state) & mask;; i = (i + 1) & mask) {
        const Solve& solve = m_solves[i];
        if (solve.generation != m_generation) {
            return nullptr;
        }
        if (solve.ports == ports && solve.state == state) {
            return &solve;
        }
    }
}

// Puts an outcome at the front of a state's links and drops the last one. The reference returned
// is to the copy in the links and holds only until they are next shifted.
const SolveMemo::Outcome& SolveMemo::link(LinkWays& ways, std::uint64_t ports, const Outcome& outcome)
{
    for (std::size_t way = kLinks - 1; way > 0; --way) {
        ways[way] = ways[way - 1];
    }
    ways[0] = {ports, outcome};
    return ways[0].outcome;
}

// Looks in the state's links, then in the solve table, and returns null on a miss after noting the
// key for the store that follows. `wordsAsLeft` is the caller's word that no part word has changed
// since the memo last knew them; it skips the comparison.
const SolveMemo::Outcome* SolveMemo::recall(Kind kind, bool wordsAsLeft)
{
    m_missPending = false;
    if (!usable()) {
        return nullptr;
    }
    const std::uint64_t ports = portsKey(kind);
    std::int32_t state = -1;
    if (wordsAsLeft && m_currentLeft) {
        state = m_current;
    } else if (kind == Kind::Inputs && m_current >= 0 && tracedWordsAre(m_current)) {
        state = m_current; // what the nodes make of the input pins depends on the traced words alone
    } else {
        state = currentState();
    }
    if (state >= 0) {
        LinkWays& ways = links(state, kind);
        if (ways[0].ports == ports) {
            ++m_recalled;
            return &ways[0].outcome;
        }
        for (std::size_t way = 1; way < kLinks; ++way) {
            if (ways[way].ports == ports) {
                ++m_recalled;
                return &ways[way].outcome;
            }
        }
        // Found only in the table: it is linked so that the next lookup from this state is short.
        if (const Solve* known = find(ports, state)) {
            ++m_recalled;
            return &link(ways, ports, known->outcome);
        }
    }
    // Room for this state and the one the solve leaves, and for the solve.
    if (m_states + 2 > m_mostStates || 2 * (m_filled + 1) > m_solves.size()) {
        // The state number found above belongs to the emptied tables, so it is discarded and the
        // words are numbered again below.
        startAfresh();
        state = -1;
    }
    // The words must be copied now, since the solve will overwrite them and the key has to
    // describe them as they were before.
    if (state < 0) {
        for (std::size_t i = 0; i < m_sources.size(); ++i) {
            m_lookedUp[i] = *m_sources[i];
        }
        state = addState(lookedUpHash());
        m_current = state;
    }
    // The caller solves the board now, which changes the words.
    m_currentLeft = m_currentLeft && kind == Kind::Inputs;
    m_missPending = true;
    m_missKind = kind;
    m_missPorts = ports;
    m_missState = state;
    return nullptr;
}

// Files the outcome under the key of the last miss. No search for a duplicate is needed, because
// recall() has just failed to find that key.
void SolveMemo::insert(Outcome outcome)
{
    const std::size_t mask = m_solves.size() - 1;
    std::size_t i = solveHash(m_missPorts, m_missState) & mask;
    while (m_solves[i].generation == m_generation) {
        i = (i + 1) & mask;
    }
    // The entry's own index is stored in the outcome, so a linked copy can still find its row of
    // lamp bytes.
    outcome.solve = static_cast<std::int32_t>(i);
    m_solves[i] = {m_missPorts, m_missState, m_generation, outcome};
    link(links(m_missState, m_missKind), m_missPorts, outcome);
    ++m_filled;
    if (m_missKind == Kind::Settle) {
        keepShown(i);
    }
}

// Replays a known settle on the board: the words it left, then the lamps. The pointer in the
// result leads into the memo, so it must be used before the next recall or store.
std::optional<SolveMemo::Settled> SolveMemo::recallSettled(bool wordsAsLeft)
{
    const Outcome* known = recall(Kind::Settle, wordsAsLeft);
    if (!known) {
        return std::nullopt;
    }
    const std::int32_t* words = stateWords(known->next);
    // The change mask covers only the first kMaskedWords words, so larger boards have every word
    // written.
    if (m_sources.size() > kMaskedWords) {
        for (std::size_t i = 0; i < m_sources.size(); ++i) {
            *m_sources[i] = words[i];
        }
    } else {
        // Visits the set bits from the lowest: a mask of 20 writes word 2, then word 4. The other
        // words already hold their values, since the board matched the state before the settle.
        for (std::uint64_t changed = known->changed; changed != 0; changed &= changed - 1) {
            const auto i = static_cast<std::size_t>(std::countr_zero(changed));
            *m_sources[i] = words[i];
        }
    }
    m_current = known->next;
    m_currentLeft = true;
    showKept(static_cast<std::size_t>(known->solve));
    return Settled{known->inputsKept ? &known->inputs : nullptr};
}

// Copies the lamp blocks one after another in m_shown order; showKept() must walk them in the same
// order.
void SolveMemo::keepShown(std::size_t solve)
{
    std::uint8_t* kept = m_kept.data() + solve * m_shownBytes;
    for (const Lamps& lamps : m_shown) {
        std::memcpy(kept, lamps.first, lamps.count);
        kept += lamps.count;
    }
}

void SolveMemo::showKept(std::size_t solve)
{
    const std::uint8_t* kept = m_kept.data() + solve * m_shownBytes;
    for (const Lamps& lamps : m_shown) {
        std::memcpy(lamps.first, kept, lamps.count);
        kept += lamps.count;
    }
}

void SolveMemo::storeSettled(SolverCode code, const InputLevels* inputs)
{
    // A settle that ends in a fault stops where the fault is found and leaves the rest as it was; it also stops
    // the run, so it is solved afresh every time.
    if (!m_missPending || m_missKind != Kind::Settle || code != SolverCode::Stable) {
        m_missPending = false;
        return;
    }
    m_missPending = false;
    // The live words are now the result of the solve, while the state before it is still held
    // under m_missState.
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        m_lookedUp[i] = *m_sources[i];
    }
    const std::uint64_t hash = lookedUpHash();
    // Searched first, so that settles ending in the same words share one number. The new state, if
    // any, uses the second place recall() kept free.
    std::int32_t next = findState(hash);
    if (next < 0) {
        next = addState(hash);
    }
    m_current = next;
    m_currentLeft = true;
    Outcome outcome;
    outcome.next = next;
    if (inputs) {
        outcome.inputs = *inputs;
        outcome.inputsKept = true;
    }
    const std::int32_t* before = stateWords(m_missState);
    // Bit i is set when the settle changed word i: changes to words 0 and 3 give 9.
    for (std::size_t i = 0; i < m_sources.size() && i < kMaskedWords; ++i) {
        outcome.changed |= std::uint64_t{m_lookedUp[i] != before[i]} << i;
    }
    insert(outcome);
}

const InputLevels* SolveMemo::recallInputs()
{
    const Outcome* known = recall(Kind::Inputs);
    return known ? &known->inputs : nullptr;
}

// Keeps the levels only, as an input solve leaves the part words alone. A pending settle miss is
// left in place for storeSettled().
void SolveMemo::storeInputs(const InputLevels& levels)
{
    if (!m_missPending || m_missKind != Kind::Inputs) {
        return;
    }
    m_missPending = false;
    Outcome outcome;
    outcome.inputs = levels;
    insert(outcome);
}

} // namespace kivobench
