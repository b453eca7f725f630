#include "SerialBoardPort.h"

namespace kivolingo {

SerialBoardPort::SerialBoardPort()
{
    serial().SetBaudrate(19200);
    serial().SetDataBits(serial::d8bit);
    serial().SetCheckParity(false);
    serial().SetNotifyErrors(serial::neDialog);
}

bool SerialBoardPort::open(int port, int baudrate)
{
    // The start-up tells the student which port failed and what that means, in place of the bare system text;
    // after that every write to the port that never opened would repeat it, so those stay quiet.
    serial().SetNotifyErrors(serial::neNone);
    if (!boardlink::SerialBoardPort::open(port, baudrate)) {
        return false;
    }
    serial().SetNotifyErrors(serial::neDialog);
    return true;
}

} // namespace kivolingo
