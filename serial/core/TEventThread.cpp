#include "TEventThread.h"

#include "TSerial.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace serial {
namespace {

// How often the loop looks at the modem lines and the transmit queue when nothing wakes it.
constexpr int kPassMs = 20;

int queuedInput(int fd)
{
    int queued = 0;
    return ::ioctl(fd, FIONREAD, &queued) == 0 ? queued : 0;
}

int queuedOutput(int fd)
{
    int queued = 0;
    return ::ioctl(fd, TIOCOUTQ, &queued) == 0 ? queued : 0;
}

} // namespace

TEventThread::TEventThread(TSerial& owner, int fd, RxHandling rx)
    : m_owner(owner), m_fd(fd), m_rx(rx), m_link(std::make_shared<Link>())
{
    // The framing settings are taken as they stand when events start, so the owner may change them meanwhile.
    m_startChar = owner.m_MessageStartChar;
    m_endChar = owner.m_MessageEndChar;
    m_appendCount = owner.m_MessageAppendCount;
    // Line changes count from the moment events start, as the owner sees them.
    m_startInputs = owner.m_lines->readInputs(fd);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = wake[0];
        m_wakeWrite = wake[1];
    }
    m_thread = std::thread([this] { Execute(); });
}

TEventThread::~TEventThread()
{
    Terminate();
    WaitFor();
    if (m_wakeRead >= 0) {
        ::close(m_wakeRead);
        ::close(m_wakeWrite);
    }
}

void TEventThread::Terminate()
{
    {
        std::lock_guard lock(m_link->mutex);
        m_link->stop = true;
    }
    m_link->handled.notify_all();
    if (m_wakeWrite >= 0) {
        const char wake = 1;
        [[maybe_unused]] const auto ignored = ::write(m_wakeWrite, &wake, 1);
    }
}

void TEventThread::WaitFor()
{
    if (m_thread.joinable()) {
        m_thread.join();
    }
    std::lock_guard lock(m_link->mutex);
    m_link->alive = false;
}

bool TEventThread::stopping()
{
    std::lock_guard lock(m_link->mutex);
    return m_link->stop;
}

// Posts the call to the user-interface thread and waits until it has run there or the port closes.
bool TEventThread::handOver(std::function<void()> call)
{
    if (m_owner.m_closing || !m_owner.m_open) {
        return false;
    }
    auto link = m_link;
    std::uint64_t ticket = 0;
    {
        std::lock_guard lock(link->mutex);
        if (link->stop) {
            return false;
        }
        ticket = ++link->posted;
    }
    m_owner.m_events.post([link, ticket, call = std::move(call)] {
        {
            std::lock_guard lock(link->mutex);
            if (!link->alive || link->stop) {
                return;
            }
        }
        call();
        {
            std::lock_guard lock(link->mutex);
            link->done = ticket;
        }
        link->handled.notify_all();
    });
    std::unique_lock lock(link->mutex);
    link->handled.wait(lock, [&] { return link->stop || link->done >= ticket; });
    return !link->stop;
}

void TEventThread::Execute()
{
    TSerial& owner = m_owner;
    std::optional<ModemInputs> last = m_startInputs;
    // Bytes queued plus bytes the owner has read only grows when bytes arrive. Each received-data event covers
    // the bytes that total held when it was raised; bytes that come while the handler runs raise the next one,
    // and a queue the owner leaves unread raises none.
    std::uint64_t announced = owner.m_bytesRead;
    bool watchInput = true;
    bool deviceFailed = false;

    while (!stopping()) {
        pollfd fds[2] = {{m_wakeRead, POLLIN, 0}, {m_fd, static_cast<short>(watchInput ? POLLIN : 0), 0}};
        const int ready = ::poll(fds, deviceFailed ? 1 : 2, kPassMs);
        if (stopping()) {
            break;
        }
        if (fds[0].revents & POLLIN) {
            char drained[16];
            while (::read(m_wakeRead, drained, sizeof drained) > 0) {
            }
        }
        if (ready < 0 && errno != EINTR && !deviceFailed) {
            deviceFailed = true;
            const int error = errno;
            handOver([&owner, error] { owner.HandleError(error); });
            continue;
        }
        // A device that hangs up (the far end of a pseudo-terminal gone) is reported once, not on every pass.
        if (!deviceFailed && (fds[1].revents & (POLLHUP | POLLERR | POLLNVAL))) {
            deviceFailed = true;
            handOver([&owner] { owner.HandleError(EIO); });
            continue;
        }

        if (!dispatchLineEvents(last)) {
            break;
        }
        if (m_rx == RxHandling::Framing) {
            readMessages();
            watchInput = true;
            continue;
        }
        const auto [queued, total] = arrivals();
        if (queued > 0 && total > announced) {
            announced = total;
            if (m_rx == RxHandling::Notify && !handOver([&owner] { owner.DoRxData(); })) {
                break;
            }
        }
        watchInput = queuedInput(m_fd) == 0;
    }
}

// The line events of one pass, in their fixed order: CTS, DSR and RLSD changes, transmit queue empty, break,
// ring. False once the port is closing.
bool TEventThread::dispatchLineEvents(std::optional<ModemInputs>& last)
{
    struct Line {
        eModemInSignal signal;
        bool ModemInputs::*input;
        bool TSerial::*stored;
    };
    static constexpr Line kLines[] = {{msCTS, &ModemInputs::cts, &TSerial::m_ctsState},
                                      {msDSR, &ModemInputs::dsr, &TSerial::m_dsrState},
                                      {msRLSD, &ModemInputs::rlsd, &TSerial::m_rlsdState}};
    TSerial& owner = m_owner;
    const std::optional<ModemInputs> now = owner.m_lines->readInputs(m_fd);
    const std::optional<ModemInputs> before = last;
    if (now) {
        last = now;
    }
    if (now && before) {
        for (const Line& line : kLines) {
            const bool state = (*now).*line.input;
            if (state != (*before).*line.input && !handOver([&owner, line, state] {
                    owner.*line.stored = state;
                    owner.DoSignalChange(line.signal);
                })) {
                return false;
            }
        }
    }
    if (owner.m_txPending && queuedOutput(m_fd) == 0 && owner.m_txPending.exchange(false) &&
        !handOver([&owner] { owner.DoTxEmpty(); })) {
        return false;
    }
    if (now && before && now->breaks != before->breaks && !handOver([&owner] { owner.DoBreak(); })) {
        return false;
    }
    if (now && before && now->rings != before->rings && !handOver([&owner] { owner.DoRing(); })) {
        return false;
    }
    return true;
}

// Read by the owner's count first: a read racing in between can then only make the total look smaller.
std::pair<int, std::uint64_t> TEventThread::arrivals() const
{
    const std::uint64_t read = m_owner.m_bytesRead;
    const int queued = queuedInput(m_fd);
    return {queued, read + static_cast<std::uint64_t>(queued)};
}

void TEventThread::readMessages()
{
    TSerial& owner = m_owner;
    char ch = 0;
    int error = 0;
    while (!stopping() && owner.readByte(ch, error) == 1) {
        if (auto message = m_framer.feed(ch, m_startChar, m_endChar, m_appendCount)) {
            if (!handOver([&owner, text = *message] { owner.DoMessage(text); })) {
                return;
            }
        }
    }
    if (error != 0) {
        handOver([&owner, error] { owner.HandleError(error); });
    }
}

} // namespace serial
