#pragma once

#include "BoardDialogue.h"

#include "serial/core/PortSettingsFile.h"

#include <string>

namespace kivoburner {

// The serial port the programmer board hangs on, as com.dat sets it: its number and rate, the label the window
// shows once it is set up, and whether it is being opened (a failed open is told once, by the start-up).
class BoardLine {
public:
    explicit BoardLine(BoardPort& port) : m_port(port) {}

    // Opens the port with both handshake lines high; false when the port could not be set up at all.
    bool open(const serial::PortSettings& settings);
    bool opening() const { return m_opening; }
    int number() const { return m_number; }
    int baudrate() const { return m_baudrate; }
    const std::string& label() const { return m_label; }
    // "COM1 (/dev/ttyS0)": the port as com.dat names it and the device it stands for.
    std::string name() const;
    // What a board operation on the closed port says.
    std::string closedMessage() const;

private:
    BoardPort& m_port;
    int m_number = 1;
    int m_baudrate = 19200;
    bool m_opening = false;
    std::string m_label;
};

} // namespace kivoburner
