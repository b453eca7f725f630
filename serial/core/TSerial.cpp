#include "TSerial.h"

#include "PortDevice.h"
#include "TEventThread.h"
#include "platform/core/Messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace serial {
namespace {

constexpr std::array kAllowedRates{110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                   19200, 38400, 56000, 57600, 115200, 128000, 256000};
constexpr int kCharWriteLimitMs = 1000;
constexpr int kStringWriteMinimumMs = 500;
constexpr int kRts = 0;
constexpr int kDtr = 1;

} // namespace

bool isAllowedBaudrate(int rate)
{
    return std::find(kAllowedRates.begin(), kAllowedRates.end(), rate) != kAllowedRates.end();
}

int stringWriteLimitMs(std::size_t length, int baudrate)
{
    const int perChar = 20000 / baudrate;
    return std::max(kStringWriteMinimumMs, static_cast<int>(length) * perChar);
}

TSerial::TSerial(EventQueue& events, std::shared_ptr<LineDriver> lines) : m_events(events), m_lines(std::move(lines)) {}

TSerial::~TSerial()
{
    OpenPort(false);
}

template <typename T> void TSerial::change(T& field, T value)
{
    if (field == value) {
        return;
    }
    field = value;
    OpenPort(m_open);
}

void TSerial::SetPort(int value)
{
    if (value >= kFirstPort && value <= kLastPort) {
        change(m_Port, value);
    }
}

void TSerial::SetBaudrate(int value)
{
    if (!isAllowedBaudrate(value)) {
        platform::showMessage("Baudrate is not valid", platform::MessageType::Error, platform::MessageButtons::Ok);
        return;
    }
    change(m_Baudrate, value);
}

void TSerial::SetParity(eParity value)
{
    change(m_Parity, value);
}

void TSerial::SetDataBits(eDataBits value)
{
    change(m_DataBits, value);
}

void TSerial::SetStopBits(eStopBits value)
{
    change(m_StopBits, value);
}

void TSerial::SetFlowMode(eFlowControl value)
{
    change(m_FlowMode, value);
}

void TSerial::SetCheckParity(bool value)
{
    change(m_CheckParity, value);
}

// The queue sizes reopen an open port even when unchanged, as owners rely on to restart a port.
void TSerial::SetRxQueueSize(std::uint16_t value)
{
    m_RxQueueSize = value;
    OpenPort(m_open);
}

void TSerial::SetTxQueueSize(std::uint16_t value)
{
    m_TxQueueSize = value;
    OpenPort(m_open);
}

void TSerial::OpenPort(bool open)
{
    if (m_fd >= 0) {
        closeDevice();
    }
    if (!open) {
        return;
    }
    m_devicePath = devicePathFor(m_Port);
    const int fd = openPortDevice(m_devicePath);
    if (fd < 0) {
        HandleError(errno);
        return;
    }
    m_fd = fd;
    m_open = true;
    ApplySettings();
    // What the far end sent while no program held the port (a reply to the last session, say) is not a
    // reply to this one.
    ::tcflush(m_fd, TCIFLUSH);
    SetSignal(kDtr, true);
    SetSignal(kRts, true);
    StartEvents();
}

// The worker is joined before the device is released, and a worker waiting for its event to run is let go at
// once, so closing from inside an event handler cannot wait on itself.
void TSerial::closeDevice()
{
    SetSignal(kDtr, false);
    SetSignal(kRts, false);
    m_open = false;
    m_closing = true;
    if (m_thread) {
        m_thread->Terminate();
        m_thread->WaitFor();
        m_thread.reset();
    }
    m_closing = false;
    const int fd = m_fd;
    m_fd = -1;
    m_txPending = false;
    if (::close(fd) != 0) {
        HandleError(errno);
    }
}

void TSerial::ApplySettings()
{
    LineSettings settings;
    settings.baudrate = m_Baudrate;
    settings.checkParity = m_CheckParity;
    settings.ctsOutFlow = m_FlowMode == fcRTS_CTS;
    settings.rtsHandshake = m_FlowMode == fcRTS_CTS;
    settings.dsrOutFlow = m_FlowMode == fcDTR_DSR;
    settings.dtrHandshake = m_FlowMode == fcDTR_DSR;
    settings.xonXoff = m_FlowMode == fcXON_XOF;
    settings.xonLimit = m_RxQueueSize / 3;
    settings.xoffLimit = m_RxQueueSize / 3;
    settings.byteSize = m_DataBits == d8bit ? 8 : 7;
    settings.parityCode = static_cast<int>(m_Parity);
    settings.stopBitsCode = m_StopBits == st2bit ? 2 : 0;
    m_lineSettings = settings;
    if (!m_open) {
        return;
    }
    if (const int error = applyLineSettings(m_fd, m_lineSettings); error != 0) {
        HandleError(error);
    }
}

