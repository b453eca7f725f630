/*
 * Builds small boards out of parts and wires, runs the netlist set-up on them and checks the
 * nodes, part slots, state words and messages that result. Each test declares a FakeDesktop whose
 * messages it can read, places parts, wires them by the slot numbers `place` returns and then
 * calls `setUp`. Nodes, slots and state words are read after that call, since they are its result.
 * The fault table does the same in a loop, with one board for each case.
 */
#include "bench/tests/core/BoardFixture.h"
#include "platform/testing/FakeDesktop.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kivobench;
using kivobench::testing::BoardFixture;

namespace {

// A processor with no wires is not registered: its slot reads -1 and no node is made, yet the
// set-up still succeeds.
TEST(Netlist, AnEmptyBoardSetsUpWithoutNodes)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    f.place(PartKind::Processor);
    EXPECT_TRUE(f.setUp());
    EXPECT_EQ(f.board.partSlots.ProcessorSlot, -1);
    EXPECT_EQ(f.board.nodeCount(), 0);
    EXPECT_TRUE(desktop.messages().empty());
}

// C++ leaves open which of two `place` calls inside one `wire` call runs first, so a case whose
// message names a slot must place that part in a statement of its own.
TEST(Netlist, StaticFaultsAndTheirMessages)
{
    struct Case {
        const char* name;
        std::function<void(BoardFixture&)> build;
        std::string message; // empty: the set-up passes
    };
    const Case cases[] = {
        {"two 5 Volt parts",
         [](BoardFixture& f) { f.wire(f.place(PartKind::FiveVolt), 1, f.place(PartKind::FiveVolt), 1); },
         "A short circuit exists between power rails."},
        {"5 Volt on Ground",
         [](BoardFixture& f) { f.wire(f.place(PartKind::FiveVolt), 1, f.place(PartKind::Ground), 1); },
         "A short circuit exists between power rails."},
        {"two gate outputs",
         [](BoardFixture& f) {
             // Both inputs are held at 5 Volt, so the joined outputs on pin 2 are the one fault
             // left to report.
             const int v = f.place(PartKind::FiveVolt);
             const int a = f.place(PartKind::Inverter);
             const int b = f.place(PartKind::Inverter);
             f.wire(v, 1, a, 1);
             f.wire(a, 1, b, 1);
             f.wire(a, 2, b, 2);
         },
         "Some IC output or power pins are shorted."},
        {"gate input on another gate's input only",
         [](BoardFixture& f) {
             // Two joined inputs share a node, but nothing on it sets a level, so being wired is
             // not enough to pass.
             const int a = f.place(PartKind::Inverter);
             const int b = f.place(PartKind::Inverter);
             f.wire(a, 1, b, 1);
         },
         "Some input pins are floating."},
        {"gate input on a pull-up",
         [](BoardFixture& f) { f.wire(f.place(PartKind::Inverter), 1, f.place(PartKind::PullUp), 1); }, ""},
        {"gate input through a resistor to 5 Volt",
         [](BoardFixture& f) {
             // The resistor passes on the level from its far pin, so the input's own node needs no
             // source. The open-ended resistor further down shows that a resistor by itself does
             // not count.
             const int r = f.place(PartKind::ResistorUpright);
             f.wire(f.place(PartKind::Inverter), 1, r, 1);
             f.wire(r, 2, f.place(PartKind::FiveVolt), 1);
         },
         ""},
        {"gate input on a resistor with an open end",
         [](BoardFixture& f) { f.wire(f.place(PartKind::Inverter), 1, f.place(PartKind::ResistorUpright), 1); },
         "Some input pins are floating."},
        {"gate input on a processor pin",
         [](BoardFixture& f) { f.wire(f.place(PartKind::Inverter), 1, f.place(PartKind::Processor), 6); }, ""},
        {"converter DOut on Ground",
         [](BoardFixture& f) { f.wire(f.place(PartKind::Converter), 1, f.place(PartKind::Ground), 1); },
         "Cannot connect a Power Component to DOut"},
        {"21 separate nets",
         [](BoardFixture& f) {
             // Eleven processor-to-LCD nets and ten decoder nets make 21, with a separate pair of
             // pins for each so that none merge. This takes 13 parts, within the 20 a board holds,
             // so the node limit is the one reached.
             const int p = f.place(PartKind::Processor);
             const int lcd = f.place(PartKind::LcdModule);
             for (int pin = 1; pin <= 11; ++pin) {
                 f.wire(p, pin, lcd, pin);
             }
             const int d = f.place(PartKind::Decoder);
             for (int pin = 1; pin <= 10; ++pin) {
                 f.wire(d, pin, f.place(PartKind::LogicState), 1);
             }
         },
         "Too many node connections."},
        {"a sixth member",
         [](BoardFixture& f) {
             // Placed first, so it has slot 0, the number in the expected message. Its pin and
             // five LED pins make six members, one more than a node takes.
             const int v = f.place(PartKind::FiveVolt);
             for (int i = 0; i < 5; ++i) {
                 f.wire(v, 1, f.place(PartKind::Led), 1);
             }
         },
         "Component 0 has too many connections."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desktop and board for each case keep earlier messages and parts out of the later
        // checks.
        platform::testing::FakeDesktop desktop;
        BoardFixture f;
        c.build(f);
        EXPECT_EQ(f.setUp(), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(desktop.messages().empty());
        } else {
            // A fault gives one message, not a series. The assert also ends the test before
            // `lastMessage` is read from an empty list.
            ASSERT_EQ(desktop.messages().size(), 1u);
            EXPECT_EQ(desktop.lastMessage(), c.message);
        }
    }
}

TEST(Netlist, DuplicateWiresAreRemovedBeforeTheNodes)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int v = f.place(PartKind::FiveVolt);
    const int led = f.place(PartKind::Led);
    f.wire(v, 1, led, 1);
    f.wire(v, 1, led, 1);
    // The same connection with its ends swapped is a duplicate too. Three wires shrink to one, and
    // with the pull-down's wire two remain.
    f.wire(led, 1, v, 1);
    f.wire(led, 2, f.place(PartKind::PullDown), 1);
    EXPECT_TRUE(f.setUp());
    EXPECT_EQ(f.board.circuit.WireCount(), 2);
    // Node 0 joins two pins, yet `Used` is 4: it grows by two for each member, unlike `members()`.
    EXPECT_EQ(f.board.node(0).Used, 4);
    EXPECT_EQ(f.board.circuit.component(led).PinNode[1], 0);
    EXPECT_EQ(f.board.circuit.component(led).PinNode[2], 1);
}

