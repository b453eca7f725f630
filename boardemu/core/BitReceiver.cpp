/*
 * Decodes a line level, given with its cycle, into bytes, framing errors and short pulses. observe
 * first takes the overdue samples with the old level, then passes a change to edge, which opens
 * frames and recognises pulses, while sample collects the bits. Events pile up until takeEvents,
 * and cycles must not go backwards.
 */
#include "BitReceiver.h"

#include "BitTiming.h"

#include <utility>

namespace boardemu {

// When one call completes several events, only the last one's kind is returned; takeEvents still
// gives them all.
std::optional<LineEvent::Kind> BitReceiver::observe(std::uint64_t cycle, bool level)
{
    const std::size_t before = m_events.size();
    // Samples due before this cycle saw the level that stood until now.
    while (m_inFrame && bitMiddle(m_frameStart, static_cast<std::uint64_t>(m_nextBit)) < cycle) {
        // A frame starting at cycle 1000 has its start bit sampled at 1208. A change at exactly
        // 1208 still counts for it, because the comparison is strict and leaves that sample to a
        // later call.
        sample(m_level);
    }
    if (level != m_level) {
        edge(cycle, level);
    }
    if (m_events.size() == before) {
        return std::nullopt;
    }
    return m_events.back().kind;
}

void BitReceiver::edge(std::uint64_t cycle, bool level)
{
    m_level = level;
    if (!level) {
        m_lowSince = cycle;
        if (!m_inFrame) {
            m_inFrame = true;
            m_frameStart = cycle;
            m_nextBit = 0;
            m_byte = 0;
        }
        return;
    }
    // A low of 100 cycles is no pulse, but its start bit is found high at cycle 208 and the frame
    // is dropped without an event.
    if (cycle - m_lowSince <= kLongestPulseCycles) {
        if (m_inFrame && m_nextBit == 0) {
            m_inFrame = false;
        }
        m_events.push_back({LineEvent::Kind::Pulse, 0, cycle});
    }
}

void BitReceiver::sample(bool level)
{
    const std::uint64_t at = bitMiddle(m_frameStart, static_cast<std::uint64_t>(m_nextBit));
    if (m_nextBit == 0) {
        m_inFrame = !level;
    } else if (m_nextBit <= 8) {
        // Frame bit 1 is data bit 0, so a high level at m_nextBit 3 sets 04h.
        m_byte = static_cast<std::uint8_t>(m_byte | (level ? 1u << (m_nextBit - 1) : 0u));
    } else {
        m_events.push_back({level ? LineEvent::Kind::Byte : LineEvent::Kind::FramingError, m_byte, at});
        m_inFrame = false;
    }
    ++m_nextBit;
}

void BitReceiver::reset()
{
    m_events.clear();
    m_level = true;
    m_inFrame = false;
}

std::vector<LineEvent> BitReceiver::takeEvents()
{
    return std::exchange(m_events, {});
}

} // namespace boardemu
