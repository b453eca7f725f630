/*
 * Opens the board's serial port from the stored settings and builds the texts that name it.
 */
#include "BoardLine.h"

#include "serial/core/PortDevice.h"

#include <exception>

namespace kivoburner {

bool BoardLine::open(const serial::PortSettings& settings)
{
    // Kept before the attempt, so name and closedMessage speak of this port even when opening
    // fails.
    m_baudrate = settings.baudrate;
    m_number = settings.port;
    m_opening = true;
    try {
        // A false here still ends in true below; only an exception makes open report failure, with
        // the old label kept.
        if (m_port.open(settings.port, settings.baudrate)) {
            m_port.setSignal(0, true);
            m_port.setSignal(1, true);
        }
    } catch (const std::exception&) {
        m_opening = false;
        return false;
    }
    m_opening = false;
    m_label = "Com Port   " + std::to_string(settings.port);
    return true;
}

std::string BoardLine::name() const
{
    return "COM" + std::to_string(m_number) + " (" + serial::devicePathFor(m_number) + ")";
}

std::string BoardLine::closedMessage() const
{
    return name() + " is closed. The programmer board's features are off; set KIVO_COM" + std::to_string(m_number) +
           " or com.dat to use another port.";
}

} // namespace kivoburner
