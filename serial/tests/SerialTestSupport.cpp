/*
 * Gives the serial tests a pseudo-terminal in place of a real port, a scoped variable that points
 * a COM number at it, and loops that drain an EventQueue on the calling thread. A test makes the
 * terminal first, hands its path to a PortEnvironment, and then opens the component.
 */
#include "SerialTestSupport.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace serial::testing {

TestPty::TestPty()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    char name[128];
    ::ptsname_r(m_master, name, sizeof name);
    m_path = name;
    // Kept open so the line stays up between opens, raw so nothing echoes before the component sets it.
    m_keeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    ::tcgetattr(m_keeper, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_keeper, TCSANOW, &tio);
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
}

TestPty::~TestPty()
{
    ::close(m_keeper);
    ::close(m_master);
}

// The master does not block, so a full terminal gives EAGAIN and is polled for up to 50 ms before
// the next try. An error other than EAGAIN or EINTR drops the rest without a report.
void TestPty::write(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
            return;
        } else {
            pollfd out{m_master, POLLOUT, 0};
            ::poll(&out, 1, 50);
        }
    }
}

// Each poll gets only the time that is left, so timeoutMs bounds the whole call. The result can
// exceed expected, since one read takes up to 4096 bytes.
std::string TestPty::read(int timeoutMs, std::size_t expected)
{
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (received.size() < expected) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            break;
        }
        pollfd in{m_master, POLLIN, 0};
        if (::poll(&in, 1, static_cast<int>(left)) <= 0) {
            break;
        }
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n > 0) {
            received.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return received;
}

PortEnvironment::PortEnvironment(int port, const std::string& device) : m_name("KIVO_COM" + std::to_string(port))
{
    // An unset variable leaves m_previous empty, which lets the destructor unset it again instead
    // of leaving a blank value.
    if (const char* previous = std::getenv(m_name.c_str())) {
        m_previous = previous;
    }
    ::setenv(m_name.c_str(), device.c_str(), 1);
}

PortEnvironment::~PortEnvironment()
{
    if (m_previous) {
        ::setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
        ::unsetenv(m_name.c_str());
    }
}

bool pumpUntil(EventQueue& queue, const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        // Short waits let done() be checked again even when it depends on something that posts no
        // event.
        queue.waitForEvent(10);
        queue.drain();
    }
    return true;
}

void pumpFor(EventQueue& queue, int ms)
{
    pumpUntil(
        queue, [] { return false; }, ms);
}

} // namespace serial::testing
