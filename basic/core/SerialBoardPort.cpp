#include "SerialBoardPort.h"

namespace kivolingo {

SerialBoardPort::SerialBoardPort()
{
    m_serial.SetBaudrate(19200);
    m_serial.SetDataBits(serial::d8bit);
    m_serial.SetCheckParity(false);
    m_serial.SetNotifyErrors(serial::neDialog);
}

} // namespace kivolingo
