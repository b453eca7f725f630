/*
 * Pins the exact text of portUnavailableMessage, first from chosen port numbers, error codes and
 * program texts, then from the state a TSerial is left in after a failed open. PortEnvironment
 * objects decide which device stands behind each COM number, so the device named in a message
 * follows from the test's own setting.
 */
#include "serial/core/PortUnavailable.h"
#include "SerialTestSupport.h"
#include "platform/testing/FakeDesktop.h"
#include "serial/core/TSerial.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace serial {
namespace {

// Stops before the port number, so each expected text supplies its own digit after KIVO_COM.
const std::string kWhatFollows = " The programmer board's features are off; set KIVO_COM";

TEST(PortUnavailable, NamesThePortItsDeviceWhyAndWhatFollows)
{
    const serial::testing::PortEnvironment standard(1, "");
    const serial::testing::PortEnvironment chosen(2, "/dev/ttyUSB0");
    struct Case {
        int port;
        int error;
        std::string programText;
        std::string message;
    };
    // The second program text lacks a full stop and gets one; the third already ends in one and it
    // is not doubled. Error 0 adds no system reason.
    const Case cases[] = {
        {1, EBUSY, "",
         "COM1 (/dev/ttyS0): Device or resource busy." + kWhatFollows + "1 or com.dat to use another port."},
        {2, ENOENT, "Serial port access error. You may need to reset the programmer board",
         "COM2 (/dev/ttyUSB0): No such file or directory. Serial port access error. You may need to reset the "
         "programmer board." +
             kWhatFollows + "2 or com.dat to use another port."},
        {1, 0, "Serial access error. You may need to reset the programmer board.",
         "COM1 (/dev/ttyS0): Serial access error. You may need to reset the programmer board." + kWhatFollows +
             "1 or com.dat to use another port."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(portUnavailableMessage(c.port, c.error, c.programText), c.message);
    }
}

TEST(PortUnavailable, APortThatCannotBeOpenedGivesItsReason)
{
    const serial::testing::PortEnvironment missing(3, "/nonexistent/kivo-port");
    platform::testing::FakeDesktop desktop;
    TSerial port;
    port.SetPort(3);
    // No box and no event: the failure is then known only from ErrorCode, which is what the
    // message is built from.
    port.SetNotifyErrors(neNone);
    port.SetPortOpen(true);
    ASSERT_FALSE(port.PortOpen());
    EXPECT_EQ(portUnavailableMessage(port.Port(), port.ErrorCode()),
              "COM3 (/nonexistent/kivo-port): No such file or directory." + kWhatFollows +
                  "3 or com.dat to use another port.");
}

} // namespace
} // namespace serial
