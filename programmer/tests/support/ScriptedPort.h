#pragma once

#include "lib/boardlink/BoardPort.h"

#include <string>
#include <string_view>
#include <vector>

namespace kivoburner::testing {

// A board line that is always open, keeps every command sent and answers with what the test or the fuzz input
// gives it, as a serial line brings it: the screen reads the piece at its received-data event.
class ScriptedPort final : public boardlink::BoardPort {
public:
    bool open(int, int) override { return true; }
    bool isOpen() const override { return true; }
    void setBaudrate(int) override {}
    void SendChar(char c) override { sent.emplace_back(1, c); }
    void SendString(const std::string& text) override { sent.push_back(text); }
    bool ReceiveChar(char& c) override
    {
        if (m_waiting.empty()) {
            return false;
        }
        c = m_waiting.front();
        m_waiting.erase(0, 1);
        return true;
    }
    bool setSignal(int, bool) override { return true; }
    int openError() const override { return 0; }

    void reply(std::string_view text)
    {
        m_waiting = text;
        onRxData();
    }
    std::vector<std::string> sent;

private:
    std::string m_waiting;
};

} // namespace kivoburner::testing
