#include "SerialBoardPort.h"

namespace kivolingo {

SerialBoardPort::SerialBoardPort()
{
    m_serial.SetBaudrate(19200);
    m_serial.SetDataBits(serial::d8bit);
    m_serial.SetCheckParity(false);
    m_serial.SetNotifyErrors(serial::neDialog);
}

std::optional<int> SerialBoardPort::open()
{
    // The start-up tells the student which port failed and what that means, in place of the bare system text;
    // after that every write to the port that never opened would repeat it, so those stay quiet.
    m_serial.SetNotifyErrors(serial::neNone);
    m_serial.SetPortOpen(true);
    if (!m_serial.PortOpen()) {
        return m_serial.ErrorCode();
    }
    m_serial.SetNotifyErrors(serial::neDialog);
    return std::nullopt;
}

} // namespace kivolingo
