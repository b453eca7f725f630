#pragma once

#include "lib/boardlink/BoardPort.h"
#include "platform/core/Timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kivobench {

// What the port interface asks of the window around it.
struct PortMirrorHooks {
    std::function<bool()> runActive;   // a run is active, stepping or paused
    std::function<void()> stopAll;     // stops the run
    std::function<void()> viewChanged; // the board picture moved in or out of view
    std::function<void(std::uint8_t portAPins, std::uint8_t portBPins)> pinsArrived;
};

// KivoBench's side of the programmer board's port mirroring: with the Port Interface on the breadboard, every
// write of a port latch, a direction register or RBPU goes to the board, which returns its pin levels; a
// running program polls the pins once the previous reply is in. Every command's reply is bounded by SerTimer.
class PortMirror {
public:
    static constexpr int kReplyTimeoutMs = 2000;
    static constexpr std::size_t kReplyBufferSize = 11;

    enum class Register { PortA, PortB, TrisA, TrisB };

    PortMirror(boardlink::BoardPort& port, PortMirrorHooks hooks);

    platform::Timer& SerTimer() { return m_serTimer; }
    bool present() const { return m_PortInterfacePresent; }
    bool mirroring() const { return m_PortMirroring; }
    bool awaitingReply() const { return m_AwaitingReply; }
    bool boardShown() const { return m_boardShown; }
    const std::string& pendingPortCommand() const { return m_PendingPortCommand; }

    // The part was put on the board where none was: "S".
    void enter();
    // The part left the board: "Q". The schematic loader leaves the end of mirroring to the board's reply.
    void leave(bool byLoader = false);
    // The program closes with the part on the board: only "Q".
    void programClosing();

    // A cycle starts: the command its last register write queues goes out at its end.
    void NewMove() { m_PendingPortCommand.clear(); }
    void recordWrite(Register which, std::uint8_t value);
    // OPTION changed without a write (a reset): a changed RBPU bit is a command.
    void recordOption(std::uint8_t oldValue, std::uint8_t newValue);
    // OPTION written by the program: its RBPU bit is a command, changed or not.
    void recordOptionWrite(std::uint8_t value);
    // A cycle ended: its queued command goes out, or else the pins are polled once the last reply is in.
    void endOfCycle();

    void Serial1RxData();
    void SerTimerTimer();
    // The run stops.
    void StopAll();

private:
    void send(const std::string& command);
    void restartSerTimer();
    void stopSerTimer() { m_serTimer.setEnabled(false); }
    void showBoard(bool shown);
    std::uint8_t replyByte(std::size_t at) const;

    boardlink::BoardPort& m_port;
    PortMirrorHooks m_hooks;
    platform::Timer m_serTimer{kReplyTimeoutMs};

    bool m_PortInterfacePresent = false;
    bool m_PortMirroring = false;
    bool m_AwaitingReply = false;
    bool m_boardShown = false;
    std::array<char, kReplyBufferSize> m_ReplyBuffer{};
    std::size_t m_ReplyCount = 0;
    std::string m_PendingPortCommand;
};

} // namespace kivobench
