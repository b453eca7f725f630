#pragma once

#include "EventQueue.h"
#include "LineDriver.h"
#include "SerialTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace serial {

class TEventThread;
class TSerial;

using TNotifyEvent = std::function<void(TSerial& Sender)>;
using TRxMessageEvent = std::function<void(TSerial& Sender, const std::string& RxMessage)>;
using TSignalChangeEvent = std::function<void(TSerial& Sender, eModemInSignal Signal, bool SignalState)>;
using TWriteCompletedEvent = std::function<void()>;

// The serial port component: a termios device opened with the owner's line settings, read and written one
// character or string at a time, with RTS and DTR under control. Every event runs on the user-interface thread:
// the event thread posts it to the EventQueue and waits for it to run there, and closing ends that wait. A Qt
// program drains the queue through installQtDispatch() (serial/qt); tests drain it by hand.
class TSerial {
public:
    explicit TSerial(EventQueue& events = EventQueue::userInterface(),
                     std::shared_ptr<LineDriver> lines = systemLineDriver());
    ~TSerial();
    TSerial(const TSerial&) = delete;
    TSerial& operator=(const TSerial&) = delete;

    int Port() const { return m_Port; }
    void SetPort(int value);
    int Baudrate() const { return m_Baudrate; }
    void SetBaudrate(int value);
    eParity Parity() const { return m_Parity; }
    void SetParity(eParity value);
    eDataBits DataBits() const { return m_DataBits; }
    void SetDataBits(eDataBits value);
    eStopBits StopBits() const { return m_StopBits; }
    void SetStopBits(eStopBits value);
    std::uint16_t RxQueueSize() const { return m_RxQueueSize; }
    void SetRxQueueSize(std::uint16_t value);
    std::uint16_t TxQueueSize() const { return m_TxQueueSize; }
    void SetTxQueueSize(std::uint16_t value);
    eFlowControl FlowMode() const { return m_FlowMode; }
    void SetFlowMode(eFlowControl value);
    bool CheckParity() const { return m_CheckParity; }
    void SetCheckParity(bool value);
    eOpModes RxEventMode() const { return m_RxEventMode; }
    void SetRxEventMode(eOpModes value) { m_RxEventMode = value; }
    char MessageStartChar() const { return m_MessageStartChar; }
    void SetMessageStartChar(char value) { m_MessageStartChar = value; }
    char MessageEndChar() const { return m_MessageEndChar; }
    void SetMessageEndChar(char value) { m_MessageEndChar = value; }
    std::uint16_t MessageAppendCount() const { return m_MessageAppendCount; }
    void SetMessageAppendCount(std::uint16_t value) { m_MessageAppendCount = value; }
    eNotifyErr NotifyErrors() const { return m_NotifyErrors; }
    void SetNotifyErrors(eNotifyErr value) { m_NotifyErrors = value; }
    int ErrorCode() const { return m_ErrorCode; }
    int RxWaiting();
    int TxWaiting();

    bool PortOpen() const { return m_open; }
    void SetPortOpen(bool open) { OpenPort(open); }
    void OpenPort(bool open);
    void ApplySettings();
    void StartEvents();
    void UpdateStatus();

    void SendChar(char Ch);
    void SendString(const std::string& S);
    // In rxMessage mode with OnMessage assigned the event thread does the reading; a read here would take
    // characters from its messages.
    int ReceiveChar(char& Ch);
    bool SetSignal(int Line, bool On);

    void ShowError(int code);
    void HandleError(int code);

    void DoRxData();
    void DoMessage(const std::string& text);
    void DoTxEmpty();
    void DoSignalChange(eModemInSignal signal);
    void DoBreak();
    void DoRing();

    // The settings as last filled by ApplySettings, kept for the next open.
    const LineSettings& lineSettings() const { return m_lineSettings; }
    const std::string& devicePath() const { return m_devicePath; }

    TNotifyEvent OnRxData;
    TNotifyEvent OnTxEmpty;
    TRxMessageEvent OnMessage;
    TNotifyEvent OnError;
    TNotifyEvent OnBreak;
    TNotifyEvent OnRing;
    TSignalChangeEvent OnSignalChange;
    TWriteCompletedEvent OnWriteCompleted;

private:
    friend class TEventThread;

    void closeDevice();
    void writeBytes(const char* data, std::size_t size, int limitMs);
    void withdrawQueuedOutput(std::size_t writtenByThisCall);
    // 1 with a byte, 0 without; a failure leaves its errno in error.
    int readByte(char& ch, int& error);
    // Stores a changed setting and reopens an open port with it; an unchanged value does nothing.
    template <typename T> void change(T& field, T value);

    int m_Port = 1;
    int m_Baudrate = 9600;
    eParity m_Parity = paNone;
    eDataBits m_DataBits = d7bit;
    eStopBits m_StopBits = st1bit;
    std::uint16_t m_RxQueueSize = 1024;
    std::uint16_t m_TxQueueSize = 1024;
    eFlowControl m_FlowMode = fcNone;
    bool m_CheckParity = true;
    eOpModes m_RxEventMode = rxNormal;
    char m_MessageStartChar = 2;
    char m_MessageEndChar = 3;
    std::uint16_t m_MessageAppendCount = 0;
    eNotifyErr m_NotifyErrors = neDialog;
    int m_ErrorCode = 0;

    std::atomic<bool> m_open{false};
    std::atomic<bool> m_closing{false};
    int m_fd = -1;
    std::string m_devicePath;
    LineSettings m_lineSettings;
    int m_rxQueued = 0;
    int m_txQueued = 0;
    bool m_ctsState = false;
    bool m_dsrState = false;
    bool m_rlsdState = false;
    std::atomic<std::uint64_t> m_bytesRead{0};
    std::atomic<bool> m_txPending{false};

    EventQueue& m_events;
    std::shared_ptr<LineDriver> m_lines;
    std::unique_ptr<TEventThread> m_thread;
};

// The fifteen rates the component accepts.
bool isAllowedBaudrate(int rate);
// How long SendString waits for a string of this length: 20000 div rate ms a character, at least 500 ms.
int stringWriteLimitMs(std::size_t length, int baudrate);

} // namespace serial
