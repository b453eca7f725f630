/*
 * Carries out the modem-line calls with Linux ioctls on the caller's descriptor, through one
 * shared driver object that holds no state.
 */
#include "LineDriver.h"

#include <cerrno>
#include <linux/serial.h>
#include <sys/ioctl.h>

namespace serial {
namespace {

constexpr int kNoIoctlCommand = 515; // what some drivers leak for an ioctl they lack

bool hasNoModemLines(int error)
{
    return error == ENOTTY || error == EINVAL || error == kNoIoctlCommand;
}

class SystemLineDriver final : public LineDriver {
public:
    bool setLine(int fd, ModemLine line, bool on) override
    {
        int bits = line == ModemLine::Rts ? TIOCM_RTS : TIOCM_DTR;
        // Both requests touch only the bits given, so switching RTS leaves DTR as it is.
        if (::ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0) {
            return true;
        }
        // Reached only after a failed ioctl, whose errno decides: ENOTTY counts as success, EBADF
        // gives false.
        return hasNoModemLines(errno);
    }

    std::optional<ModemInputs> readInputs(int fd) override
    {
        int bits = 0;
        if (::ioctl(fd, TIOCMGET, &bits) != 0) {
            return std::nullopt;
        }
        ModemInputs inputs;
        inputs.cts = (bits & TIOCM_CTS) != 0;
        inputs.dsr = (bits & TIOCM_DSR) != 0;
        inputs.rlsd = (bits & TIOCM_CD) != 0;
        serial_icounter_struct counts{};
        // The counters are optional: if this call fails, the line states are still returned, with
        // rings and breaks at 0.
        if (::ioctl(fd, TIOCGICOUNT, &counts) == 0) {
            inputs.rings = static_cast<std::uint32_t>(counts.rng);
            inputs.breaks = static_cast<std::uint32_t>(counts.brk);
        }
        return inputs;
    }
};

} // namespace

std::shared_ptr<LineDriver> systemLineDriver()
{
    static auto driver = std::make_shared<SystemLineDriver>();
    return driver;
}

} // namespace serial
