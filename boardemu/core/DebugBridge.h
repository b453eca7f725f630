#pragma once

#include "MonitorCode.h"
#include "SocketChip.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace boardemu {

// The board's firmware for a debug session: KivoLingo's console sends a command letter and raw argument bytes, the
// board gives the monitor on the socket chip its codes over RA0 (or asks it to stop by holding RA0 low), and brings
// the monitor's answers back as the console's replies:
//   D        the chip is restarted by its reset line; "D" once the monitor reports step 0
//   P        one statement; the step number the next hook reports
//   R        run freely; "R" at once
//   B n      run to step n; "B" at once, then the byte the monitor sends at the break point
//   H        stop a run; "H" once the monitor acknowledges the stop request (at once when nothing runs)
//   Z        pause a run; the step number at which it stopped
//   E a      read register a; its value
//   W a v    write v to register a; "W" once sent
// A command that needs the monitor waiting for a command finds no answer while it is not (the console's time-out
// then tells the user).
class DebugBridge {
public:
    // A program past its last hook (at its End) never answers a stop request: Stop gives up after this long, says
    // "H" all the same, and the program runs on.
    static constexpr std::uint64_t kStopGiveUpCycles = 500'000;

    explicit DebugBridge(SocketChip& chip) : m_chip(chip) {}

    // 0: more bytes needed; n: the command is the first n bytes; -1: no debug command starts so. "P" is complete
    // alone; the board tells it from the start of a device header.
    static int commandLength(std::string_view pending);
    // Starts a complete command; gives the reply when it is due at once.
    std::string command(std::string_view c);
    // The replies that what came back from the chip, and the passing time, have made due.
    std::vector<std::string> poll();
    // The session ends: nothing is awaited any more, the stop request and unsent codes are withdrawn.
    void end();

private:
    enum class Monitor { Busy, Waiting, Running };
    enum class Awaiting { Nothing, FirstReport, Report, StopAck, PauseAck };

    void sendCodes(MonitorCode code, std::initializer_list<std::uint8_t> arguments = {});
    void askToStop(Awaiting why);
    void lineEvent(const LineEvent& event, std::vector<std::string>& replies);

    SocketChip& m_chip;
    Monitor m_monitor = Monitor::Busy;
    Awaiting m_awaiting = Awaiting::Nothing;
    std::string m_replyWhenSent;
    std::uint64_t m_stopAskedAt = 0;
};

} // namespace boardemu
