#pragma once

#include "lib/boardlink/BoardPort.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kivofuzz {

// A board port that sends nowhere and receives the piece of fuzz input last fed to it.
class FedBoardPort final : public boardlink::BoardPort {
public:
    void SendChar(char) override {}
    void SendString(const std::string&) override {}
    bool ReceiveChar(char& c) override
    {
        if (m_at >= m_waiting.size()) {
            return false;
        }
        c = m_waiting[m_at++];
        return true;
    }
    void feed(std::string_view piece)
    {
        m_waiting = piece;
        m_at = 0;
    }

private:
    std::string_view m_waiting;
    std::size_t m_at = 0;
};

// Walks fuzz input as a serial line and the acts around it. A lead byte with its top bit clear is followed by a
// piece of (lead % 16) + 1 characters, fed to the port before `heard()`; a lead with it set is one act,
// `act(lead, rest)`, which may take bytes from the front of the rest.
template <typename Heard, typename Act>
void feedInTurns(FedBoardPort& port, std::string_view input, Heard heard, Act act)
{
    while (!input.empty()) {
        const auto lead = static_cast<std::uint8_t>(input.front());
        input.remove_prefix(1);
        if (lead & 0x80) {
            act(lead, input);
            continue;
        }
        const std::string_view piece = input.substr(0, lead % 16 + 1);
        port.feed(piece);
        heard();
        input.remove_prefix(piece.size());
    }
}

} // namespace kivofuzz
