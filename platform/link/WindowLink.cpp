/*
 * Carries messages between programs over local sockets named after window classes. A sender
 * blocks: it connects, writes one frame and waits for a one-byte answer. The listener works from
 * Qt's event loop: accept() gives each connection its own LinkFrameReader, readyRead feeds it, and
 * every complete frame goes to the matching handler, if one is set, before it is answered.
 */
#include "WindowLink.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace platform::link {
namespace {

constexpr int kConnectTimeoutMs = 300;
constexpr char kHandled = '\x06';

} // namespace

QString linkSocketPath(const QString& windowClass)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return QDir(folder).filePath(windowClass);
}

WindowLinkListener::WindowLinkListener(const QString& windowClass, QObject* parent)
    : QObject(parent), m_windowClass(windowClass), m_server(new QLocalServer(this))
{
    connect(m_server, &QLocalServer::newConnection, this, &WindowLinkListener::accept);
}

WindowLinkListener::~WindowLinkListener()
{
    m_server->close();
}

bool WindowLinkListener::listen()
{
    if (m_server->isListening()) {
        return true;
    }
    // Must come before removeServer(), which would also delete the socket of a program that is
    // still running.
    if (windowExists(m_windowClass)) {
        return false;
    }
    const QString path = linkSocketPath(m_windowClass);
    QLocalServer::removeServer(path);
    // Applied when listen() creates the socket, so it has to be set first; it limits access to the
    // same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    return m_server->listen(path);
}

bool WindowLinkListener::isListening() const
{
    return m_server->isListening();
}

void WindowLinkListener::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // The lambda shares ownership of the reader, so a half-received frame survives until the
        // next readyRead and is freed along with the connection.
        auto reader = std::make_shared<LinkFrameReader>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] {
            reader->feed(socket->readAll().toStdString());
            while (auto message = reader->next()) {
                if (message->tag == kRaiseTag) {
                    if (m_onRaise) {
                        m_onRaise();
                    }
                } else if (m_onMessage) {
                    m_onMessage(*message);
                }
                // Written after the handler returns, since this byte is what releases the waiting
                // sender. It is sent even when no handler is set.
                socket->write(&kHandled, 1);
            }
            if (reader->failed()) {
                socket->abort();
            }
        });
        // The server is the socket's parent; without this, closed connections would pile up until
        // the server is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

bool windowExists(const QString& windowClass)
{
    QLocalSocket socket;
    socket.connectToServer(linkSocketPath(windowClass));
    const bool found = socket.waitForConnected(kConnectTimeoutMs);
    socket.abort();
    return found;
}

bool sendLinkMessage(const QString& windowClass, const LinkMessage& message, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(linkSocketPath(windowClass));
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        return false;
    }
    const std::string frame = encodeLinkFrame(message);
    socket.write(frame.data(), static_cast<qint64>(frame.size()));
    if (!socket.waitForBytesWritten(timeoutMs)) {
        socket.abort();
        return false;
    }
    // The answer only ends the wait: once the frame is written the send counts as done, whether a
    // byte arrives, the time runs out or the receiver disconnects.
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(timeoutMs)) {
    }
    socket.disconnectFromServer();
    return true;
}

bool bringWindowToTop(const QString& windowClass)
{
    return sendLinkMessage(windowClass, LinkMessage{kRaiseTag, {}});
}

} // namespace platform::link
