/*
 * Checks the link through which programs raise each other's windows and exchange messages, using
 * local sockets named after the window class. The far end is usually a real second process, either
 * a peer kept running or a sender that exits after one message, so delivery and leftover sockets
 * are tested between processes. When the listener is in this process, waitFor keeps its event loop
 * running while the other side talks.
 */
#include "platform/link/WindowLink.h"
#include "platform/testing/LinkPeerProcess.h"
#include "platform/testing/RuntimeFolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <filesystem>
#include <gtest/gtest.h>

using namespace platform::link;
using platform::testing::LinkPeerProcess;

namespace {

class WindowLinkTest : public ::testing::Test {
protected:
    // Runs this process's event loop until the condition holds or five seconds have passed.
    template <typename Condition> static bool waitFor(Condition condition)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition() && clock.elapsed() < 5000) {
            // Returns after about 20 milliseconds at most, so the condition and the time limit are
            // looked at again. Without it, a listener in this process would not get to handle its
            // socket.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asked once more, so a condition that came true in the last round still counts.
        return condition();
    }

    // Each test gets a new fixture and with it a new RuntimeFolder, in place before the test body
    // starts.
    platform::testing::RuntimeFolder runtime;
};

} // namespace

TEST_F(WindowLinkTest, SocketLiesInTheRuntimeFolderUnderTheClassName)
{
    EXPECT_EQ(linkSocketPath(QStringLiteral("Tboardform")).toStdString(), (runtime.path() / "Tboardform").string());
}

TEST_F(WindowLinkTest, AMessageReachesTheWindowOfAnotherProcess)
{
    LinkPeerProcess simulator;
    ASSERT_TRUE(simulator.listen(QStringLiteral("Tmapform")));
    EXPECT_TRUE(windowExists(QStringLiteral("Tmapform")));
    EXPECT_TRUE(bringWindowToTop(QStringLiteral("Tmapform")));
    // The first line the peer prints is the raise, so the existence query before it did not arrive
    // as a message.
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
    sender.start(platform::testing::linkPeerPath(),
                 {QStringLiteral("send"), QStringLiteral("Tboardform"), QStringLiteral("0,00000011,00000101")});
    // QProcess::waitForFinished would block this thread, and the listener lives in it, so the wait
    // has to keep handling events.
    ASSERT_TRUE(waitFor([&] { return sender.state() == QProcess::NotRunning; }));
    EXPECT_EQ(sender.exitCode(), 0);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].tag, 0u);
    // The 19 characters arrive with a closing zero byte, 20 in all. The length is given because a
    // plain C string would stop before that zero.
    EXPECT_EQ(received[0].bytes, std::string("0,00000011,00000101\0", 20));
}

TEST_F(WindowLinkTest, NobodyListeningMeansNothingIsSentAndNobodyWaits)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(windowExists(QStringLiteral("Tmapform")));
    EXPECT_FALSE(sendLinkMessage(QStringLiteral("Tmapform"), textMessage("done")));
    EXPECT_FALSE(bringWindowToTop(QStringLiteral("Tmapform")));
    // The peer's exit code is 1 when nothing could be sent and 0 after a delivery.
    EXPECT_EQ(LinkPeerProcess::send(QStringLiteral("Tboardform"), QStringLiteral("0,00000000,00000000")), 1);
    // All four attempts share this limit, so none may sit out a long timeout.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(WindowLinkTest, AStaleSocketOfAKilledProgramIsReplaced)
{
    LinkPeerProcess killed;
    ASSERT_TRUE(killed.listen(QStringLiteral("Tboardform")));
    // Killed outright, the process cannot remove its socket. The file stays, yet the window must
    // count as absent, so the file alone proves nothing.
    killed.killHard();
    ASSERT_TRUE(std::filesystem::exists(runtime.path() / "Tboardform"));
    EXPECT_FALSE(windowExists(QStringLiteral("Tboardform")));

    WindowLinkListener board(QStringLiteral("Tboardform"));
    // Listening takes over a name whose owner is gone, but the second peer below is refused while
    // this listener lives.
    EXPECT_TRUE(board.listen());
    LinkPeerProcess second;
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
    // The explicit 8 is needed because the bytes begin with zeros, where a C string would end.
    rogue.write(QByteArray("\0\0\0\0\xFF\xFF\xFF\xFF", 8) + QByteArray(100, 'x'));
    rogue.flush();
    // The test does not disconnect this socket itself, so the state changes when the listener
    // hangs up.
    EXPECT_TRUE(waitFor([&] { return rogue.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(messages, 0);

    QProcess sender;
    sender.start(platform::testing::linkPeerPath(),
                 {QStringLiteral("send"), QStringLiteral("Tboardform"), QStringLiteral("5,10000000,00000000")});
    ASSERT_TRUE(waitFor([&] { return sender.state() == QProcess::NotRunning; }));
    // A count of one shows that the garbage was not delivered late and that a new connection still
    // gets through.
    EXPECT_EQ(messages, 1);
}
