#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace boardemu {

// What the board's receiver makes of the line from the chip (RA1).
struct LineEvent {
    enum class Kind {
        Byte,         // a whole frame
        Pulse,        // a short low pulse, not a start bit: the monitor's answer to a stop request
        FramingError, // a frame whose stop bit was low: dropped
    };
    Kind kind = Kind::Byte;
    std::uint8_t byte = 0;
    std::uint64_t cycle = 0; // when it was recognised
};

// The board's side of the line out of the chip: a falling edge starts a frame, each bit is sampled in its middle,
// and a start bit found high again at its middle was no start bit. The level is given after every instruction, as
// it stands from that cycle on.
class BitReceiver {
public:
    // The monitor holds its line low for four cycles to acknowledge a stop request; a start bit lasts 416.
    static constexpr std::uint64_t kLongestPulseCycles = 32;

    // Gives the kind of the event this observation completed, if any.
    std::optional<LineEvent::Kind> observe(std::uint64_t cycle, bool level);
    // The line idles high and no frame is in progress.
    void reset();
    std::vector<LineEvent> takeEvents();

private:
    void edge(std::uint64_t cycle, bool level);
    void sample(bool level);

    std::vector<LineEvent> m_events;
    bool m_level = true;
    std::uint64_t m_lowSince = 0;
    bool m_inFrame = false;
    std::uint64_t m_frameStart = 0;
    int m_nextBit = 0;
    std::uint8_t m_byte = 0;
};

} // namespace boardemu
