/*
 * Tests of the square wave generator and the logic analyser, mostly one simulated cycle at a time.
 * The board helpers call the models' per-cycle functions directly, in place of the engine, so a
 * test decides exactly how many cycles pass between two changes on port B. Levels come from the
 * solved circuit: drive() has to set them before the cycles that should see them. The last test
 * lets the engine run a real program instead, to check that a pin write and its drawn edge fall in
 * the same cycle.
 */
#include "bench/core/BenchEngine.h"
#include "bench/core/LogicAnalyserModel.h"
#include "bench/core/SquareWaveModel.h"
#include "bench/tests/core/BenchPrograms.h"
#include "bench/tests/core/ModelBoard.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivobench::testing {
namespace {

// The generator's output on RB4, its gate on RB0 when wired.
struct GeneratorBoard : ModelBoard {
    // The output is always wired, since without it the generator gets no slot; the gate is
    // optional.
    explicit GeneratorBoard(bool gated) : ModelBoard(PartKind::SquareWave)
    {
        toPortB(2, 4);
        if (gated) {
            fromPortB(0, 1);
        }
        EXPECT_TRUE(start());
    }
    // The cycles at which the output changed, over that many cycles.
    std::vector<int> changes(int cycles)
    {
        std::vector<int> at;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            // The order matters: with the gate closed the && skips the update, so neither the
            // level nor the remaining count moves. Cycles are still numbered while it is closed,
            // and numbering restarts at 1 on each call.
            if (SquareWaveModel::gateOpen(solver, model(), board.options.gate) &&
                SquareWaveModel::UpdateSignalGenerator(model(), board.options)) {
                at.push_back(cycle);
            }
        }
        return at;
    }
};

TEST(SquareWaveModel, MarkAndSpaceTimes)
{
    GeneratorBoard board(false);
    board.board.options.gate = BenchOptions::Gate::High; // unwired gate: runs anyway
    board.board.options.mark = "300";
    EXPECT_EQ(wordLevel(board.model().State[0]), NodeLevel::DrivenLow);
    // The output starts low and the space in effect is 200, so it rises at 200. The mark of 300
    // then ends at 500, the next space at 700, and so on.
    EXPECT_EQ(board.changes(1200), (std::vector<int>{200, 500, 700, 1000, 1200}));
}

TEST(SquareWaveModel, AClosedGateHoldsLevelAndCount)
{
    GeneratorBoard board(true);
    board.board.options.gate = BenchOptions::Gate::High;
    board.drive(1);
    EXPECT_EQ(board.changes(150), std::vector<int>{});
    board.drive(0);
    EXPECT_EQ(board.changes(1000), std::vector<int>{});
    // 150 of the 200 cycles of the first space were used before the gate closed. The 1000 closed
    // cycles took nothing off, so 50 remain and the output changes on the 50th cycle after
    // reopening.
    EXPECT_EQ(board.model().State[1], 50);
    board.drive(1);
    EXPECT_EQ(board.changes(50), std::vector<int>{50});
}

TEST(SquareWaveModel, AnUnwiredOutputDoesNotRun)
{
    ModelBoard board(PartKind::SquareWave);
    board.fromPortB(0, 1);
    ASSERT_TRUE(board.start());
    EXPECT_LT(board.board.partSlots.SquareWaveSlot, 0);
}

// Channel 1 on RB0, channel 2 on RB1, the trigger on RB2.
struct AnalyserBoard : ModelBoard {
    AnalyserBoard() : ModelBoard(PartKind::LogicAnalyser)
    {
        fromPortB(0, 1);
        fromPortB(1, 2);
        fromPortB(2, 3);
        // The trace is 160 pixels wide, so a window of 1000 cycles moves the beam 0.16 pixel a
        // cycle: 500 cycles reach x 80.
        board.options.logicWindow = "1000";
        EXPECT_TRUE(start());
        drive(0);
    }
    LogicAnalyserModel& analyser() { return board.models.analyser; }
    void sweep(int cycles)
    {
        for (int i = 0; i < cycles; ++i) {
            analyser().DrawLogicAnalyzerWaveForm(solver, model(), board.options);
        }
    }
    platform::Rgb trace(int x, int y) const { return board.models.analyser.trace().pixel(x, y); }
};

