#include "bench/tests/core/BoardFixture.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivobench;
using kivobench::testing::BoardFixture;

namespace {

TEST(CircuitSolver, LevelsAndTheirLogicValues)
{
    EXPECT_EQ(VoltState(NodeLevel::DrivenHigh), 1);
    EXPECT_EQ(VoltState(NodeLevel::PulledHigh), 1);
    EXPECT_EQ(VoltState(NodeLevel::DrivenLow), 0);
    EXPECT_EQ(VoltState(NodeLevel::PulledLow), 0);
    EXPECT_EQ(VoltState(NodeLevel::Floating), 5);
    BoardFixture f;
    EXPECT_EQ(f.solver.TraceNodeToPowerObject(-1, PartKind::And, 0), NodeLevel::Floating);
}

// A logic state probe on a node with a pull-up and a push button whose far side goes to Ground, directly or
// through a resistor.
struct ButtonBoard : BoardFixture {
    int probe, button;
    explicit ButtonBoard(bool throughResistor)
    {
        probe = place(PartKind::LogicState);
        button = place(PartKind::PushButton);
        wire(probe, 1, place(PartKind::PullUp), 1);
        wire(probe, 1, button, 1);
        const int ground = place(PartKind::Ground);
        if (throughResistor) {
            const int r = place(PartKind::ResistorLying);
            wire(button, 2, r, 1);
            wire(r, 2, ground, 1);
        } else {
            wire(button, 2, ground, 1);
        }
    }
};

TEST(CircuitSolver, APressedButtonToGroundBeatsThePullUp)
{
    platform::testing::FakeDesktop desktop;
    for (bool throughResistor : {false, true}) {
        SCOPED_TRACE(throughResistor);
        ButtonBoard f(throughResistor);
        ASSERT_TRUE(f.setUp());
        EXPECT_EQ(f.level(f.probe, 1), NodeLevel::PulledHigh);
        f.state(f.button, 0) = 1;
        f.state(f.button, 1) = 1;
        EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable);
        EXPECT_EQ(f.level(f.probe, 1), throughResistor ? NodeLevel::PulledHigh : NodeLevel::DrivenLow);
        EXPECT_EQ(f.state(f.probe, 0), throughResistor ? 0 : 1); // low lamp
    }
}

TEST(CircuitSolver, OnlyTheFirstSwitchOnANodeIsLookedAt)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int probe = f.place(PartKind::LogicState);
    const int open = f.place(PartKind::PushButton);
    const int pressed = f.place(PartKind::PushButton);
    f.wire(probe, 1, open, 1);
    f.wire(probe, 1, pressed, 1);
    f.wire(open, 2, f.place(PartKind::FiveVolt), 1);
    f.wire(pressed, 2, f.place(PartKind::Ground), 1);
    ASSERT_TRUE(f.setUp());
    f.state(pressed, 0) = 1;
    EXPECT_EQ(f.level(probe, 1), NodeLevel::Floating);
}

