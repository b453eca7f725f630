#pragma once

#include "ProgrammerBoard.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace boardemu {

// Holds a pseudo-terminal and answers on it as the programmer board would: the programs open the other end
// (its path is slavePath(), e.g. /dev/pts/5) as their COM port. Replies follow the board's fault knobs for
// pieces and delays.
class PtyBoardHost {
public:
    explicit PtyBoardHost(BoardFaults faults = {});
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
    // Writes bytes to the line as they are, outside the protocol.
    bool writeRaw(const std::string& bytes);

private:
    void run();
    void sendReply(const std::string& reply, const BoardFaults& faults);
    void pause(int ms);

    std::mutex m_mutex;
    ProgrammerBoard m_board;
    std::function<void(const std::string&, const std::string&)> m_onCommand;
    int m_master = -1;
    int m_slaveKeeper = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::string m_slavePath;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace boardemu
