#pragma once

#include "lib/boardlink/BoardPort.h"

#include <string>
#include <vector>

namespace kivoburner::testing {

// A board line that is always open, keeps what is sent and never answers.
class RecordingPort final : public boardlink::BoardPort {
public:
    bool open(int, int) override { return true; }
    bool isOpen() const override { return true; }
    void setBaudrate(int) override {}
    void SendChar(char c) override { sent.emplace_back(1, c); }
    void SendString(const std::string& text) override { sent.push_back(text); }
    bool ReceiveChar(char&) override { return false; }
    bool setSignal(int, bool) override { return true; }
    int openError() const override { return 0; }
    std::vector<std::string> sent;
};

} // namespace kivoburner::testing