void TSerial::StartEvents()
{
    // The mode and the message handler are taken as they stand when the port opens.
    auto rx = TEventThread::RxHandling::Notify;
    if (m_RxEventMode == rxMessage) {
        rx = OnMessage ? TEventThread::RxHandling::Framing : TEventThread::RxHandling::Leave;
    }
    m_thread = std::make_unique<TEventThread>(*this, m_fd, rx);
}

void TSerial::UpdateStatus()
{
    if (!m_open) {
        return;
    }
    int queued = 0;
    if (::ioctl(m_fd, FIONREAD, &queued) != 0) {
        HandleError(errno);
        return;
    }
    m_rxQueued = queued;
    int pending = 0;
    m_txQueued = ::ioctl(m_fd, TIOCOUTQ, &pending) == 0 ? pending : 0;
}

int TSerial::RxWaiting()
{
    if (!m_open) {
        return 0;
    }
    UpdateStatus();
    return m_rxQueued;
}

int TSerial::TxWaiting()
{
    if (!m_open) {
        return 0;
    }
    UpdateStatus();
    return m_txQueued;
}

void TSerial::SendChar(char Ch)
{
    writeBytes(&Ch, 1, kCharWriteLimitMs);
}

void TSerial::SendString(const std::string& S)
{
    if (S.empty()) {
        return;
    }
    writeBytes(S.data(), S.size(), stringWriteLimitMs(S.size(), m_Baudrate));
}

// A write that cannot finish in its limit is withdrawn: the bytes the driver has not taken are never written,
// and what it holds is flushed only when all of that is this call's own (a device that reports no output
// queue, such as a pseudo-terminal, is left alone), so an earlier write is never cut short. A signal during the
// wait only resumes it with the time left.
void TSerial::writeBytes(const char* data, std::size_t size, int limitMs)
{
    if (!m_open) {
        HandleError(EBADF);
        return;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(m_fd, data + written, size - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            m_txPending = true;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            HandleError(errno);
            return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd writable{m_fd, POLLOUT, 0};
        const int ready = left > 0 ? ::poll(&writable, 1, static_cast<int>(left)) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            withdrawQueuedOutput(written);
            HandleError(ready < 0 ? errno : ETIMEDOUT);
            return;
        }
    }
}

// The output queue is first in, first out: when it holds no more than this call wrote, all of it is ours.
void TSerial::withdrawQueuedOutput(std::size_t writtenByThisCall)
{
    int queued = 0;
    if (::ioctl(m_fd, TIOCOUTQ, &queued) == 0 && queued > 0 && static_cast<std::size_t>(queued) <= writtenByThisCall) {
        ::tcflush(m_fd, TCOFLUSH);
    }
}

int TSerial::readByte(char& ch, int& error)
{
    error = 0;
    if (m_fd < 0) {
        return 0;
    }
    for (;;) {
        char received = 0;
        const ssize_t n = ::read(m_fd, &received, 1);
        if (n == 1) {
            ch = received;
            ++m_bytesRead;
            return 1;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            error = errno;
        }
        return 0;
    }
}

int TSerial::ReceiveChar(char& Ch)
{
    if (!m_open) {
        return 0;
    }
    int error = 0;
    const int count = readByte(Ch, error);
    if (error != 0) {
        HandleError(error);
    }
    return count;
}

bool TSerial::SetSignal(int Line, bool On)
{
    if ((Line != kRts && Line != kDtr) || m_fd < 0) {
        return false;
    }
    return m_lines->setLine(m_fd, Line == kRts ? ModemLine::Rts : ModemLine::Dtr, On);
}

void TSerial::ShowError(int code)
{
    platform::showMessage(std::strerror(code), platform::MessageType::Error, platform::MessageButtons::Ok);
}

void TSerial::HandleError(int code)
{
    m_ErrorCode = code;
    switch (m_NotifyErrors) {
    case neDialog:
        ShowError(code);
        break;
    case neEvent:
        if (OnError) {
            OnError(*this);
        }
        break;
    case neNone:
        break;
    }
}

void TSerial::DoRxData()
{
    if (OnRxData) {
        OnRxData(*this);
    }
}

void TSerial::DoMessage(const std::string& text)
{
    if (OnMessage) {
        OnMessage(*this, text);
    }
}

void TSerial::DoTxEmpty()
{
    if (OnTxEmpty) {
        OnTxEmpty(*this);
    }
}

void TSerial::DoSignalChange(eModemInSignal signal)
{
    if (!OnSignalChange) {
        return;
    }
    const bool state = signal == msCTS ? m_ctsState : signal == msDSR ? m_dsrState : m_rlsdState;
    OnSignalChange(*this, signal, state);
}

void TSerial::DoBreak()
{
    if (OnBreak) {
        OnBreak(*this);
    }
}

void TSerial::DoRing()
{
    if (OnRing) {
        OnRing(*this);
    }
}

} // namespace serial
