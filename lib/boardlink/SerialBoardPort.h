#pragma once

#include "BoardPort.h"
#include "serial/core/TSerial.h"

#include <memory>

namespace boardlink {

// The board port on the serial component. Each program sets its own line settings on serial() before it opens;
// the component's events reach the program through onRxData and onError.
class SerialBoardPort : public BoardPort {
public:
    explicit SerialBoardPort(serial::EventQueue& events = serial::EventQueue::userInterface(),
                             std::shared_ptr<serial::LineDriver> lines = serial::systemLineDriver());

    // A rate the component does not know is refused with its own message, and the port opens at the rate it had.
    bool open(int port, int baudrate) override;
    bool isOpen() const override { return m_serial.PortOpen(); }
    void close() override { m_serial.SetPortOpen(false); }
    int openError() const override { return m_serial.PortOpen() ? 0 : m_serial.ErrorCode(); }
    void setBaudrate(int baudrate) override { m_serial.SetBaudrate(baudrate); }
    void SendChar(char c) override { m_serial.SendChar(c); }
    void SendString(const std::string& s) override { m_serial.SendString(s); }
    bool ReceiveChar(char& c) override { return m_serial.ReceiveChar(c) == 1; }
    bool setSignal(int line, bool on) override { return m_serial.SetSignal(line, on); }

    serial::TSerial& serial() { return m_serial; }

private:
    serial::TSerial m_serial;
};

} // namespace boardlink
