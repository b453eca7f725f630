/*
 * Checks the fixed geometry of the part kinds, then the rules for starting to place a part on a
 * circuit. The second test fills one circuit step by step, so its checks depend on their order: an
 * empty board, one with a processor, then a full one. A refusal is an empty result, and the
 * desktop's message list tells a silent one from one that is announced.
 */
#include "bench/core/Placement.h"
#include "platform/testing/FakeDesktop.h"

#include <gtest/gtest.h>

using namespace kivobench;

namespace {

TEST(PartCatalogue, PinsSitOnTheGridFromTheAnchor)
{
    for (int index = 0; index < kPartKinds; ++index) {
        const PartKind kind = kindAt(index);
        const PartInfo& info = partInfo(kind);
        for (int pin = 0; pin < info.pinCount; ++pin) {
            // The array counts pins from 0 while wires number them from 1, hence the `pin + 1` in
            // the trace.
            const PinPoint& p = info.pins[static_cast<std::size_t>(pin)];
            SCOPED_TRACE(::testing::Message() << "kind " << index << " pin " << pin + 1);
            // A remainder of zero also holds for pins left of or above the anchor, where the
            // difference is negative.
            EXPECT_EQ((p.x - info.anchorX) % kGrid, 0);
            // The asynchronous link's pins lie one pixel above the grid.
            EXPECT_EQ((p.y - info.anchorY + (kind == PartKind::AsyncLink ? 1 : 0)) % kGrid, 0);
            EXPECT_LT(p.x, info.width);
            EXPECT_LT(p.y, info.height);
        }
    }
    EXPECT_EQ(partInfo(PartKind::Processor).pinCount, 13);
    EXPECT_EQ(partInfo(PartKind::LcdModule).pinCount, 11);
    EXPECT_EQ(partInfo(PartKind::MultiSevenSegment).pinCount, 12);
    EXPECT_EQ(partInfo(PartKind::PortInterface).pinCount, 0);
    EXPECT_EQ(partInfo(PartKind::SevenSegmentResistors).mask, "led7m");
}

TEST(Placement, StartsAtItsGridPointOrIsRefused)
{
    platform::testing::FakeDesktop desktop;
    Circuit circuit;
    const auto box = startPlacement(circuit, PartKind::Led);
    ASSERT_TRUE(box);
    // The box is 14 wide and 32 high, the size of an LED.
    EXPECT_EQ(box->left, 203);
    EXPECT_EQ(box->top, 54);
    EXPECT_EQ(box->right, 217);
    EXPECT_EQ(box->bottom, 86);

    circuit.addPart(PartKind::Processor, 0, 0);
    EXPECT_FALSE(startPlacement(circuit, PartKind::Processor)); // silently: one processor only
    // The processor takes one of the 20 places, so 19 LEDs follow. They may share one spot, since
    // `addPart` does not refuse an overlap.
    while (circuit.ComponentTotal() < kMaxParts) {
        circuit.addPart(PartKind::Led, 140, 70);
    }
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(startPlacement(circuit, PartKind::Processor)); // the placed flag comes before the count
    EXPECT_TRUE(desktop.messages().empty());
    EXPECT_FALSE(startPlacement(circuit, PartKind::Led));
    EXPECT_EQ(desktop.lastMessage(), "Component count exceeds 20");
    // `addPart` keeps the limit itself and returns -1 on a full board.
    EXPECT_EQ(circuit.addPart(PartKind::Led, 0, 0), -1);
}

} // namespace
