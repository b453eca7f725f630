#pragma once

#include "BoardPort.h"
#include "serial/core/TSerial.h"

namespace kivosim {

// The board port on the serial component, set up as KivoSim's Serial1: 8 data bits, no parity, one stop bit,
// queues of 20, parity checking off, errors reported by event. Its events reach the window through the Qt
// event loop.
class SerialBoardPort final : public BoardPort {
public:
    SerialBoardPort();

    bool open(int port, int baudrate) override;
    bool isOpen() const override { return m_serial.PortOpen(); }
    void close() override { m_serial.SetPortOpen(false); }
    int errorCode() const override { return m_serial.ErrorCode(); }
    void SendChar(char c) override { m_serial.SendChar(c); }
    void SendString(const std::string& s) override { m_serial.SendString(s); }
    bool ReceiveChar(char& c) override { return m_serial.ReceiveChar(c) == 1; }

private:
    serial::TSerial m_serial;
};

} // namespace kivosim
