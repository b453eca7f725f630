/*
 * Joins port, device, system reason and program text into one line, leaving out the parts that are
 * absent.
 */
#include "PortUnavailable.h"

#include "PortDevice.h"

#include <cstring>

namespace serial {

namespace {

std::string sentence(std::string text)
{
    // Adds the full stop only where it is missing, so texts with and without one join alike; empty
    // text stays empty.
    if (!text.empty() && text.back() != '.') {
        text += '.';
    }
    return text;
}

} // namespace

std::string portUnavailableMessage(int port, int errorNumber, const std::string& programText)
{
    const std::string com = "COM" + std::to_string(port);
    std::string message = com + " (" + devicePathFor(port) + "):";
    if (errorNumber != 0) {
        message += " " + sentence(std::strerror(errorNumber));
    }
    if (!programText.empty()) {
        message += " " + sentence(programText);
    }
    return message + " The programmer board's features are off; set KIVO_" + com + " or com.dat to use another port.";
}

} // namespace serial
