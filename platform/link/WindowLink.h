#pragma once

#include "LinkFrame.h"

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;
class QLocalSocket;

namespace platform::link {

// "Find the top-level window of class C and send it a copy-data message" between programs: each window that others
// reach listens on a local socket named after its class in the user's runtime folder.
QString linkSocketPath(const QString& windowClass);

// A window listening under its class name. Each message is handled on the user-interface thread, then the sender is
// told it has been handled, so a send waits as a window message would.
class WindowLinkListener final : public QObject {
    Q_OBJECT
public:
    explicit WindowLinkListener(const QString& windowClass, QObject* parent = nullptr);
    ~WindowLinkListener() override;

    // Listens, first removing a stale socket that nobody answers on; false when a running program holds the name
    // or the socket cannot be made.
    bool listen();
    bool isListening() const;

    void setOnMessage(std::function<void(const LinkMessage&)> handler) { m_onMessage = std::move(handler); }
    void setOnRaise(std::function<void()> handler) { m_onRaise = std::move(handler); }

private:
    void accept();
    void readFrom(QLocalSocket* socket);

    QString m_windowClass;
    QLocalServer* m_server;
    std::function<void(const LinkMessage&)> m_onMessage;
    std::function<void()> m_onRaise;
};

// A window of that class is running and listening.
bool windowExists(const QString& windowClass);

// Sends a message and waits (at most timeoutMs) until the receiver has handled it; false when no window of that
// class listens. A receiver that never answers costs the sender the timeout, nothing more.
bool sendLinkMessage(const QString& windowClass, const LinkMessage& message, int timeoutMs = 2000);

// Asks the window of that class to come to the top; false when there is none.
bool bringWindowToTop(const QString& windowClass);

} // namespace platform::link