TEST(CircuitSolver, GateTruthTablesWithFloatingInputs)
{
    // Inputs: 1 high (5 Volt), 0 low (Ground), 5 floating (a pin of the processor configured as an input, which
    // satisfies the set-up yet drives nothing).
    struct Case {
        PartKind kind;
        int a, b;
        NodeLevel out;
    };
    const Case cases[] = {
        {PartKind::And, 1, 1, NodeLevel::DrivenHigh},      {PartKind::And, 1, 0, NodeLevel::DrivenLow},
        {PartKind::And, 5, 1, NodeLevel::DrivenLow},       {PartKind::Nand, 5, 1, NodeLevel::DrivenLow},
        {PartKind::Nand, 0, 1, NodeLevel::DrivenHigh},     {PartKind::Or, 5, 0, NodeLevel::DrivenHigh},
        {PartKind::Or, 0, 0, NodeLevel::DrivenLow},        {PartKind::Nor, 0, 0, NodeLevel::DrivenHigh},
        {PartKind::Nor, 5, 0, NodeLevel::DrivenLow},       {PartKind::Xor, 5, 1, NodeLevel::DrivenHigh},
        {PartKind::Xor, 5, 5, NodeLevel::DrivenLow},       {PartKind::Xor, 1, 1, NodeLevel::DrivenLow},
        {PartKind::Xnor, 5, 5, NodeLevel::DrivenHigh},     {PartKind::Xnor, 1, 0, NodeLevel::DrivenLow},
        {PartKind::Inverter, 0, 0, NodeLevel::DrivenHigh}, {PartKind::Inverter, 5, 0, NodeLevel::DrivenLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << kindIndex(c.kind) << " a " << c.a << " b " << c.b);
        platform::testing::FakeDesktop desktop;
        BoardFixture f;
        const int pic = f.place(PartKind::Processor);
        const int gate = f.place(c.kind);
        const int inputs = c.kind == PartKind::Inverter ? 1 : 2;
        for (int pin = 1; pin <= inputs; ++pin) {
            const int value = pin == 1 ? c.a : c.b;
            if (value == 5) {
                f.wire(gate, pin, pic, pin);
            } else {
                f.wire(gate, pin, f.place(value == 1 ? PartKind::FiveVolt : PartKind::Ground), 1);
            }
        }
        f.board.ports.OPTION = 0xFF; // no pull-ups anywhere
        ASSERT_TRUE(f.setUp()) << desktop.lastMessage();
        EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable);
        EXPECT_EQ(wordLevel(f.state(gate, 0)), c.out);
    }
}

TEST(CircuitSolver, AnInverterOnItsOwnInputFindsNoSolution)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int inv = f.place(PartKind::Inverter);
    f.wire(inv, 2, inv, 1);
    ASSERT_TRUE(f.setUp());
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Feedback);
    EXPECT_EQ(solverMessage(SolverCode::Feedback), "Possible feedback condition. Cannot find a solution.");
    EXPECT_FALSE(solverCodeSounds(SolverCode::Feedback));
}

TEST(CircuitSolver, LedCodes)
{
    struct Case {
        PartKind anode, cathode; // on each end
        int mode;
        SolverCode code;
    };
    const Case cases[] = {
        {PartKind::FiveVolt, PartKind::PullDown, kLedLit, SolverCode::Stable},
        {PartKind::PullUp, PartKind::Ground, kLedLit, SolverCode::Stable},
        {PartKind::PullUp, PartKind::PullDown, kLedOff, SolverCode::Stable},
        {PartKind::Ground, PartKind::FiveVolt, kLedOff, SolverCode::Stable},
        {PartKind::FiveVolt, PartKind::Ground, kLedOverload, SolverCode::LedOverload},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << kindIndex(c.anode) << "-" << kindIndex(c.cathode));
        platform::testing::FakeDesktop desktop;
        BoardFixture f;
        const int led = f.place(PartKind::Led);
        f.wire(led, 1, f.place(c.anode), 1);
        f.wire(led, 2, f.place(c.cathode), 1);
        ASSERT_TRUE(f.setUp());
        EXPECT_EQ(f.solver.AnalyzeCircuit(), c.code);
        EXPECT_EQ(f.state(led, 0), c.mode);
    }
    EXPECT_EQ(solverMessage(SolverCode::LedOverload), "LED will be damaged by excess voltage.");
}

TEST(CircuitSolver, ElectronicSwitchFollowsItsControlAndRefusesAShort)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int sw = f.place(PartKind::ElectronicSwitch);
    const int pic = f.place(PartKind::Processor);
    f.wire(sw, 1, pic, 6); // control from RB0
    f.wire(sw, 2, f.place(PartKind::FiveVolt), 1);
    f.wire(sw, 3, f.place(PartKind::Ground), 1);
    ASSERT_TRUE(f.setUp());
    f.board.ports.OPTION = 0xFF;
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable); // floating control: stays open
    EXPECT_EQ(f.state(sw, 0), 0);
    f.board.ports.TRISB = 0xFE;
    f.board.ports.PORTB = 0x01;
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::SwitchShort);
    EXPECT_EQ(f.state(sw, 0), 0);
    EXPECT_EQ(solverMessage(SolverCode::SwitchShort), "Short circuit through switch contact.");
}

