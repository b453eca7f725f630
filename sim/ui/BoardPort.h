#pragma once

#include "lib/boardlink/BoardPort.h"

#include <functional>
#include <string>

namespace kivosim {

// The main window's serial port to the programmer board. The default has no port: it opens nothing, sends
// nothing and is never open, which is how the simulator runs without a board.
class BoardPort : public boardlink::BoardPort {
public:
    virtual bool open(int /*port*/, int /*baudrate*/) { return false; }
    virtual bool isOpen() const { return false; }
    virtual void close() {}
    // The system's reason for the last failed port operation (an errno), 0 when there is none.
    virtual int errorCode() const { return 0; }
    void SendChar(char) override {}
    void SendString(const std::string&) override {}
    bool ReceiveChar(char&) override { return false; }

    // Set by the window, run on the user-interface thread: characters are waiting, a port operation failed.
    std::function<void()> onRxData;
    std::function<void()> onError;
};

} // namespace kivosim
