#pragma once

#include "lib/boardlink/BoardPort.h"
#include "serial/core/TSerial.h"

namespace kivobench {

// The programmer board's dialogue carried by the window's serial port.
class SerialLinkPort final : public boardlink::BoardPort {
public:
    explicit SerialLinkPort(serial::TSerial& serial) : m_serial(serial) {}
    void SendChar(char c) override { m_serial.SendChar(c); }
    void SendString(const std::string& s) override { m_serial.SendString(s); }
    bool ReceiveChar(char& c) override { return m_serial.ReceiveChar(c) == 1; }

private:
    serial::TSerial& m_serial;
};

} // namespace kivobench
