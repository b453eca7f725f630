#pragma once

#include <string>

namespace serial {

// What a program tells its user when its board's port cannot be opened at start: which port and device, why,
// the program's own words (none where the system's reason is all it says), and what follows. For example
// "COM1 (/dev/ttyS0): Device or resource busy. The programmer board's features are off; set KIVO_COM1 or
// com.dat to use another port."
std::string portUnavailableMessage(int port, int errorNumber, const std::string& programText = {});

} // namespace serial