TEST(CircuitSolver, KeypadJoiningTheRailsIsAShort)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int keypad = f.place(PartKind::Keypad);
    f.wire(keypad, 1, f.place(PartKind::FiveVolt), 1);
    f.wire(keypad, 8, f.place(PartKind::Ground), 1);
    ASSERT_TRUE(f.setUp());
    f.state(keypad, 0) = 1;
    f.state(keypad, 1) = 1;
    f.state(keypad, 2) = 8;
    f.state(keypad, 3) = 1;
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::SwitchShort);
    EXPECT_EQ(f.state(keypad, 3), 0);
}

TEST(CircuitSolver, ProcessorOutputsAgainstADriverAndItsInputPins)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int pic = f.place(PartKind::Processor);
    f.wire(pic, 6, f.place(PartKind::FiveVolt), 1); // RB0 to 5 Volt
    f.wire(pic, 5, f.place(PartKind::Ground), 1);   // RA4 to Ground
    f.wire(pic, 1, f.place(PartKind::PullDown), 1); // RA0 pulled low
    ASSERT_TRUE(f.setUp());
    ProcessorPorts& ports = f.board.ports;
    ports.OPTION = 0x00; // port B pull-ups on
    ports.PortAPins = 0x01;
    EXPECT_TRUE(f.solver.SetPICInputLatchData());
    EXPECT_EQ(ports.PortAPins, 0x00); // RA0 low, RA4 low
    EXPECT_EQ(ports.PortBPins, 0xFF); // RB0 high, the others pulled up
    ports.OPTION = 0x80;
    ports.PortBPins = 0x02;
    f.solver.SetPICInputLatchData();
    EXPECT_EQ(ports.PortBPins, 0x03); // floating pins keep their bits
    ports.TRISA = 0x0F;               // RA4 an output: open drain may meet Ground
    ports.TrisChanged = true;
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable);
    ports.TRISB = 0xFE; // RB0 an output against 5 Volt
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::PicPinsShorted);
    ports.TrisChanged = false;
    EXPECT_EQ(f.solver.AnalyzeCircuit(), SolverCode::Stable); // only checked after a direction write
}

} // namespace

