/*
 * Runs the linkpeer program as a child process, either kept listening while its output is read
 * line by line, or run once to send a text and waited for.
 */
#include "LinkPeerProcess.h"

#include <QElapsedTimer>
#include <csignal>

namespace platform::testing {

QString linkPeerPath()
{
    return QStringLiteral(KIVO_LINKPEER);
}

LinkPeerProcess::~LinkPeerProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool LinkPeerProcess::listen(const QString& windowClass)
{
    m_process.start(linkPeerPath(), {QStringLiteral("listen"), windowClass});
    return m_process.waitForStarted(5000) && nextLine() == "listening";
}

std::string LinkPeerProcess::nextLine()
{
    QElapsedTimer clock;
    clock.start();
    // Waits in steps of 100 ms, because one arrival of data may hold only part of a line. An empty
    // line from the peer returns the same "" as a timeout.
    while (!m_process.canReadLine() && clock.elapsed() < 5000) {
        m_process.waitForReadyRead(100);
    }
    return m_process.canReadLine() ? m_process.readLine().trimmed().toStdString() : std::string{};
}

void LinkPeerProcess::killHard()
{
    ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
    m_process.waitForFinished(5000);
}

int LinkPeerProcess::send(const QString& windowClass, const QString& text)
{
    return QProcess::execute(linkPeerPath(), {QStringLiteral("send"), windowClass, text});
}

} // namespace platform::testing
