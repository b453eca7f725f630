/*
 * Passes the serial component's events on to the program's callbacks, looked up at each event so
 * they may be set after construction.
 */
#include "SerialBoardPort.h"

namespace boardlink {

SerialBoardPort::SerialBoardPort(serial::EventQueue& events, std::shared_ptr<serial::LineDriver> lines)
    : m_serial(events, std::move(lines))
{
    m_serial.OnRxData = [this](serial::TSerial&) {
        if (onRxData) {
            onRxData();
        }
    };
    m_serial.OnError = [this](serial::TSerial&) {
        if (onError) {
            onError();
        }
    };
}

bool SerialBoardPort::open(int port, int baudrate)
{
    // Port and rate must be set before the port opens with them.
    m_serial.SetPort(port);
    m_serial.SetBaudrate(baudrate);
    m_serial.SetPortOpen(true);
    return m_serial.PortOpen();
}

} // namespace boardlink
