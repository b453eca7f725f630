#pragma once

#include <string>

namespace boardlink {

// The serial port as a program's dialogue with the programmer board uses it: the program hands it TSerial, tests a
// recorder.
class BoardPort {
public:
    virtual ~BoardPort() = default;
    virtual void SendChar(char c) = 0;
    virtual void SendString(const std::string& s) = 0;
    // One waiting character; false when none is left.
    virtual bool ReceiveChar(char& c) = 0;
};

} // namespace boardlink
