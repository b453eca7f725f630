#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace boardemu {

// The board's side of the line into the chip (RA0): queued bytes go out as frames one after the other, and the
// board's stop request holds the line low. Time is the socket chip's cycle count and only moves forward.
class BitSender {
public:
    // Between two frames the line idles this long, so the monitor is back in its receive loop before the next
    // start bit: it leaves the loop only after the middle of the stop bit.
    static constexpr int kGapBits = 2;

    void send(std::uint8_t byte) { m_queue.push_back(byte); }
    // No frame starts before this cycle.
    void holdOff(std::uint64_t untilCycle);
    // While asked, the line is held low once the queued frames have gone out and the gap after them has passed:
    // the monitor reads a command's last byte to its end before it looks at the line again.
    void setStopRequest(bool on) { m_stopRequest = on; }
    bool stopRequest() const { return m_stopRequest; }
    // The line's level at this cycle; starts the next frame when its turn has come.
    bool levelAt(std::uint64_t cycle);
    // Nothing waits and no frame is on the line.
    bool idle() const { return m_queue.empty() && !m_frameStart; }
    // Everything dropped, the frame on the line too: the line idles high.
    void clear();

private:
    std::deque<std::uint8_t> m_queue;
    std::optional<std::uint64_t> m_frameStart;
    std::uint8_t m_frameByte = 0;
    std::uint64_t m_notBefore = 0;
    bool m_stopRequest = false;
};

} // namespace boardemu