TEST(Netlist, ARingOfWiresPutsEachPinInOnce)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int v = f.place(PartKind::FiveVolt);
    const int a = f.place(PartKind::Led);
    const int b = f.place(PartKind::Led);
    const int c = f.place(PartKind::Led);
    const int d = f.place(PartKind::Led);
    f.wire(v, 1, a, 1);
    f.wire(a, 1, b, 1);
    f.wire(b, 1, c, 1);
    f.wire(c, 1, d, 1);
    f.wire(d, 1, v, 1); // closes the ring
    EXPECT_TRUE(f.setUp());
    EXPECT_TRUE(desktop.messages().empty());
    // Were the 5 Volt pin entered again where the ring closes, the node would have six members and
    // the set-up would fail.
    EXPECT_EQ(f.board.node(0).members(), 5);
}

TEST(Netlist, SinglePartsAreRegisteredWithTheirStartWords)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    const int v = f.place(PartKind::FiveVolt);
    const int square = f.place(PartKind::SquareWave);
    const int decoder = f.place(PartKind::Decoder);
    const int stepper = f.place(PartKind::Stepper);
    // The square wave needs a wire to be registered, so it gets a partner here.
    f.wire(square, 2, f.place(PartKind::LogicState), 1);
    for (int pin = 1; pin <= 4; ++pin) {
        f.wire(v, 1, decoder, pin); // five members on the node: the most it takes
    }
    // The first node is full, so the last three inputs take a second source. The two 5 Volt parts
    // stay on separate nodes and so do not count as a short.
    const int v2 = f.place(PartKind::FiveVolt);
    for (int pin = 5; pin <= 7; ++pin) {
        f.wire(v2, 1, decoder, pin);
    }
    for (int pin = 1; pin <= 4; ++pin) {
        f.wire(f.place(PartKind::PullDown), 1, stepper, pin);
    }
    ASSERT_TRUE(f.setUp()) << desktop.lastMessage();
    EXPECT_EQ(f.board.partSlots.SquareWaveSlot, square);
    EXPECT_EQ(wordLevel(f.state(square, 0)), NodeLevel::DrivenLow);
    EXPECT_EQ(f.state(square, 1), 200);
    EXPECT_EQ(f.board.partSlots.DecoderSlot, decoder);
    EXPECT_EQ(f.state(decoder, 0), 127);
    EXPECT_EQ(f.state(stepper, 1), f.board.circuit.component(stepper).Left + 61);
}

TEST(Netlist, AnUnwiredSquareWaveIsNotRegistered)
{
    platform::testing::FakeDesktop desktop;
    BoardFixture f;
    f.place(PartKind::SquareWave);
    // A valid net elsewhere on the board, so the slot stays -1 for want of a wire on the square
    // wave, not because the board is empty.
    f.wire(f.place(PartKind::Inverter), 1, f.place(PartKind::PullUp), 1);
    EXPECT_TRUE(f.setUp());
    EXPECT_EQ(f.board.partSlots.SquareWaveSlot, -1);
}

} // namespace
