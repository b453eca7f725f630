#pragma once

#include "LineDriver.h"
#include "MessageFramer.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace serial {

class TSerial;

// The worker of one open port: waits for line events and hands each to the user-interface thread, waiting until
// it has run there. Terminate() ends any such wait at once, so closing never waits on a worker that waits for
// the closing window; events still queued for a closed port are dropped when they come up.
class TEventThread {
public:
    // Notify: one received-data event per arrival; Framing: the thread reads and frames messages itself;
    // Leave: received characters stay queued and raise nothing.
    enum class RxHandling { Notify, Framing, Leave };

    TEventThread(TSerial& owner, int fd, RxHandling rx);
    ~TEventThread();
    TEventThread(const TEventThread&) = delete;
    TEventThread& operator=(const TEventThread&) = delete;

    // Asks the loop to end and wakes it; WaitFor() then joins it.
    void Terminate();
    void WaitFor();

private:
    struct Link {
        std::mutex mutex;
        std::condition_variable handled;
        bool stop = false;
        bool alive = true;
        std::uint64_t posted = 0;
        std::uint64_t done = 0;
    };

    void Execute();
    bool handOver(std::function<void()> call);
    bool stopping();
    bool dispatchLineEvents(std::optional<ModemInputs>& last);
    void readMessages();
    // The bytes queued, and those plus every byte the owner has read.
    std::pair<int, std::uint64_t> arrivals() const;

    TSerial& m_owner;
    const int m_fd;
    const RxHandling m_rx;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    std::shared_ptr<Link> m_link;
    MessageFramer m_framer;
    char m_startChar = 2;
    char m_endChar = 3;
    std::uint16_t m_appendCount = 0;
    std::optional<ModemInputs> m_startInputs;
    std::thread m_thread;
};

} // namespace serial
