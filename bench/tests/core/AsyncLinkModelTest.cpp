/*
 * Tests the serial terminal model on a small board, one instruction cycle at a time. A helper
 * board drives the receive line, counts the bit timers down and solves again when one runs out,
 * recording the transmit level after each cycle. Expected frames are built as bit lists and
 * compared with levels sampled from that recording, or fed back in as received characters.
 */
#include "bench/core/AsyncLinkModel.h"
#include "bench/tests/core/ModelBoard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kivobench::testing {
namespace {

// The terminal's receive input on RB0, its transmit output read on RB4.
struct TerminalBoard : ModelBoard {
    TerminalBoard() : ModelBoard(PartKind::AsyncLink)
    {
        fromPortB(0, 1);
        toPortB(2, 4);
        // A fatal assertion cannot be used in a constructor, so failures here are recorded and the
        // test goes on.
        EXPECT_TRUE(start());
        EXPECT_EQ(drive(1), SolverCode::Stable); // the line idles high
    }
    AsyncLinkModel& link() { return board.models.async; }
    // Instruction cycles as the engine runs them, solving when a bit timer runs out; the transmit line's level
    // after each cycle.
    std::vector<int> run(int cycles, std::uint8_t line = 1)
    {
        std::vector<int> levels;
        for (int i = 0; i < cycles; ++i) {
            if (link().countDown(model())) {
                // Each solve drives the receive line again, so a caller holding it low must pass
                // 0; the default would raise it in mid-run.
                EXPECT_EQ(drive(line), SolverCode::Stable);
            }
            levels.push_back(at(2));
        }
        return levels;
    }
    // A character sent to the terminal on its receive line, a bit each 833 cycles.
    void sendToTerminal(const std::vector<int>& bits)
    {
        for (int bit : bits) {
            // The new level is applied before its 833 cycles are counted, so each bit begins with
            // its edge.
            EXPECT_EQ(drive(static_cast<std::uint8_t>(bit)), SolverCode::Stable);
            run(AsyncLinkModel::kBitCycles, static_cast<std::uint8_t>(bit));
        }
    }
};

// Each bit's level sampled in the middle of its time.
std::vector<int> bitsOf(const std::vector<int>& levels, int count)
{
    std::vector<int> bits;
    for (int i = 0; i < count; ++i) {
        // Bit 2 is read at index 2 * 833 + 400 = 2066, inside its span of 1666 to 2498. The
        // recording must reach the last bit's sample, as the index is not checked.
        bits.push_back(levels[static_cast<std::size_t>(i * AsyncLinkModel::kBitCycles + 400)]);
    }
    return bits;
}

// Start bit 0, data with the lowest bit first, parity unless negative, then stop: 0x41 with 8 data
// bits gives 0 1 0 0 0 0 0 1 0 1.
std::vector<int> frame(int value, int dataBits, int parityBit = -1, int stop = 1)
{
    std::vector<int> bits{0};
    for (int i = 0; i < dataBits; ++i) {
        bits.push_back((value >> i) & 1);
    }
    if (parityBit >= 0) {
        bits.push_back(parityBit);
    }
    bits.push_back(stop);
    return bits;
}

TEST(AsyncLinkModel, ParityCountsAllEightBits)
{
    using P = BenchOptions::Parity;
    EXPECT_EQ(SetParity(0x03, P::Odd), 1);
    EXPECT_EQ(SetParity(0x07, P::Odd), 0);
    EXPECT_EQ(SetParity(0x43, P::Even), 1);
    EXPECT_EQ(SetParity(0x43, P::None), 1);
    // Bits 7 and 8 are both set: counting the two would give 0, while bit 7 alone gives 1.
    EXPECT_EQ(SetParity(0x180, P::Even), 1); // only the low 8 bits
}

TEST(AsyncLinkModel, SendsFramesAt833CyclesABit)
{
    struct Case {
        bool sevenBits;
        BenchOptions::Parity parity;
        char character;
        std::vector<int> expected;
    };
    for (const Case& c : {Case{false, BenchOptions::Parity::None, 'A', frame(0x41, 8)},
                          Case{true, BenchOptions::Parity::Even, 'C', frame(0x43, 7, 1)}}) {
        TerminalBoard board;
        board.board.options.sevenBits = c.sevenBits;
        board.board.options.parity = c.parity;
        ASSERT_TRUE(
            board.link().startSending(board.solver, board.model(), std::string(1, c.character), board.board.options));
        // This solve puts the start bit on the line before any cycle is counted, so the samples
        // line up with the frame.
        ASSERT_EQ(board.drive(1), SolverCode::Stable);
        EXPECT_EQ(board.link().transmitStatus(), "Start bit    ");
        const std::vector<int> levels = board.run(static_cast<int>(c.expected.size()) * AsyncLinkModel::kBitCycles);
        EXPECT_EQ(bitsOf(levels, static_cast<int>(c.expected.size())), c.expected) << c.character;
        // Both frames are 10 bits long, so the terminal must be idle again after exactly 8330
        // cycles.
        EXPECT_EQ(board.link().transmitStatus(), AsyncLinkModel::kBlankStatus);
        EXPECT_FALSE(board.link().sending());
    }
}

TEST(AsyncLinkModel, TwoCharactersGoBackToBack)
{
    TerminalBoard board;
    ASSERT_TRUE(board.link().startSending(board.solver, board.model(), "AB", board.board.options));
    board.drive(1);
    // The second start bit is sampled at 10 * 833 + 400 = 8730; a longer idle gap between the
    // characters would show there as a 1.
    const std::vector<int> levels = board.run(20 * AsyncLinkModel::kBitCycles);
    std::vector<int> expected = frame('A', 8);
    const std::vector<int> second = frame('B', 8);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(bitsOf(levels, 20), expected);
}

TEST(AsyncLinkModel, ReceivesCharactersAndFlagsErrors)
{
    TerminalBoard board;
    board.sendToTerminal(frame(0x55, 8));
    board.sendToTerminal(frame('K', 8));
    EXPECT_EQ(board.link().received(), "UK");
    EXPECT_FALSE(board.link().lamps().frameError);

    std::vector<int> lowStop = frame('X', 8, -1, 0);
    // The stop bit is taken off and driven by hand below, for only 833 / 2 + 10 = 426 cycles, so
    // the checks come soon after its sample.
    lowStop.pop_back();
    board.sendToTerminal(lowStop);
    board.drive(0);
    board.run(AsyncLinkModel::kBitCycles / 2 + 10, 0); // past the stop bit's sample
    EXPECT_TRUE(board.link().lamps().frameError);
    EXPECT_EQ(board.link().received(), "UK");

    TerminalBoard halting;
    halting.board.options.stopRxOnErrors = true;
    halting.board.options.parity = BenchOptions::Parity::Even;
    // 0x43 has three ones, so even parity needs a 1 and the 0 sent is an error.
    halting.sendToTerminal(frame(0x43, 8, 0)); // wrong parity
    EXPECT_TRUE(halting.link().lamps().parityError);
    EXPECT_EQ(halting.link().receiveStatus(), "Halted       ");
    EXPECT_EQ(halting.link().received(), "C"); // kept: only a low stop bit drops it
    halting.sendToTerminal(frame('Z', 8, 1));
    // A parity error alone keeps the character, as C showed, so Z is absent because reception has
    // halted.
    EXPECT_EQ(halting.link().received(), "C");
}

TEST(AsyncLinkModel, TheTransmitLineHeldByAnotherDriverSendsNothing)
{
    ModelBoard board(PartKind::AsyncLink);
    board.fromPortB(0, 1);
    // RB3 drives pin 2, the terminal's own transmit output, so the line already has a driver when
    // sending is requested.
    board.fromPortB(3, 2);
    ASSERT_TRUE(board.start());
    EXPECT_FALSE(board.board.models.async.startSending(board.solver, board.model(), "A", board.board.options));
    EXPECT_FALSE(board.board.models.async.sending());
}

} // namespace
} // namespace kivobench::testing
