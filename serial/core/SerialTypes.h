#pragma once

#include <cstdint>

namespace serial {

// Declared in this order: the value is the position, as the owners' settings rely on.
enum eParity { paNone, PaOdd, paEven, paMark, paSpace };
enum eDataBits { d7bit, d8bit };
enum eStopBits { st1bit, st2bit };
enum eFlowControl { fcNone, fcRTS_CTS, fcDTR_DSR, fcXON_XOF };
enum eOpModes { rxNormal, rxMessage };
enum eNotifyErr { neDialog, neEvent, neNone };
enum eModemInSignal { msCTS, msDSR, msRLSD };

// COM1 to COM9.
constexpr int kFirstPort = 1;
constexpr int kLastPort = 9;

// The line settings as the component fills them before it gives them to the device.
struct LineSettings {
    int baudrate = 9600;
    bool binary = true;
    bool checkParity = true;
    bool ctsOutFlow = false;
    bool dsrOutFlow = false;
    bool rtsHandshake = false;
    bool dtrHandshake = false;
    bool xonXoff = false;
    int xonLimit = 0;
    int xoffLimit = 0;
    int byteSize = 7;
    int parityCode = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int stopBitsCode = 0; // 0 one stop bit, 2 two stop bits
    char xonChar = 17;
    char xoffChar = 19;
    char errorChar = 63;
};

// No write time-out record: a write never outlives its call (SendChar's and SendString's own waits bound it and
// withdraw what is left), so a driver-level limit under flow control, longer than those waits, would bound
// nothing. Reads return at once through the device's settings (no minimum count, no wait).

} // namespace serial
