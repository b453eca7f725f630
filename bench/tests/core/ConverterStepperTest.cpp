/*
 * Tests that drive a converter and a stepper motor model from port B and read the result off the
 * pins or out of the part's State. Each board wires its part and starts it in the constructor;
 * after that drive() puts a byte on port B and solves the circuit, which is when a model sees
 * edges and coil patterns. Time is separate and passes through countDown(). When a countdown has
 * run out, one more drive() is needed before the converter shows its result or the stepper takes a
 * waiting pattern.
 */
#include "bench/core/ConverterModel.h"
#include "bench/core/StepperModel.h"
#include "bench/tests/core/ModelBoard.h"

#include <gtest/gtest.h>

#include <vector>

namespace kivobench::testing {
namespace {

// /CS on RB0, Clk on RB1, DOut read on RB4.
struct ConverterBoard : ModelBoard {
    ConverterBoard() : ModelBoard(PartKind::Converter)
    {
        fromPortB(0, 3);
        fromPortB(1, 2);
        toPortB(1, 4);
        EXPECT_TRUE(start());
    }
    // Select has to go high first, because the falling edge is what starts a conversion. A failed
    // ASSERT here leaves only this function; the calling test carries on.
    void convert()
    {
        ASSERT_EQ(drive(1), SolverCode::Stable); // /CS high once
        ASSERT_EQ(drive(0), SolverCode::Stable); // falling: converting
        for (int i = 0; i < ConverterModel::kConversionCycles; ++i) {
            board.models.converter.countDown(model());
        }
        ASSERT_EQ(drive(0), SolverCode::Stable); // the next solve sees the end of conversion
    }
    // Each pass is one clock pulse with select held low: 2 raises RB1 alone and 0 lowers it. DOut
    // is sampled after the fall, so the first entry is the bit that the first pulse brings out,
    // not the level that stood there before it.
    std::vector<int> readOut(int edges)
    {
        std::vector<int> bits;
        for (int i = 0; i < edges; ++i) {
            drive(2);
            drive(0);
            bits.push_back(at(1));
        }
        return bits;
    }
};

TEST(ConverterModel, ReadOutIsAOneThenTwelveBitsThenZeros)
{
    struct Case {
        int bar;
        int value;
    };
    // The value is 4095 minus the bar. Bar 2047 gives 2048, which is a one and eleven zeros in
    // binary, so its 15 pulses read 1, 1, then thirteen zeros.
    for (const Case& c : {Case{4095, 0}, Case{0, 4095}, Case{2047, 2048}}) {
        ConverterBoard board;
        board.board.converterBar = c.bar;
        board.convert();
        EXPECT_EQ(board.at(1), 1) << c.bar; // end of conversion
        std::vector<int> expected{1};
        for (int bit = 11; bit >= 0; --bit) {
            expected.push_back((c.value >> bit) & 1);
        }
        expected.push_back(0);
        expected.push_back(0);
        EXPECT_EQ(board.readOut(15), expected) << c.bar;
    }
    EXPECT_EQ(converterVoltage(4095), "0.000V");
    EXPECT_EQ(converterVoltage(2047), "2.048V");
    EXPECT_EQ(converterVoltage(4086), "0.009V");
    EXPECT_EQ(converterVoltage(0), "4.095V");
}

TEST(ConverterModel, TimingAndSelectEdges)
{
    ConverterBoard board;
    ASSERT_EQ(board.drive(0), SolverCode::Stable); // low from the start: nothing converts
    board.board.models.converter.countDown(board.model());
    EXPECT_NE(board.at(1), 1);
    ASSERT_EQ(board.drive(1), SolverCode::Stable);
    EXPECT_EQ(board.at(1), 5); // released
    ASSERT_EQ(board.drive(0), SolverCode::Stable);
    // One cycle short of the full time, so the single countDown() further down is the one that
    // ends the conversion.
    for (int i = 0; i < ConverterModel::kConversionCycles - 1; ++i) {
        board.board.models.converter.countDown(board.model());
    }
    board.drive(2); // a clock edge before the end is ignored
    board.drive(0);
    EXPECT_EQ(board.at(1), 0); // still converting
    board.board.models.converter.countDown(board.model());
    EXPECT_EQ(board.at(1), 0); // the end shows at the next solve
    board.drive(0);
    EXPECT_EQ(board.at(1), 1);
    board.readOut(3);
    ASSERT_EQ(board.drive(1), SolverCode::Stable); // /CS high mid read-out lets DOut go
    EXPECT_EQ(board.at(1), 5);
}

TEST(ConverterModel, DOutDrivenByTheProcessorIsAShortAtTheFallingSelect)
{
    ModelBoard board(PartKind::Converter);
    board.fromPortB(0, 3);
    board.fromPortB(1, 2);
    board.fromPortB(3, 1);
    ASSERT_TRUE(board.start());
    // With select high the converter has let DOut go, so RB3 may drive the same node. The falling
    // select makes the converter drive it too, and the solve reports the clash.
    ASSERT_EQ(board.drive(1), SolverCode::Stable);
    EXPECT_EQ(board.drive(0), SolverCode::ModelShort);
}

// Coils 1 to 4 on RB0 to RB3.
struct StepperBoard : ModelBoard {
    StepperBoard() : ModelBoard(PartKind::Stepper)
    {
        for (int coil = 0; coil < 4; ++coil) {
            fromPortB(coil, coil + 1);
        }
        EXPECT_TRUE(start());
        board.options.stepDelay = "500";
    }
    PinPoint pointer() { return {model().State[1] - model().Left, model().State[2] - model().Top}; }
    // A new pattern is ignored until State[3] is back at 0, so tests call this between steps.
    void settle()
    {
        while (model().State[3] > 0) {
            StepperModel::countDown(model());
        }
    }
};

TEST(StepperModel, HalfStepsTurnThePointerAnEighthEachWay)
{
    // One and two neighbouring coils alternate: 3 is coils 1 and 2, 2 is coil 2 alone, 6 is coils
    // 2 and 3. From straight up at (61, 7) the pointer circles (61, 28): 21 pixels along an axis,
    // 15 each way on a diagonal. The eighth pattern, 1, brings it back to the top.
    const std::vector<int> clockwise{3, 2, 6, 4, 12, 8, 9, 1};
    const std::vector<PinPoint> ends{{76, 13}, {82, 28}, {76, 43}, {61, 49}, {46, 43}, {40, 28}, {46, 13}, {61, 7}};
    StepperBoard board;
    for (std::size_t i = 0; i < clockwise.size(); ++i) {
        board.drive(static_cast<std::uint8_t>(clockwise[i]));
        EXPECT_EQ(board.pointer().x, ends[i].x) << i;
        EXPECT_EQ(board.pointer().y, ends[i].y) << i;
        EXPECT_EQ(board.model().State[3], 500);
        board.settle();
    }
    board.drive(9); // and back
    EXPECT_EQ(board.pointer().x, 46);
    EXPECT_EQ(board.pointer().y, 13);
}

TEST(StepperModel, TheDelayAndPatternsWithoutADirection)
{
    StepperBoard board;
    board.drive(1); // already up: no move, no delay
    EXPECT_EQ(board.model().State[3], 0);
    // No coil, two opposite coils (5 is 1 and 3) and all four give no direction to turn to, so the
    // pointer stays at the top.
    for (int coils : {0, 5, 15}) {
        board.drive(static_cast<std::uint8_t>(coils));
        EXPECT_EQ(board.pointer().y, 7) << coils;
    }
    // From the top, coil 2 alone is a quarter turn in one move, to x 82. Coil 3 would take it on
    // to y 49, but has to wait for the delay.
    board.drive(2);
    board.drive(4); // during the delay: no effect
    EXPECT_EQ(board.pointer().x, 82);
    board.settle();
    board.drive(4); // still applied after it: taken at the next solve
    EXPECT_EQ(board.pointer().y, 49);
}

} // namespace
} // namespace kivobench::testing
