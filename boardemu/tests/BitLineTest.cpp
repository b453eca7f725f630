#include "boardemu/core/BitReceiver.h"
#include "boardemu/core/BitSender.h"
#include "boardemu/core/BitTiming.h"

#include <gtest/gtest.h>

namespace boardemu {
namespace {

using Kind = LineEvent::Kind;

// Feeds the receiver the sender's line every `step` cycles, as the socket chip would after each instruction.
std::vector<LineEvent> loopBack(BitSender& sender, std::uint64_t cycles, std::uint64_t step = 1)
{
    BitReceiver receiver;
    for (std::uint64_t cycle = 0; cycle < cycles; cycle += step) {
        receiver.observe(cycle, sender.levelAt(cycle));
    }
    return receiver.takeEvents();
}

TEST(BitLine, FramesAt2400BaudComeBackWhole)
{
    const std::uint8_t bytes[] = {0x00, 0xFF, 0x55, 0xAA, 0x01, 0x80, 0x58, 0x51};
    for (const std::uint64_t step : {1u, 2u, 3u}) { // one- and two-cycle instructions
        SCOPED_TRACE(step);
        BitSender sender;
        for (const std::uint8_t byte : bytes) {
            sender.send(byte);
        }
        const auto events =
            loopBack(sender, bitCycles(std::size(bytes) * (kFrameBits + BitSender::kGapBits) + 2), step);
        ASSERT_EQ(events.size(), std::size(bytes));
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].kind, Kind::Byte);
            EXPECT_EQ(events[i].byte, bytes[i]);
        }
        EXPECT_TRUE(sender.idle());
    }
}

TEST(BitLine, AFrameLastsTenBitsAndTheNextWaitsForTheGap)
{
    BitSender sender;
    sender.send(0x00);
    sender.send(0x00);
    EXPECT_FALSE(sender.levelAt(0));                 // start bit
    EXPECT_FALSE(sender.levelAt(bitEdge(0, 9) - 1)); // the last data bit
    EXPECT_TRUE(sender.levelAt(bitEdge(0, 9)));      // stop bit
    EXPECT_EQ(bitEdge(0, 1), 416u);                  // 416 2/3 cycles a bit
    EXPECT_EQ(bitEdge(0, 3), 1250u);
    EXPECT_TRUE(sender.levelAt(bitEdge(0, kFrameBits + BitSender::kGapBits) - 1));
    EXPECT_FALSE(sender.levelAt(bitEdge(0, kFrameBits + BitSender::kGapBits)));
}

TEST(BitLine, AStopRequestHoldsTheLineLowOnceWhatIsQueuedHasGoneOut)
{
    BitSender sender;
    sender.send(0xFF);
    sender.send(0xFF);
    EXPECT_FALSE(sender.levelAt(0));
    sender.setStopRequest(true);
    EXPECT_TRUE(sender.levelAt(bitEdge(0, 5))); // the frame goes on
    const std::uint64_t second = bitEdge(0, kFrameBits + BitSender::kGapBits);
    EXPECT_FALSE(sender.levelAt(second)); // the queued frame's start bit
    EXPECT_TRUE(sender.levelAt(bitEdge(second, 9)));
    const std::uint64_t end = bitEdge(second, kFrameBits);
    EXPECT_TRUE(sender.levelAt(end)); // the gap after the last frame
    EXPECT_TRUE(sender.idle());
    EXPECT_FALSE(sender.levelAt(end + bitCycles(BitSender::kGapBits) + 1)); // then the request holds the line
    sender.setStopRequest(false);
    EXPECT_TRUE(sender.levelAt(end + bitCycles(BitSender::kGapBits) + 2));
    sender.send(0x00);
    sender.clear();
    EXPECT_TRUE(sender.levelAt(end + bitCycles(10)));
    EXPECT_TRUE(sender.idle());
}

TEST(BitLine, TheReceiverTellsPulsesAndBrokenFramesFromBytes)
{
    BitReceiver receiver;
    receiver.observe(0, true);
    receiver.observe(100, false); // low for four cycles: the monitor's acknowledgement
    EXPECT_EQ(receiver.observe(104, true), Kind::Pulse);
    receiver.observe(1000, false); // a frame whose stop bit stays low
    receiver.observe(bitEdge(1000, 10) + 10, false);
    receiver.observe(bitEdge(1000, 12), true);
    receiver.observe(bitEdge(1000, 13), false); // a start bit that is high again at its middle
    receiver.observe(bitEdge(1000, 13) + 100, true);
    receiver.observe(bitEdge(1000, 20), true);
    const auto events = receiver.takeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::Pulse);
    EXPECT_EQ(events[1].kind, Kind::FramingError);
    EXPECT_TRUE(receiver.takeEvents().empty());
}

} // namespace
} // namespace boardemu
