#include "TutorialWindowFixture.h"
#include "classroom/ui/BoardWindow.h"
#include "platform/link/WindowLink.h"
#include "platform/testing/LinkPeerProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <fstream>

using platform::testing::LinkPeerProcess;

namespace kivosim::testing {
namespace {

// Sends a copy-data text to this process's window from a peer process, serving the event loop meanwhile so that
// the window handles it as it arrives.
template <typename Condition> bool serveEventsUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return done();
}

void sendFromPeer(const QString& windowClass, const QString& text)
{
    QProcess peer;
    peer.start(platform::testing::linkPeerPath(), {QStringLiteral("send"), windowClass, text});
    QElapsedTimer clock;
    clock.start();
    while (!peer.waitForFinished(10) && clock.elapsed() < 10000) {
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
}

class ClassLinkWindow : public TutorialWindowTest {
protected:
    // swapf with W 5 and RAM 12 = 18, up to its look step, where "Class" shows.
    void swapfUpToClass()
    {
        enter();
        open("swapf");
        step(2);
        setBoxes("5", "18");
        step(2);
        ASSERT_TRUE(onSetup<QPushButton>("ClassButt")->isVisibleTo(w.main));
    }
    void clickClass() { onSetup<QPushButton>("ClassButt")->click(); }
};

TEST_F(ClassLinkWindow, ClassSendsTheRequestAndLocksThePanelUntilAnExactDone)
{
    ASSERT_TRUE(mode().linkListening());
    LinkPeerProcess board;
    ASSERT_TRUE(board.listen(QStringLiteral("Tboardform")));
    swapfUpToClass();
    clickClass();
    EXPECT_EQ(board.nextLine(), "message 0 7,00010010,00000000");
    EXPECT_EQ(board.nextLine(), "raise"); // found at the first look
    EXPECT_FALSE(setupPan()->isEnabled());
    EXPECT_FALSE(onSetup<QPushButton>("ClassButt")->isVisibleTo(w.main));
    sendFromPeer(QStringLiteral("Tmapform"), QStringLiteral("Done"));
    sendFromPeer(QStringLiteral("Tmapform"), QStringLiteral("done "));
    EXPECT_FALSE(setupPan()->isEnabled());
    sendFromPeer(QStringLiteral("Tmapform"), QStringLiteral("done"));
    EXPECT_TRUE(setupPan()->isEnabled());
}

TEST_F(ClassLinkWindow, APanelLeftWaitingIsReleasedByTheTimeOutOrTheBoardGoingAway)
{
    LinkPeerProcess board;
    ASSERT_TRUE(board.listen(QStringLiteral("Tboardform")));
    swapfUpToClass();
    clickClass();
    ASSERT_FALSE(setupPan()->isEnabled());
    platform::Timer& wait = mode().panels().waitTimer();
    for (int s = 1; s < ClassLink::kDoneTimeoutMs / 1000; ++s) {
        wait.tick();
    }
    EXPECT_FALSE(setupPan()->isEnabled()); // the board is still there: the wait goes on
    wait.tick();
    EXPECT_TRUE(setupPan()->isEnabled()); // two minutes without "done"

    onSetup<QPushButton>("InsExit")->click();
    open("swapf");
    step(4);
    clickClass();
    ASSERT_FALSE(setupPan()->isEnabled());
    board.killHard();
    wait.tick();
    EXPECT_TRUE(setupPan()->isEnabled());
}

// With no board running, "Class" starts KivoClass once from KivoSim's own folder, waits about a second and
// looks again; still nothing there: nothing is sent, the user is told, and the panel stays usable.
TEST_F(ClassLinkWindow, WithNoBoardKivoClassIsStartedOnceBesideKivoSim)
{
    const std::filesystem::path calls = folder.path() / "started.txt";
    const std::filesystem::path fake =
        folder.write("KivoClass", "#!/bin/sh\necho \"$@\" >> '" + calls.string() + "'\n");
    std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
    swapfUpToClass();
    QElapsedTimer clock;
    clock.start();
    clickClass();
    EXPECT_GE(clock.elapsed(), 1000);
    for (int i = 0; i < 100 && !std::filesystem::exists(calls); ++i) {
        QThread::msleep(20);
    }
    std::ifstream recorded(calls);
    std::string arguments;
    std::getline(recorded, arguments);
    EXPECT_EQ(arguments, "kivosim");
    EXPECT_FALSE(std::getline(recorded, arguments)); // one start attempt
    EXPECT_TRUE(setupPan()->isEnabled());
    EXPECT_EQ(desktop.lastMessage(), "The classroom board (KivoClass) is not running and could not be started.");
}

// The real KivoClass, headless: the request reaches it on its link, and when it goes away the panel is free again.
TEST_F(ClassLinkWindow, TheRealClassroomBoardIsReachedAndItsGoingAwayFreesThePanel)
{
    QProcess board;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString binFolder = QString::fromLocal8Bit(qgetenv("KIVO_BIN_DIR"));
    environment.insert(QStringLiteral("KIVO_HOME"), binFolder);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    board.setProcessEnvironment(environment);
    board.start(binFolder + QStringLiteral("/KivoClass"), {});
    ASSERT_TRUE(board.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (!platform::link::windowExists(QStringLiteral("Tboardform")) && clock.elapsed() < 30000) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(platform::link::windowExists(QStringLiteral("Tboardform")));
    QThread::msleep(500); // its first animation tick, after which it takes requests
    swapfUpToClass();
    clickClass();
    EXPECT_FALSE(setupPan()->isEnabled());
    board.kill();
    board.waitForFinished(5000);
    mode().panels().waitTimer().tick();
    EXPECT_TRUE(setupPan()->isEnabled());
}

// The whole exchange with the classroom board's own window, in this process: the lesson request starts the swap
// lesson on the board, and the board's Wo answers "done", which frees the panel. Each synchronous send waits its
// two seconds for an answer here, since the receiving window is served only once the sender returns.
TEST_F(ClassLinkWindow, TheClassroomBoardTakesTheLessonAndItsWoFreesThePanel)
{
    kivoclass::BoardWindow board;
    ASSERT_TRUE(board.linkListening());
    board.board().timer1().tick(); // its first tick: from now on it takes requests
    swapfUpToClass();
    clickClass();
    EXPECT_FALSE(setupPan()->isEnabled());
    ASSERT_TRUE(serveEventsUntil([&] { return board.board().operation() == platform::link::BoardOperation::Swap; }));
    EXPECT_EQ(board.board().pad().entry1, "00010010");
    EXPECT_TRUE(board.board().lessonClockRunning());
    platform::testing::child<QPushButton>(&board, QStringLiteral("stopBut"))->click();
    EXPECT_TRUE(serveEventsUntil([&] { return setupPan()->isEnabled(); }));
}

} // namespace
} // namespace kivosim::testing
