#pragma once

#include "SerialTypes.h"

#include <string>

namespace serial {

// COMn is /dev/ttyS<n-1> unless the environment variable KIVO_COMn names another device.
std::string devicePathFor(int port);

// Opens the device for reading and writing, without making it the controlling terminal, not blocking, and held
// exclusively (another program that holds it makes the open fail with EBUSY). Returns the descriptor, or -1
// with errno set.
int openPortDevice(const std::string& path);

// Gives the line settings to an open device: raw bytes, reads that return at once. Rates that the standard
// speed table lacks go through the driver's custom-rate call. Returns 0, or the errno of the failing call.
int applyLineSettings(int fd, const LineSettings& settings);

// The custom-rate call alone (termios2 with BOTHER); 0 or an errno.
int setCustomBaudrate(int fd, int baudrate);
// The output rate the device holds, or -1.
int deviceBaudrate(int fd);

} // namespace serial
