/*
 * Produces the level of the board's output line for a given cycle. levelAt also moves the state
 * on: it ends a frame, sets the gap after it and starts the next queued byte, so it must be called
 * with cycles that never go back.
 */
#include "BitSender.h"

#include "BitTiming.h"

#include <algorithm>

namespace boardemu {

void BitSender::holdOff(std::uint64_t untilCycle)
{
    m_notBefore = std::max(m_notBefore, untilCycle);
}

bool BitSender::levelAt(std::uint64_t cycle)
{
    // A frame started at cycle 0 ends at 4166, and nothing may follow before 5000.
    if (m_frameStart && cycle >= bitEdge(*m_frameStart, kFrameBits)) {
        holdOff(bitEdge(*m_frameStart, kFrameBits + kGapBits));
        m_frameStart.reset();
    }
    if (!m_frameStart && !m_queue.empty() && cycle >= m_notBefore) {
        m_frameStart = cycle;
        m_frameByte = m_queue.front();
        m_queue.pop_front();
    }
    if (!m_frameStart) {
        return !(m_stopRequest && cycle >= m_notBefore);
    }
    // Cycle 416 of a frame still gives bit 0, cycle 417 gives bit 1.
    const auto bit = static_cast<int>((cycle - *m_frameStart) * kMonitorBaud / kCyclesPerSecond);
    if (bit == 0) {
        return false;
    }
    if (bit > 8) {
        return true;
    }
    return (m_frameByte >> (bit - 1)) & 1;
}

void BitSender::clear()
{
    m_queue.clear();
    m_frameStart.reset();
    m_stopRequest = false;
}

} // namespace boardemu
