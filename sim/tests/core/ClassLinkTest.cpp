/*
 * Checks how ClassLink hands a request to a separate board program and waits for its answer. A
 * fake board logs each call, so the tests can compare the exact order of looking, starting,
 * waiting, sending and raising. A request that gets through leaves the link waiting until "done"
 * arrives, the time-out is reached or the board is found gone.
 */
#include "sim/core/ClassLink.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kivosim;

namespace {

// A board that is there, comes up when started, or never comes up; records what the link did.
struct FakeBoard : ClassBoard {
    // Answers both boardRunning and send, so clearing it in the middle of a test acts as closing
    // the board.
    bool running = false;
    bool comesUpWhenStarted = true;
    std::vector<std::string> calls;

    bool boardRunning() override
    {
        calls.push_back("look");
        return running;
    }
    void startBoard() override
    {
        calls.push_back("start");
        running = comesUpWhenStarted;
    }
    // Logs the wait without sleeping, which keeps the tests fast.
    void waitMs(int ms) override { calls.push_back("wait " + std::to_string(ms)); }
    bool send(const std::string& text) override
    {
        calls.push_back("send " + text);
        return running;
    }
    void raiseBoard() override { calls.push_back("raise"); }
};

} // namespace

TEST(ClassLink, RunningBoardGetsTheRequestAndIsRaised)
{
    FakeBoard board;
    board.running = true;
    ClassLink link(board);
    EXPECT_TRUE(link.XmitMessage("7,00010010,00000000"));
    EXPECT_EQ(board.calls, (std::vector<std::string>{"look", "send 7,00010010,00000000", "raise"}));
    EXPECT_TRUE(link.waiting());
}

TEST(ClassLink, MissingBoardIsStartedOnceAndNotRaised)
{
    FakeBoard board;
    ClassLink link(board);
    EXPECT_TRUE(link.XmitMessage("0,00000001,00000010"));
    // The second look decides whether to send. Only a board that was already running is raised.
    EXPECT_EQ(board.calls,
              (std::vector<std::string>{"look", "start", "wait 1000", "look", "send 0,00000001,00000010"}));
}

TEST(ClassLink, BoardThatNeverComesUpGetsNothing)
{
    FakeBoard board;
    board.comesUpWhenStarted = false;
    ClassLink link(board);
    EXPECT_FALSE(link.XmitMessage("0,00000001,00000010"));
    EXPECT_EQ(board.calls, (std::vector<std::string>{"look", "start", "wait 1000", "look"}));
    EXPECT_FALSE(link.waiting());
}

TEST(ClassLink, OnlyAnExactDoneEndsTheWait)
{
    FakeBoard board;
    board.running = true;
    ClassLink link(board);
    link.XmitMessage("8,11110000,00000000");
    // The match is exact: case, a trailing space or a missing letter each leave the link waiting.
    for (const char* other : {"Done", "done ", "don", ""}) {
        link.CopyDataReceived(other);
        EXPECT_TRUE(link.waiting()) << other;
    }
    link.CopyDataReceived("done");
    EXPECT_FALSE(link.waiting());
    link.CopyDataReceived("done"); // nothing waits: harmless
    EXPECT_FALSE(link.waiting());
}

TEST(ClassLink, WaitEndsAfterTheTimeOutOrWhenTheBoardHasGone)
{
    FakeBoard board;
    board.running = true;
    ClassLink link(board);
    link.XmitMessage("1,00000101,00000111");
    // checkWait adds up the milliseconds it is given, so one more after this call reaches the
    // limit.
    link.checkWait(ClassLink::kDoneTimeoutMs - 1);
    EXPECT_TRUE(link.waiting());
    link.checkWait(1);
    EXPECT_FALSE(link.waiting());

    link.XmitMessage("1,00000101,00000111");
    // The new request starts its count from zero; otherwise the time used up above would end this
    // wait at once.
    link.checkWait(1000);
    EXPECT_TRUE(link.waiting());
    board.running = false; // the board was closed without answering
    link.checkWait(1000);
    EXPECT_FALSE(link.waiting());
}
