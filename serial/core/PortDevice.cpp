#include "PortDevice.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

namespace serial {
namespace {

// 0 for the rates that only the custom-rate call can set.
speed_t standardSpeed(int baudrate)
{
    switch (baudrate) {
    case 110:
        return B110;
    case 300:
        return B300;
    case 600:
        return B600;
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return 0;
    }
}

tcflag_t parityFlags(int parityCode)
{
    switch (parityCode) {
    case 1:
        return PARENB | PARODD;
    case 2:
        return PARENB;
    case 3:
        return PARENB | PARODD | CMSPAR;
    case 4:
        return PARENB | CMSPAR;
    default:
        return 0;
    }
}

// A pseudo-terminal keeps 8 data bits without parity whatever it is given, and the C library reports that as
// EINVAL although everything else was applied; a pseudo-terminal has no bits on a wire, so that is no failure.
bool onlyFramingRefused(int fd, const termios& wanted, int error)
{
    termios held{};
    if (error != EINVAL || ::tcgetattr(fd, &held) != 0) {
        return false;
    }
    constexpr tcflag_t framing = CSIZE | PARENB | PARODD | CMSPAR;
    return (held.c_cflag & ~framing) == (wanted.c_cflag & ~framing) && held.c_iflag == wanted.c_iflag;
}

} // namespace

std::string devicePathFor(int port)
{
    const std::string name = "KIVO_COM" + std::to_string(port);
    if (const char* chosen = std::getenv(name.c_str()); chosen && *chosen) {
        return chosen;
    }
    return "/dev/ttyS" + std::to_string(port - 1);
}

int openPortDevice(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    int error = 0;
    if (!::isatty(fd)) {
        error = ENOTTY;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    }
    if (error != 0) {
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

int applyLineSettings(int fd, const LineSettings& settings)
{
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) {
        return errno;
    }
    ::cfmakeraw(&tio);
    tio.c_cflag |= CREAD | CLOCAL;
    // CIBAUD may still hold a custom input rate from before; the standard call below sets both rates anew.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CIBAUD);
    tio.c_cflag |= settings.byteSize == 7 ? CS7 : CS8;
    tio.c_cflag |= parityFlags(settings.parityCode);
    if (settings.stopBitsCode == 2) {
        tio.c_cflag |= CSTOPB;
    }
    if (settings.ctsOutFlow || settings.rtsHandshake) {
        tio.c_cflag |= CRTSCTS;
    }
    tio.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY | PARMRK | IGNPAR);
    if (settings.checkParity && settings.parityCode != 0) {
        tio.c_iflag |= INPCK;
    }
    if (settings.xonXoff) {
        tio.c_iflag |= IXON | IXOFF;
        tio.c_cc[VSTART] = static_cast<cc_t>(settings.xonChar);
        tio.c_cc[VSTOP] = static_cast<cc_t>(settings.xoffChar);
    }
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    const speed_t speed = standardSpeed(settings.baudrate);
    ::cfsetispeed(&tio, speed ? speed : B38400);
    ::cfsetospeed(&tio, speed ? speed : B38400);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        const int error = errno;
        if (!onlyFramingRefused(fd, tio, error)) {
            return error;
        }
    }
    return speed ? 0 : setCustomBaudrate(fd, settings.baudrate);
}

} // namespace serial
