#include "SerialBoardPort.h"

#include "serial/qt/QtEventDispatch.h"

namespace kivosim {

// KivoSim's Serial1: 8 data bits, no parity, one stop bit, queues of 20, parity checking off, errors reported by
// event. Its events reach the window through the Qt event loop.
std::unique_ptr<boardlink::SerialBoardPort> makeSerialBoardPort()
{
    serial::installQtDispatch();
    auto port = std::make_unique<boardlink::SerialBoardPort>();
    serial::TSerial& serial = port->serial();
    serial.SetBaudrate(19200);
    serial.SetDataBits(serial::d8bit);
    serial.SetParity(serial::paNone);
    serial.SetStopBits(serial::st1bit);
    serial.SetRxQueueSize(20);
    serial.SetTxQueueSize(20);
    serial.SetCheckParity(false);
    serial.SetNotifyErrors(serial::neEvent);
    return port;
}

} // namespace kivosim
