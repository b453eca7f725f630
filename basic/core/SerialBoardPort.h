#pragma once

#include "BoardPort.h"
#include "serial/core/TSerial.h"

namespace kivolingo {

// The board port over the suite's serial component, with KivoLingo's line settings: 8 data bits, no parity
// check, errors shown in a dialog.
class SerialBoardPort final : public BoardPort {
public:
    SerialBoardPort();
    void setPort(int port) override { m_serial.SetPort(port); }
    void setBaudrate(int baudrate) override { m_serial.SetBaudrate(baudrate); }
    std::optional<int> open() override;
    void SendChar(char c) override { m_serial.SendChar(c); }
    serial::TSerial* port() override { return &m_serial; }

private:
    serial::TSerial m_serial;
};

} // namespace kivolingo