namespace {

// A display or chip whose pins are wired to the processor's port B (pin p of the part to RB(p - 1)) and whose
// other pins go where the test says; port B is an output port the test sets.
struct PortBBoard : kivobench::testing::BoardFixture {
    int pic = place(PartKind::Processor);
    int part;
    PortBBoard(PartKind kind, int wiredPins) : part(place(kind))
    {
        for (int pin = 1; pin <= wiredPins; ++pin) {
            wire(part, pin, pic, 5 + pin);
        }
    }
    SolverCode solveWith(std::uint8_t portb)
    {
        board.ports.TRISB = 0;
        board.ports.PORTB = portb;
        return solver.AnalyzeCircuit();
    }
};

TEST(DisplayModels, SingleDigitLightsThroughAResistorOrOverloads)
{
    platform::testing::FakeDesktop desktop;
    for (const bool driven : {false, true}) {
        SCOPED_TRACE(driven);
        PortBBoard f(PartKind::SevenSegment, 8);
        if (driven) {
            f.wire(f.part, 9, f.place(PartKind::Ground), 1);
        } else {
            f.wire(f.part, 9, f.place(PartKind::PullDown), 1);
        }
        ASSERT_TRUE(f.setUp()) << desktop.lastMessage();
        EXPECT_EQ(f.solveWith(0x06), driven ? SolverCode::LedOverload : SolverCode::Stable); // segments b and c
        EXPECT_EQ(f.state(f.part, 0), kLedOff);
        EXPECT_EQ(f.state(f.part, 1), driven ? kLedOverload : kLedLit);
        EXPECT_EQ(f.state(f.part, 2), driven ? kLedOff : kLedLit); // the pass ended at the first overload
    }
    PortBBoard open(PartKind::SevenSegment, 8); // common unwired: all dark
    ASSERT_TRUE(open.setUp());
    EXPECT_EQ(open.solveWith(0xFF), SolverCode::Stable);
    EXPECT_EQ(open.state(open.part, 0), kLedOff);
}

TEST(DisplayModels, ResistorDigitMultiDigitAndDotMatrix)
{
    platform::testing::FakeDesktop desktop;
    PortBBoard digit(PartKind::SevenSegmentResistors, 8);
    digit.wire(digit.part, 9, digit.place(PartKind::Ground), 1);
    ASSERT_TRUE(digit.setUp());
    EXPECT_EQ(digit.solveWith(0x7F), SolverCode::Stable);
    EXPECT_EQ(digit.state(digit.part, 6), kLedLit);
    EXPECT_EQ(digit.state(digit.part, 7), kLedOff);

    PortBBoard multi(PartKind::MultiSevenSegment, 8);             // segments a..g and the colon on RB0..RB7
    multi.wire(multi.part, 10, multi.place(PartKind::Ground), 1); // digit 2 driven low
    ASSERT_TRUE(multi.setUp());
    multi.solveWith(0x81);                           // a and the colon
    EXPECT_EQ(multi.board.multiSegmentState[7], 1);  // digit 2, a
    EXPECT_EQ(multi.board.multiSegmentState[28], 1); // the colon
    EXPECT_EQ(multi.board.multiSegmentState[0], 0);  // digit 1 has no common

    PortBBoard dots(PartKind::DotMatrix, 7);                    // rows on RB0..RB6
    dots.wire(dots.part, 10, dots.place(PartKind::Ground), 1);  // column 2 driven low
    dots.wire(dots.part, 8, dots.place(PartKind::PullDown), 1); // column 0 only pulled low
    ASSERT_TRUE(dots.setUp());
    dots.solveWith(0x05); // rows 0 and 2 high
    EXPECT_EQ(dots.board.dotMatrixState[7 * 2 + 0], 1);
    EXPECT_EQ(dots.board.dotMatrixState[7 * 2 + 1], 0);
    EXPECT_EQ(dots.board.dotMatrixState[7 * 2 + 2], 1);
    EXPECT_EQ(dots.board.dotMatrixState[0], 0);
}

TEST(DisplayModels, DecoderTable)
{
    platform::testing::FakeDesktop desktop;
    struct Case {
        std::uint8_t portb; // RB0..RB3 = A..D, RB4 = LT, RB5 = LE, RB6 = BL
        int outputs;
    };
    const Case cases[] = {
        {0x50 | 0, 0x3F},  {0x50 | 6, 0x7C}, {0x50 | 9, 0x67},
        {0x50 | 10, 0x00}, {0x40 | 3, 0x7F}, // LT low: all segments
        {0x10 | 3, 0x00},                    // BL low
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.portb));
        PortBBoard f(PartKind::Decoder, 7);
        ASSERT_TRUE(f.setUp()) << desktop.lastMessage();
        f.solveWith(c.portb);
        EXPECT_EQ(f.state(f.part, 0), c.outputs);
    }
    PortBBoard latch(PartKind::Decoder, 7);
    ASSERT_TRUE(latch.setUp());
    latch.solveWith(0x50 | 2);
    latch.solveWith(0x70 | 7); // LE high: the outputs hold
    EXPECT_EQ(latch.state(latch.part, 0), 0x5B);
}

TEST(DisplayModels, ShiftRegisterShiftsOnRisingEdges)
{
    platform::testing::FakeDesktop desktop;
    PortBBoard f(PartKind::SerialToParallel, 4); // Clk, Sa, Sb, Clr on RB0..RB3
    ASSERT_TRUE(f.setUp()) << desktop.lastMessage();
    f.solveWith(0x0E); // clock low, Sa = Sb = 1, Clr high
    f.solveWith(0x0F); // rising edge
    f.solveWith(0x0E);
    f.solveWith(0x0F);
    EXPECT_EQ(f.state(f.part, 1), 0x03);
    f.solveWith(0x0A); // Sb low, clock falls: nothing
    f.solveWith(0x0B); // rises: a 0 comes in
    EXPECT_EQ(f.state(f.part, 1), 0x06);
    f.solveWith(0x03); // Clr low
    EXPECT_EQ(f.state(f.part, 1), 0);
}

} // namespace
