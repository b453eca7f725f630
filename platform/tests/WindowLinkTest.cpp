#include "platform/link/WindowLink.h"
#include "platform/testing/TempFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

using namespace platform::link;

namespace {

// The other program of the link, as a process of its own.
class Peer {
public:
    ~Peer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

    bool listen(const QString& windowClass)
    {
        m_process.start(QStringLiteral(LINKPEER_PATH), {QStringLiteral("listen"), windowClass});
        return m_process.waitForStarted(5000) && nextLine() == "listening";
    }

    // The peer's next output line, or "" after five seconds without one.
    std::string nextLine()
    {
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < 5000) {
            m_process.waitForReadyRead(100);
        }
        return m_process.canReadLine() ? m_process.readLine().trimmed().toStdString() : std::string{};
    }

    void killHard()
    {
        ::kill(static_cast<pid_t>(m_process.processId()), SIGKILL);
        m_process.waitForFinished(5000);
    }

    static int send(const QString& windowClass, const QString& text)
    {
        return QProcess::execute(QStringLiteral(LINKPEER_PATH), {QStringLiteral("send"), windowClass, text});
    }

    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

class WindowLinkTest : public ::testing::Test {
protected:
    WindowLinkTest()
    {
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace);
        const char* previous = std::getenv("XDG_RUNTIME_DIR");
        m_previous = previous ? previous : "";
        m_hadPrevious = previous != nullptr;
        setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    }
    ~WindowLinkTest() override
    {
        if (m_hadPrevious) {
            setenv("XDG_RUNTIME_DIR", m_previous.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    // Runs this process's event loop until the condition holds or five seconds have passed.
    template <typename Condition> static bool waitFor(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return condition();
    }

    platform::testing::TempFolder runtime;

private:
    std::string m_previous;
    bool m_hadPrevious = false;
};

} // namespace

TEST_F(WindowLinkTest, SocketLiesInTheRuntimeFolderUnderTheClassName)
{
    EXPECT_EQ(linkSocketPath(QStringLiteral("Tboardform")).toStdString(), (runtime.path() / "Tboardform").string());
}

TEST_F(WindowLinkTest, AMessageReachesTheWindowOfAnotherProcess)
{
    Peer simulator;
    ASSERT_TRUE(simulator.listen(QStringLiteral("Tmapform")));
    EXPECT_TRUE(windowExists(QStringLiteral("Tmapform")));
    EXPECT_TRUE(bringWindowToTop(QStringLiteral("Tmapform")));
    EXPECT_EQ(simulator.nextLine(), "raise");
    EXPECT_TRUE(sendLinkMessage(QStringLiteral("Tmapform"), textMessage("done")));
    EXPECT_EQ(simulator.nextLine(), "message 0 done");
}

TEST_F(WindowLinkTest, AnotherProcessReachesThisWindow)
{
    WindowLinkListener board(QStringLiteral("Tboardform"));
    ASSERT_TRUE(board.listen());
    std::vector<LinkMessage> received;
    board.setOnMessage([&](const LinkMessage& message) { received.push_back(message); });

    QProcess sender;
    sender.start(QStringLiteral(LINKPEER_PATH),
                 {QStringLiteral("send"), QStringLiteral("Tboardform"), QStringLiteral("0,00000011,00000101")});
    ASSERT_TRUE(waitFor([&] { return sender.state() == QProcess::NotRunning; }));
    EXPECT_EQ(sender.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].tag, 0u);
    EXPECT_EQ(received[0].bytes, std::string("0,00000011,00000101\0", 20));
}

TEST_F(WindowLinkTest, NobodyListeningMeansNothingIsSentAndNobodyWaits)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(windowExists(QStringLiteral("Tmapform")));
    EXPECT_FALSE(sendLinkMessage(QStringLiteral("Tmapform"), textMessage("done")));
    EXPECT_FALSE(bringWindowToTop(QStringLiteral("Tmapform")));
    EXPECT_EQ(Peer::send(QStringLiteral("Tboardform"), QStringLiteral("0,00000000,00000000")), 1);
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(WindowLinkTest, AStaleSocketOfAKilledProgramIsReplaced)
{
    Peer killed;
    ASSERT_TRUE(killed.listen(QStringLiteral("Tboardform")));
    killed.killHard();
    ASSERT_TRUE(std::filesystem::exists(runtime.path() / "Tboardform"));
    EXPECT_FALSE(windowExists(QStringLiteral("Tboardform")));

    WindowLinkListener board(QStringLiteral("Tboardform"));
    EXPECT_TRUE(board.listen());
    Peer second;
    EXPECT_FALSE(second.listen(QStringLiteral("Tboardform"))) << "a live window keeps its name";
}

TEST_F(WindowLinkTest, GarbageOnTheSocketIsDroppedAndTheWindowListensOn)
{
    WindowLinkListener board(QStringLiteral("Tboardform"));
    ASSERT_TRUE(board.listen());
    int messages = 0;
    board.setOnMessage([&](const LinkMessage&) { ++messages; });

    QLocalSocket rogue;
    rogue.connectToServer(linkSocketPath(QStringLiteral("Tboardform")));
    ASSERT_TRUE(rogue.waitForConnected(1000));
    rogue.write(QByteArray("\0\0\0\0\xFF\xFF\xFF\xFF", 8) + QByteArray(100, 'x'));
    rogue.flush();
    EXPECT_TRUE(waitFor([&] { return rogue.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(messages, 0);

    QProcess sender;
    sender.start(QStringLiteral(LINKPEER_PATH),
                 {QStringLiteral("send"), QStringLiteral("Tboardform"), QStringLiteral("5,10000000,00000000")});
    ASSERT_TRUE(waitFor([&] { return sender.state() == QProcess::NotRunning; }));
    EXPECT_EQ(messages, 1);
}
