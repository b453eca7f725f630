/*
 * Feeds mouse events to a BoardEditor and checks what they leave in the Circuit behind it: parts
 * placed, moved or deleted, wires drawn or cut, buttons and keys toggled. Each test builds its own
 * fixture. Where an action asks a question, the answer is queued on the FakeDesktop before the
 * event that raises it.
 */
#include "bench/core/BoardEditor.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivobench;
using Button = BoardEditor::Button;

namespace {

// The editor comes last because its initializer uses the members above it. Its callback captures
// this, so a copied fixture would keep counting in the original.
struct EditorFixture {
    Circuit circuit;
    BenchOptions options;
    int steps = 0;
    BoardEditor editor{circuit, options, [this] { ++steps; }};

    // A part whose grid point (corner plus anchor) is at (gx, gy).
    int at(PartKind kind, int gx, int gy)
    {
        // addPart takes the top left corner: an LED, anchor (7, 2), asked for at (70, 70) gets
        // Left 63 and Top 68.
        return circuit.addPart(kind, gx - partInfo(kind).anchorX, gy - partInfo(kind).anchorY);
    }
    void click(int x, int y, Button button = Button::Left, bool shift = false, bool ctrl = false)
    {
        editor.mouseMove(x, y);
        editor.mouseDown(x, y);
        editor.mouseUp(x, y, button, shift, ctrl);
    }
};

TEST(BoardEditor, PlacingSnapsTheGridPointAndKeepsThePartOnTheBoard)
{
    struct Case {
        int x, y;
        int left, top;
    };
    // Grid points are multiples of 7, rounded down: y 200 gives 196, less the anchor's 2 is Top
    // 194. In the last case x 3 would give 0 and a Left of -7, so the part ends one step in.
    const Case cases[] = {
        {100, 100, 91, 96},   // grid point (98, 98)
        {630, 200, 609, 194}, // pulled back from the right edge in steps of 7
        {100, 20, 91, 54},    // dragged into the tool strip: grid y 56
        {3, 440, 0, 418},     // the left edge: grid x 7; the bottom: pulled back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
        platform::testing::FakeDesktop desktop;
        EditorFixture f;
        f.editor.startPlacing(PartKind::Led);
        ASSERT_TRUE(f.editor.placing());
        f.editor.mouseMove(c.x, c.y);
        f.editor.mouseUp(c.x, c.y, Button::Left, false, false);
        ASSERT_EQ(f.circuit.ComponentTotal(), 1);
        EXPECT_EQ(f.circuit.component(0).Left, c.left);
        EXPECT_EQ(f.circuit.component(0).Top, c.top);
        EXPECT_EQ(f.circuit.component(0).Bottom, c.top + 32);
        EXPECT_TRUE(f.editor.schematicChanged());
    }
    EditorFixture f;
    f.editor.startPlacing(PartKind::Led);
    f.editor.mouseMove(100, 100);
    f.editor.mouseUp(100, 100, Button::Right, false, false); // cancels
    EXPECT_EQ(f.circuit.ComponentTotal(), 0);
    EXPECT_FALSE(f.editor.placing());
}

TEST(BoardEditor, AWireRunsFromPinToPinInStraightPieces)
{
    platform::testing::FakeDesktop desktop;
    EditorFixture f;
    const int five = f.at(PartKind::FiveVolt, 70, 70); // pin 1 at (70, 84)
    const int led = f.at(PartKind::Led, 140, 70);      // pin 1 at (140, 70)
    f.editor.mouseMove(71, 85);
    EXPECT_EQ(f.editor.cursor(), BoardEditor::Cursor::Crosshair);
    f.click(71, 85);
    ASSERT_TRUE(f.editor.wiring());
    f.click(71, 63);  // a vertical piece up to the grid
    f.click(71, 62);  // within 2 pixels of the last bend: nothing
    f.click(140, 64); // across
    f.click(141, 70); // down onto the LED's anode
    EXPECT_FALSE(f.editor.wiring());
    ASSERT_EQ(f.circuit.WireCount(), 1);
    const TWiringData& wire = f.circuit.wire(0);
    // Each point is six digits, three for x and three for y: (70, 84), (70, 63), (140, 63), (140,
    // 70). The ends sit exactly on the pins although the clicks were a pixel off.
    EXPECT_EQ(wire.Path, "070084070063140063140070");
    EXPECT_EQ(wire.FromComponent, five);
    EXPECT_EQ(wire.FromPin, 1);
    EXPECT_EQ(wire.ToComponent, led);
    EXPECT_EQ(wire.ToPin, 1);

    f.click(71, 85);
    f.click(80, 84, Button::Right); // cancels the new wire
    EXPECT_FALSE(f.editor.wiring());
    EXPECT_EQ(f.circuit.WireCount(), 1);

    // This point lies on the horizontal piece from (70, 63) to (140, 63). The cut needs only a
    // release there, without a press.
    f.editor.mouseMove(100, 63);
    EXPECT_EQ(f.editor.cursor(), BoardEditor::Cursor::Cutter);
    f.editor.mouseUp(100, 63, Button::Right, false, false); // any button cuts
    EXPECT_EQ(f.circuit.WireCount(), 0);
}

TEST(BoardEditor, DeletingAPartRenumbersTheWiresAfterIt)
{
    platform::testing::FakeDesktop desktop;
    EditorFixture f;
    const int a = f.at(PartKind::Led, 70, 70);
    const int b = f.at(PartKind::Led, 140, 70);
    const int c = f.at(PartKind::Led, 210, 70);
    f.circuit.addWire(a, 1, b, 1);
    f.circuit.addWire(b, 2, c, 2);
    desktop.answerNext(platform::Answer::No);
    // y 90 is on the LED's body, which spans 68 to 100, and clear of pin 1 at y 70, where a plain
    // click would start a wire.
    f.click(71, 90, Button::Left, false, true);
    EXPECT_EQ(desktop.lastMessage(), "Removing this component will delete some wiring. Continue?");
    EXPECT_EQ(f.circuit.ComponentTotal(), 3);
    desktop.answerNext(platform::Answer::Yes);
    f.click(71, 90, Button::Left, false, true);
    ASSERT_EQ(f.circuit.ComponentTotal(), 2);
    ASSERT_EQ(f.circuit.WireCount(), 1);
    // Part 0 took the wire from a to b with it. b and c moved down from 1 and 2 to 0 and 1, and
    // the surviving wire's ends follow.
    EXPECT_EQ(f.circuit.wire(0).FromComponent, 0);
    EXPECT_EQ(f.circuit.wire(0).ToComponent, 1);

    f.options.componentDeleteWarn = false;
    desktop.clear();
    f.click(141, 90, Button::Left, false, true);
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_EQ(f.circuit.ComponentTotal(), 1);
    EXPECT_EQ(f.circuit.WireCount(), 0);
}

TEST(BoardEditor, MovingAWiredPartAsksFirst)
{
    platform::testing::FakeDesktop desktop;
    EditorFixture f;
    const int a = f.at(PartKind::Led, 70, 70);
    f.circuit.addWire(a, 1, f.at(PartKind::Led, 140, 70), 1);
    f.click(71, 90, Button::Left, true);
    ASSERT_TRUE(f.editor.placing());
    f.editor.mouseMove(280, 280);
    desktop.answerNext(platform::Answer::No);
    // The question comes at the drop, not at the pick-up. No leaves the part at Left 63 with its
    // wire; Yes, further down, puts it at 280 - 7 = 273 and drops the wire.
    f.editor.mouseUp(280, 280, Button::Left, false, false);
    EXPECT_EQ(desktop.lastMessage(), "Moving this component will delete some wiring. Continue?");
    EXPECT_EQ(f.circuit.component(a).Left, 63);
    EXPECT_EQ(f.circuit.WireCount(), 1);

    f.click(71, 90, Button::Left, true);
    f.editor.mouseMove(280, 280);
    desktop.answerNext(platform::Answer::Yes);
    f.editor.mouseUp(280, 280, Button::Left, false, false);
    EXPECT_EQ(f.circuit.component(a).Left, 273);
    EXPECT_EQ(f.circuit.WireCount(), 0);
}

TEST(BoardEditor, TheWireListHoldsNinetyNine)
{
    platform::testing::FakeDesktop desktop;
    EditorFixture f;
    const int a = f.at(PartKind::Led, 70, 70);
    const int b = f.at(PartKind::Led, 140, 70);
    for (int i = 0; i < kMaxWires; ++i) {
        f.circuit.addWire(a, 1, b, 1);
    }
    // A full list is reported at the first click on a pin, before a wire is begun.
    f.click(70, 70);
    EXPECT_FALSE(f.editor.wiring());
    EXPECT_EQ(desktop.lastMessage(), "Wire Connection Buffer is full");
}

TEST(BoardEditor, ButtonsAndKeysActOnTheCircuit)
{
    platform::testing::FakeDesktop desktop;
    EditorFixture f;
    const int button = f.circuit.addPart(PartKind::PushButton, 70, 70);
    const int keypad = f.circuit.addPart(PartKind::Keypad, 140, 140);
    f.click(70 + 10, 70 + 8);
    EXPECT_EQ(f.circuit.component(button).State[0], 1);
    EXPECT_EQ(f.circuit.component(button).State[1], 1);
    f.click(70 + 10, 70 + 8);
    EXPECT_EQ(f.circuit.component(button).State[0], 0);
    EXPECT_EQ(f.steps, 2);

    const auto& keys = f.circuit.component(keypad).State;
    f.click(140 + 33, 140 + 50); // column 1, row 2: key 10
    EXPECT_EQ(keys[0], 1);
    // Words 1 and 2 are the keypad pins the key joins: row 2 gives 2 + 1 = 3, column 1 gives 1 + 5
    // = 6.
    EXPECT_EQ(keys[1], 3);
    EXPECT_EQ(keys[2], 6);
    f.click(140 + 75, 140 + 70); // another key while one is held: nothing
    EXPECT_EQ(keys[2], 6);
    // The ignored key does not reach the step callback, so two clicks raise the count only from 2
    // to 3.
    EXPECT_EQ(f.steps, 3);
    f.click(140 + 33, 140 + 50); // the held key again releases it
    EXPECT_EQ(keys[0], 0);
    EXPECT_EQ(f.steps, 4);
}

} // namespace
