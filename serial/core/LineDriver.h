#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace serial {

enum class ModemLine { Rts, Dtr };

// The modem input lines and the counts of rings and breaks seen so far.
struct ModemInputs {
    bool cts = false;
    bool dsr = false;
    bool rlsd = false;
    std::uint32_t rings = 0;
    std::uint32_t breaks = 0;
};

// The modem control lines of an open port. Pseudo-terminals have none, so the lines sit behind this interface:
// the system driver uses the serial ioctls, tests a recording fake.
class LineDriver {
public:
    virtual ~LineDriver() = default;
    virtual bool setLine(int fd, ModemLine line, bool on) = 0;
    // Nothing when the device cannot tell.
    virtual std::optional<ModemInputs> readInputs(int fd) = 0;
};

// TIOCMBIS/TIOCMBIC and TIOCMGET/TIOCGICOUNT. A device without modem lines (a pseudo-terminal) accepts the
// output lines silently and reports no inputs.
std::shared_ptr<LineDriver> systemLineDriver();

} // namespace serial
