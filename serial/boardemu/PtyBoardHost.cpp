/*
 * Runs a ProgrammerBoard behind a pseudo-terminal on a thread of its own. start() opens the
 * terminal and a wake-up pipe and launches run(), which feeds received bytes to the board and
 * writes back the replies, whole or in delayed pieces. The mutex guards the board and the
 * callback; stop() uses the flag and the pipe to end the thread before it closes anything.
 */
#include "PtyBoardHost.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace boardemu {

PtyBoardHost::PtyBoardHost(BoardFaults faults) : m_board(faults) {}

PtyBoardHost::~PtyBoardHost()
{
    stop();
}

// On failure the descriptors opened so far stay in their members until stop() or the destructor
// closes them.
bool PtyBoardHost::start()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        return false;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        return false;
    }
    m_slavePath = name;
    // Holding one end of our own keeps the line up while a program closes and reopens its port, and a raw
    // line discipline from the start means nothing is echoed before the program sets its own.
    m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slaveKeeper >= 0) {
        termios tio{};
        if (::tcgetattr(m_slaveKeeper, &tio) == 0) {
            ::cfmakeraw(&tio);
            ::tcsetattr(m_slaveKeeper, TCSANOW, &tio);
        }
    }
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    // Cleared before the thread starts, or run() would end at once after an earlier stop().
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

// The flag is set before the wake-up byte, so the woken thread sees it. Descriptors are closed
// only after the join, as the thread still uses them. A second call finds no thread and only -1
// descriptors.
void PtyBoardHost::stop()
{
    m_stop = true;
    if (m_wakeWrite >= 0) {
        const char wake = 1;
        // Nobody reads this byte, so the pipe stays readable and every later poll on it, in run()
        // or pause(), returns at once.
        [[maybe_unused]] const auto ignored = ::write(m_wakeWrite, &wake, 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    for (int* fd : {&m_master, &m_slaveKeeper, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

// The mutex is not recursive: fn must not call withBoard() or setOnCommand() on the same host, or
// it would wait for itself.
void PtyBoardHost::withBoard(const std::function<void(ProgrammerBoard&)>& fn)
{
    std::lock_guard lock(m_mutex);
    fn(m_board);
}

void PtyBoardHost::setOnCommand(std::function<void(const std::string&, const std::string&)> onCommand)
{
    std::lock_guard lock(m_mutex);
    m_onCommand = std::move(onCommand);
}

bool PtyBoardHost::writeRaw(const std::string& bytes)
{
    std::size_t written = 0;
    // write() may take only part of the bytes, so the loop goes on from where it stopped. An
    // interrupted call is repeated; any other failure gives false, with some bytes perhaps already
    // sent.
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Sleeps, but wakes at once when the host stops.
void PtyBoardHost::pause(int ms)
{
    if (ms <= 0) {
        return;
    }
    pollfd wake{m_wakeRead, POLLIN, 0};
    ::poll(&wake, 1, ms);
}

void PtyBoardHost::sendReply(const std::string& reply, const BoardFaults& faults)
{
    pause(faults.replyDelayMs);
    if (faults.pieceSize <= 0) {
        writeRaw(reply);
        return;
    }
    // With pieceSize 3, "0123456" goes out as "012", "345" and "6", with a pause before the second
    // and third. A stop ends it between pieces.
    for (std::size_t at = 0; at < reply.size() && !m_stop; at += static_cast<std::size_t>(faults.pieceSize)) {
        if (at > 0) {
            pause(faults.pieceDelayMs);
        }
        writeRaw(reply.substr(at, static_cast<std::size_t>(faults.pieceSize)));
    }
}

void PtyBoardHost::run()
{
    while (!m_stop) {
        pollfd fds[2] = {{m_wakeRead, POLLIN, 0}, {m_master, POLLIN, 0}};
        // The 200 ms limit makes the loop look at m_stop even without a wake-up.
        if (::poll(fds, 2, 200) < 0 && errno != EINTR) {
            return;
        }
        if (m_stop) {
            return;
        }
        if (!(fds[1].revents & POLLIN)) {
            // A hung-up far end with no program on it: wait for one rather than spin.
            if (fds[1].revents & (POLLHUP | POLLERR)) {
                pause(50);
            }
            continue;
        }
        char buffer[256];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0) {
            continue;
        }
        // One command at a time: a reply, with its delays, goes out before the next byte is taken.
        for (ssize_t i = 0; i < n && !m_stop; ++i) {
            std::vector<std::string> replies;
            BoardFaults faults;
            std::function<void(const std::string&, const std::string&)> onCommand;
            std::string command;
            {
                // The lock covers one byte's work only. Faults and callback are copied out, so the
                // callback and the slow sending run unlocked and the callback may itself use
                // withBoard().
                std::lock_guard lock(m_mutex);
                const auto logged = m_board.log().size();
                replies = m_board.receive(std::string_view(buffer + i, 1));
                faults = m_board.faults();
                onCommand = m_onCommand;
                // The log grows only when a command is completed or rejected, and one byte can
                // finish at most one.
                if (m_board.log().size() > logged) {
                    command = m_board.log().back();
                }
            }
            if (onCommand && !command.empty()) {
                // The callback hears of a command before its reply is sent; with no reply it gets
                // an empty string.
                onCommand(command, replies.empty() ? std::string{} : replies.front());
            }
            for (const auto& reply : replies) {
                sendReply(reply, faults);
            }
        }
    }
}

} // namespace boardemu
