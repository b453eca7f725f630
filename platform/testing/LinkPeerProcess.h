#pragma once

#include <QProcess>
#include <QString>
#include <string>

namespace platform::testing {

// The program linkpeer (the other end of a window link in tests).
QString linkPeerPath();

// linkpeer as a process of its own, listening as a window class and reporting each message on a line.
class LinkPeerProcess {
public:
    ~LinkPeerProcess();

    // Starts listening; true once the peer says it listens.
    bool listen(const QString& windowClass);
    // The peer's next output line, or "" after five seconds without one.
    std::string nextLine();
    void killHard();

    // Sends a text as a copy-data message from a peer process; its exit code (0 delivered, 1 nobody listening).
    // This process's event loop does not run meanwhile: use it only towards other processes.
    static int send(const QString& windowClass, const QString& text);

private:
    QProcess m_process;
};

} // namespace platform::testing
