#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace serial {

// Frames received characters into messages: start character, body, end character and a fixed count of
// appended characters. A start character always restarts the message, also in the middle of one.
class MessageFramer {
public:
    enum State : std::uint8_t { Idle = 0, Collecting = 1, Appending = 2, Complete = 3 };

    // The whole message once the character completes one.
    std::optional<std::string> feed(char ch, char startChar, char endChar, std::uint16_t appendCount);

    State state() const { return m_state; }
    const std::string& text() const { return m_text; }

private:
    State m_state = Idle;
    std::uint16_t m_remaining = 0;
    std::string m_text;
};

} // namespace serial
