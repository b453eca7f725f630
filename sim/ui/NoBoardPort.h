#pragma once

#include "lib/boardlink/BoardPort.h"

namespace kivosim {

// The window's port until a program or test hands it one: it opens nothing, sends nothing and is never open,
// which is how the simulator runs without a board.
class NoBoardPort final : public boardlink::BoardPort {
public:
    void SendChar(char) override {}
    void SendString(const std::string&) override {}
    bool ReceiveChar(char&) override { return false; }
};

} // namespace kivosim