TEST(LogicAnalyserModel, AutoSweepCrossesTheWindowAndStartsAgainOnWhite)
{
    AnalyserBoard board;
    board.sweep(500);
    EXPECT_NEAR(board.analyser().position(), 80.0, 0.5);
    board.drive(1); // channel 1 rises: an edge drawn at x 80
    board.sweep(1);
    EXPECT_EQ(board.trace(80, 15), platform::colours::Black);
    EXPECT_EQ(board.trace(90, 5), platform::colours::White);
    // This makes 999 cycles in all, about x 159.8, still inside the window. The two after it cross
    // the right edge and begin a new sweep.
    board.sweep(498);
    EXPECT_GT(board.analyser().position(), 158.0);
    board.sweep(2);
    EXPECT_LT(board.analyser().position(), 1.0);
    EXPECT_EQ(board.trace(80, 15), platform::colours::White); // cleared for the new sweep
}

TEST(LogicAnalyserModel, ExternalTriggerDrawsOneSweepAfterEachRise)
{
    AnalyserBoard board;
    board.board.options.triggerAuto = false;
    board.sweep(300);
    EXPECT_EQ(board.analyser().position(), 0.0);
    EXPECT_FALSE(board.analyser().triggered());
    board.drive(4); // the trigger rises
    board.sweep(300);
    EXPECT_TRUE(board.analyser().triggered());
    EXPECT_NEAR(board.analyser().position(), 48.0, 0.5);
    // 1100 cycles since the rise are more than the 1000 of one sweep. The trigger is still high,
    // which shows that a level alone does not start another.
    board.sweep(800);
    EXPECT_FALSE(board.analyser().triggered()); // ended at the right edge; waits for the next rise
    board.sweep(100);
    EXPECT_FALSE(board.analyser().triggered());
    // The trigger must be low for a cycle before it can rise again.
    board.drive(0);
    board.sweep(1);
    board.drive(4);
    board.sweep(1);
    EXPECT_TRUE(board.analyser().triggered());
}

TEST(LogicAnalyserModel, ARunDrawsAPinsEdgeInTheCycleThatWroteIt)
{
    platform::testing::FakeDesktop desktop;
    BenchEngine engine;
    Circuit& circuit = engine.board().circuit;
    const int pic = circuit.addPart(PartKind::Processor, 0, 0);
    const int analyser = circuit.addPart(PartKind::LogicAnalyser, 200, 100);
    circuit.addWire(pic, 6, analyser, 1); // RB0 on channel 1
    engine.board().options.logicWindow = "300";
    // bcf PORTB,0; bsf STATUS,RP0; bcf TRISB,0; bcf STATUS,RP0; bsf PORTB,0; goto $
    ASSERT_TRUE(loadWords(engine, {0x1006, 0x1683, 0x1006, 0x1283, 0x1406, 0x2805}));
    engine.powerOn(true, false);
    ASSERT_TRUE(engine.netlist().SetUpSchematicData()) << desktop.lastMessage();
    for (int i = 0; i < 5; ++i) {
        ASSERT_EQ(engine.step(true), BenchEngine::Step::Ran);
    }
    const LogicAnalyserModel& model = engine.board().models.analyser;
    ASSERT_EQ(static_cast<int>(model.position()), 2);                // 5 x 160 / 300 pixels
    EXPECT_EQ(model.trace().pixel(2, 15), platform::colours::Black); // the rise from low (25) to high (5)
    EXPECT_EQ(model.trace().pixel(1, 15), platform::colours::White);
}

} // namespace
} // namespace kivobench::testing
