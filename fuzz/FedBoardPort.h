#pragma once

#include "lib/boardlink/BoardPort.h"

#include <cstddef>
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

} // namespace kivofuzz
