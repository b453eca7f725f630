#include "SerialBoardPort.h"

#include "serial/qt/QtEventDispatch.h"

namespace kivosim {

SerialBoardPort::SerialBoardPort()
{
    serial::installQtDispatch();
    m_serial.SetBaudrate(19200);
    m_serial.SetDataBits(serial::d8bit);
    m_serial.SetParity(serial::paNone);
    m_serial.SetStopBits(serial::st1bit);
    m_serial.SetRxQueueSize(20);
    m_serial.SetTxQueueSize(20);
    m_serial.SetCheckParity(false);
    m_serial.SetNotifyErrors(serial::neEvent);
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

// A rate the component does not know is refused with its own message, and the port opens at the rate it had.
bool SerialBoardPort::open(int port, int baudrate)
{
    m_serial.SetPort(port);
    m_serial.SetBaudrate(baudrate);
    m_serial.SetPortOpen(true);
    return m_serial.PortOpen();
}

} // namespace kivosim
