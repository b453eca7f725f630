#pragma once

#include "ProgrammerBoard.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace boardemu {

// How the host treats the line itself.
struct WireOptions {
    std::optional<int> requiredBaudrate; // bytes sent at another rate are garbage to the board: ignored
    bool paceReplies = false;            // replies leave one character at a time at the line rate
};

// Holds a pseudo-terminal and answers on it as the programmer board would: the programs open the other end
// (its path is slavePath(), e.g. /dev/pts/5) as their COM port. Replies follow the board's fault knobs for
// pieces and delays. A stop ends the host at once, even while a reply waits for a far end that stopped reading.
// The socket's chip runs on the same thread in real time, a slice at a time between the line's bytes.
class PtyBoardHost {
public:
    explicit PtyBoardHost(BoardFaults faults = {}, WireOptions wire = {});
    ~PtyBoardHost();
    PtyBoardHost(const PtyBoardHost&) = delete;
    PtyBoardHost& operator=(const PtyBoardHost&) = delete;

    // False with errno set when no pseudo-terminal could be had.
    bool start();
    void stop();
    const std::string& slavePath() const { return m_slavePath; }

    // Runs fn on the board while the host thread keeps off it.
    void withBoard(const std::function<void(ProgrammerBoard&)>& fn);
    // Called on the host thread for each command and its reply, for a log.
    void setOnCommand(std::function<void(const std::string& command, const std::string& reply)> onCommand);
    // Called on the host thread for what the host notices on the line (its rate, ignored bytes), for a log.
    void setOnNote(std::function<void(const std::string& note)> onNote);
    // Writes bytes to the line as they are, outside the protocol; false when the host stops first.
    bool writeRaw(const std::string& bytes);
    // The rate the program on the far end set, or 0 when it cannot be read.
    int lineBaudrate() const;

private:
    // A host held up (by a reply's delays) lets the chip lose the time beyond this rather than race to catch up.
    static constexpr std::chrono::milliseconds kLongestLag{100};
    static constexpr int kChipSliceMs = 2;

    void run();
    // Runs the chip up to the present and sends the replies that became due; false while no chip runs.
    bool advanceChip();
    void take(const char* bytes, std::size_t count);
    void endBurst();
    void answer(const std::function<std::vector<std::string>(ProgrammerBoard&)>& feed);
    bool rateAccepted(std::size_t count);
    void sendReplies(const std::vector<std::string>& replies);
    void sendReply(const std::string& reply, const BoardFaults& faults);
    void note(const std::string& text);
    // Sleeps, but wakes at once when the host stops; false then.
    bool pause(std::chrono::microseconds span);
    bool waitWritable();

    std::mutex m_mutex;
    ProgrammerBoard m_board;
    std::function<void(const std::string&, const std::string&)> m_onCommand;
    std::function<void(const std::string&)> m_onNote;
    WireOptions m_wire;
    int m_notedBaudrate = 0;
    std::optional<std::chrono::steady_clock::time_point> m_chipClock; // the time the chip's run has reached
    int m_master = -1;
    int m_slaveKeeper = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::string m_slavePath;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace boardemu
