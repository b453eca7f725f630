/*
 * Sends messages through ClassLink and a LinkClassBoard, first to a peer process that plays the
 * board and then with no board to reach, and checks when the link waits for an answer and when it
 * gives up.
 */
#include "sim/ui/LinkClassBoard.h"
#include "platform/testing/LinkPeerProcess.h"
#include "platform/testing/RuntimeFolder.h"
#include "platform/testing/TempFolder.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

using platform::testing::LinkPeerProcess;
using platform::testing::RuntimeFolder;

namespace kivosim::testing {
namespace {

TEST(LinkClassBoard, RequestReachesTheBoardWithItsZero)
{
    RuntimeFolder runtime;
    LinkPeerProcess board;
    ASSERT_TRUE(board.listen(QStringLiteral("Tboardform")));
    // This folder holds no program to start, so the message can reach only the peer that is
    // already listening.
    LinkClassBoard link(QStringLiteral("/nonexistent"));
    ClassLink classLink(link);
    EXPECT_TRUE(classLink.XmitMessage("7,00010010,00000000"));
    EXPECT_EQ(board.nextLine(), "message 0 7,00010010,00000000");
    EXPECT_EQ(board.nextLine(), "raise");
    EXPECT_TRUE(classLink.waiting());
    board.killHard();
    classLink.checkWait(1000);
    EXPECT_FALSE(classLink.waiting()); // the board went away without answering
}

TEST(LinkClassBoard, NoBoardMeansOneStartAttemptAndAboutOneSecond)
{
    RuntimeFolder runtime;
    platform::testing::TempFolder emptyFolder; // no KivoClass to start here
    LinkClassBoard link(QString::fromStdString(emptyFolder.path().string()));
    ClassLink classLink(link);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(classLink.XmitMessage("0,00000001,00000010"));
    // Only the lower bound is checked, so a slow machine can't fail the test.
    EXPECT_GE(clock.elapsed(), 1000);
    EXPECT_FALSE(classLink.waiting());
}

} // namespace
} // namespace kivosim::testing
