/*
 * Runs a programmer board behind a pseudo-terminal. One thread polls the master end, feeds the
 * board a byte at a time, tells it when the line falls quiet and writes its replies back,
 * advancing the socket's chip on each round. The mutex covers the board and the callbacks, and is
 * released before a callback runs or a reply is written. A pipe serves as the stop signal: its
 * single byte is never read, so once it is there each wait returns at once and finds the stop flag
 * set.
 */
#include "PtyBoardHost.h"

#include "serial/core/PortDevice.h"

#include <algorithm>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace boardemu {

PtyBoardHost::PtyBoardHost(BoardFaults faults, WireOptions wire) : m_board(faults), m_wire(wire) {}

PtyBoardHost::~PtyBoardHost()
{
    stop();
}

// After a failure the descriptors opened so far stay in their members until stop() closes them. A
// running host must be stopped before another start(), because assigning to a joinable std::thread
// terminates the program.
bool PtyBoardHost::start()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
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
    // Cleared before the thread exists; with the flag left over from an earlier stop(), run()
    // would return at once.
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

// The flag is set before the pipe is written, so a woken wait already sees it. Must not be called
// from a callback, which runs on the very thread that is joined here.
void PtyBoardHost::stop()
{
    m_stop = true;
    if (m_wakeWrite >= 0) {
        const char wake = 1;
        [[maybe_unused]] const auto ignored = ::write(m_wakeWrite, &wake, 1);
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    // Closed only after the join, or the thread could still use a descriptor number that the
    // system has since given to something else.
    for (int* fd : {&m_master, &m_slaveKeeper, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

// fn runs with the mutex held, so it must not call this or the setters, which lock it again, nor
// stop(), which could wait for a thread that is itself waiting for the mutex.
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

void PtyBoardHost::setOnNote(std::function<void(const std::string&)> onNote)
{
    std::lock_guard lock(m_mutex);
    m_onNote = std::move(onNote);
}

void PtyBoardHost::note(const std::string& text)
{
    // The callback is copied under the lock and called without it, so it may use withBoard() or
    // replace itself.
    std::function<void(const std::string&)> onNote;
    {
        std::lock_guard lock(m_mutex);
        onNote = m_onNote;
    }
    if (onNote) {
        onNote(text);
    }
}

// The master end reports the settings the program gave its end of the terminal.
int PtyBoardHost::lineBaudrate() const
{
    return m_master < 0 ? 0 : std::max(0, serial::deviceBaudrate(m_master));
}

bool PtyBoardHost::waitWritable()
{
    // The pipe's entry is not examined: its only task is to end the poll early, after which the
    // loop condition sees the stop.
    pollfd fds[2] = {{m_wakeRead, POLLIN, 0}, {m_master, POLLOUT, 0}};
    while (!m_stop) {
        if (::poll(fds, 2, 200) < 0 && errno != EINTR) {
            return false;
        }
        if (fds[1].revents & POLLOUT) {
            return true;
        }
    }
    return false;
}

bool PtyBoardHost::writeRaw(const std::string& bytes)
{
    // The terminal may take only part of the bytes, so each round goes on from what was written; a
    // full buffer waits in waitWritable().
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN && waitWritable()) {
            continue;
        }
        return false;
    }
    return true;
}

bool PtyBoardHost::pause(std::chrono::microseconds span)
{
    if (span.count() <= 0) {
        return !m_stop;
    }
    // timespec wants the nanoseconds below one second, so 1,500,000 microseconds become 1 s and
    // 500,000,000 ns. ppoll is used because poll counts in whole milliseconds, too coarse for the
    // time of one character.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
    const timespec wait{static_cast<time_t>(seconds.count()),
                        static_cast<long>(std::chrono::nanoseconds(span - seconds).count())};
    pollfd wake{m_wakeRead, POLLIN, 0};
    ::ppoll(&wake, 1, &wait, nullptr);
    return !m_stop;
}

void PtyBoardHost::sendReply(const std::string& reply, const BoardFaults& faults)
{
    using std::chrono::milliseconds;
    if (!pause(milliseconds(faults.replyDelayMs))) {
        return;
    }
    // A reply of 5 characters with piece size 2 leaves as 2, 2 and 1. An empty reply makes the
    // size 0, but then the loop below does not run.
    const std::size_t pieceSize = faults.pieceSize > 0 ? static_cast<std::size_t>(faults.pieceSize) : reply.size();
    // Ten bits a character: a start bit, eight data bits, a stop bit.
    const int rate = m_wire.paceReplies ? lineBaudrate() : 0;
    // At 9600 baud this gives 1041 microseconds a character. An unknown rate gives 0, and the
    // piece is then written in one go.
    const auto characterTime = std::chrono::microseconds(rate > 0 ? 10'000'000 / rate : 0);
    for (std::size_t at = 0; at < reply.size(); at += pieceSize) {
        if (at > 0 && !pause(milliseconds(faults.pieceDelayMs))) {
            return;
        }
        const std::string piece = reply.substr(at, pieceSize);
        if (characterTime.count() == 0) {
            if (!writeRaw(piece)) {
                return;
            }
            continue;
        }
        for (const char c : piece) {
            if (!pause(characterTime) || !writeRaw(std::string(1, c))) {
                return;
            }
        }
    }
}

void PtyBoardHost::sendReplies(const std::vector<std::string>& replies)
{
    // The settings are copied once, so the mutex is free during slow writes, and a change made
    // meanwhile counts from the next batch.
    BoardFaults faults;
    {
        std::lock_guard lock(m_mutex);
        faults = m_board.faults();
    }
    for (const auto& reply : replies) {
        sendReply(reply, faults);
    }
}

// A board that listens at another rate than the program sends sees only framing errors, and answers nothing.
bool PtyBoardHost::rateAccepted(std::size_t count)
{
    const int rate = lineBaudrate();
    // Noted only when the rate changes, not for every read.
    if (rate != m_notedBaudrate) {
        m_notedBaudrate = rate;
        note("line at " + std::to_string(rate) + " baud");
    }
    if (!m_wire.requiredBaudrate || *m_wire.requiredBaudrate == rate) {
        return true;
    }
    note("ignored " + std::to_string(count) + " byte(s) sent at " + std::to_string(rate) +
         " baud: the board listens at " + std::to_string(*m_wire.requiredBaudrate));
    return false;
}

// One command at a time: a reply, with its delays, goes out before the next byte is taken.
void PtyBoardHost::take(const char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count && !m_stop; ++i) {
        answer([&](ProgrammerBoard& board) { return board.receive(std::string_view(bytes + i, 1)); });
    }
}

void PtyBoardHost::endBurst()
{
    answer([](ProgrammerBoard& board) { return board.endBurst(); });
}

// Gives the board what came (or the pause), logs the command it completed and sends its replies.
void PtyBoardHost::answer(const std::function<std::vector<std::string>(ProgrammerBoard&)>& feed)
{
    std::vector<std::string> replies;
    std::function<void(const std::string&, const std::string&)> onCommand;
    std::string command;
    {
        std::lock_guard lock(m_mutex);
        // The log growing during the call is the sign that a command was completed; bytes in the
        // middle of one add no entry and are not reported.
        const auto logged = m_board.log().size();
        replies = feed(m_board);
        onCommand = m_onCommand;
        if (m_board.log().size() > logged) {
            command = m_board.log().back();
        }
    }
    // Reported before anything is sent, and with the first reply only.
    if (onCommand && !command.empty()) {
        onCommand(command, replies.empty() ? std::string{} : replies.front());
    }
    sendReplies(replies);
}

bool PtyBoardHost::advanceChip()
{
    using namespace std::chrono;
    const auto now = steady_clock::now();
    std::vector<std::string> replies;
    {
        std::lock_guard lock(m_mutex);
        // Forgetting the clock here makes the next run begin at its own start instead of being
        // charged for the time without a chip.
        if (!m_board.chipRunning()) {
            m_chipClock.reset();
            return false;
        }
        if (!m_chipClock) {
            m_chipClock = now; // the chip has just started: its time begins here
        }
        *m_chipClock = std::max(*m_chipClock, now - kLongestLag);
        // After a hold-up of 350 ms the clock has been moved to 100 ms ago, so 100,000
        // microseconds are due. The clock then advances by this rounded-down amount, not to now,
        // so fractions of a microsecond carry over to the next slice.
        const auto due = duration_cast<microseconds>(now - *m_chipClock);
        replies = m_board.runChip(static_cast<std::uint64_t>(due.count()));
        *m_chipClock += due;
    }
    for (const auto& reply : replies) {
        note("debug reply " + printableBytes(reply));
    }
    sendReplies(replies);
    return true;
}

void PtyBoardHost::run()
{
    using namespace std::chrono;
    bool inBurst = false;
    auto lastByte = steady_clock::now();
    bool chipRunning = false;
    while (!m_stop) {
        int timeoutMs = chipRunning ? kChipSliceMs : 200;
        // Within a burst the wait lasts just until the quiet time is over. The lower bound of 0
        // matters because poll takes a negative timeout as endless.
        if (inBurst) {
            const auto quiet = duration_cast<milliseconds>(steady_clock::now() - lastByte).count();
            timeoutMs = std::clamp(static_cast<int>(ProgrammerBoard::kQuietMs - quiet), 0, timeoutMs);
        }
        pollfd fds[2] = {{m_wakeRead, POLLIN, 0}, {m_master, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeoutMs);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (m_stop) {
            return;
        }
        // The chip catches up before new bytes are read, so they reach it at the present time.
        chipRunning = advanceChip();
        if (fds[1].revents & POLLIN) {
            char buffer[256];
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0) {
                continue;
            }
            inBurst = true;
            // Taken before the bytes are answered, so time spent sending replies counts towards
            // the quiet time.
            lastByte = steady_clock::now();
            if (rateAccepted(static_cast<std::size_t>(n))) {
                take(buffer, static_cast<std::size_t>(n));
            }
            continue;
        }
        // Reached only when no input is waiting, so bytes that came in during a long reply still
        // join the burst.
        if (inBurst && steady_clock::now() - lastByte >= milliseconds(ProgrammerBoard::kQuietMs)) {
            inBurst = false;
            endBurst();
            continue;
        }
        // A hung-up far end with no program on it: wait for one rather than spin.
        if (fds[1].revents & (POLLHUP | POLLERR)) {
            pause(std::chrono::milliseconds(50));
        }
    }
}

} // namespace boardemu
