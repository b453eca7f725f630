#pragma once

#include <optional>

namespace serial {
class TSerial;
}

namespace kivolingo {

// KivoLingo's serial port to the programmer board, as the start-up, the compile and closing use it.
class BoardPort {
public:
    virtual ~BoardPort() = default;
    virtual void setPort(int port) = 0;
    virtual void setBaudrate(int baudrate) = 0;
    // Nothing when the port opened, or the system's error number for why it did not (no such device, busy, no
    // permission); an exception means the port could not be set up at all.
    virtual std::optional<int> open() = 0;
    virtual void SendChar(char c) = 0;
    // The port the programming dialogue talks on; none where the link is no serial port.
    virtual serial::TSerial* port() { return nullptr; }
};

} // namespace kivolingo
