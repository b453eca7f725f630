/*
 * Hands request texts straight to the board and checks which are taken, which are dropped and when
 * the sender gets its answer. A request holds an operation digit and two binary numbers separated
 * by commas, and it starts without a dialog. An answer is then owed until Stop or closing pays it
 * once. The fixture leaves the first tick to each test, because requests before it are dropped.
 */
#include "BoardDriver.h"

#include <gtest/gtest.h>

using namespace kivoclass;
using namespace kivoclass::testing;

namespace {

using LinkStateTest = CreatedBoard;

} // namespace

TEST_F(LinkStateTest, ARequestBeforeTheFirstTickIsDropped)
{
    board.CopyDataReceived("0,00000011,00000101");
    EXPECT_FALSE(board.operation().has_value());
    EXPECT_FALSE(board.startedBySimulator());
}

TEST_F(LinkStateTest, ARequestStartsItsLessonAtOnceAndStopAnswersDone)
{
    board.timer1().tick();
    // Operation 0 adds 3 and 5; the numbers land in the pad as if they had been typed.
    board.CopyDataReceived("0,00000011,00000101");
    EXPECT_EQ(board.operation(), BoardOperation::Add);
    EXPECT_TRUE(board.lessonClockRunning());
    EXPECT_EQ(host.dialogs, 0);
    EXPECT_EQ(board.pad().entry1, "00000011");
    EXPECT_EQ(board.pad().entry2, "00000101");
    board.stopButClick();
    EXPECT_EQ(host.answers, 1);
    // The first Stop paid the answer, so nothing is owed any more.
    board.stopButClick();
    EXPECT_EQ(host.answers, 1) << "a second Stop sends nothing";
}

TEST_F(LinkStateTest, ALessonThatEndsByItselfIsNotAnsweredUntilStopOrClose)
{
    board.timer1().tick();
    // Operation 7 swaps the halves of the first number; the second one is ignored.
    board.CopyDataReceived("7,00001111,11111111");
    runLesson(board);
    EXPECT_EQ(canvas.row(285), "11110000");
    EXPECT_EQ(host.answers, 0);
    board.FormClose();
    EXPECT_EQ(host.answers, 1);
}

TEST_F(LinkStateTest, ARequestWhileTheClockRunsIsDroppedButAWaitingLessonTakesIt)
{
    board.timer1().tick();
    board.CopyDataReceived("0,00000011,00000101");
    // The running Add keeps both its operation and its clock; the second request is not kept for
    // later.
    board.CopyDataReceived("8,11111111,00000000");
    EXPECT_EQ(board.operation(), BoardOperation::Add);
    board.stopButClick();

    board.Interactive1Click();
    board.CopyDataReceived("2,11111111,00000001");
    // In interactive mode the lesson clock stops at the first question, which ends this loop with
    // the lesson unfinished.
    while (board.timer1().enabled()) {
        board.timer1().tick();
    }
    ASSERT_TRUE(board.awaitingAnswer());
    board.CopyDataReceived("8,11111111,00000000");
    EXPECT_EQ(board.operation(), BoardOperation::Complement);
    EXPECT_EQ(board.boardStep(), 0);
}

TEST_F(LinkStateTest, AnUnknownOperationRerunsTheLessonBeforeOrStartsNothing)
{
    board.timer1().tick();
    // No lesson was chosen before, so nothing can run, yet the request still earns its answer at
    // Stop.
    board.CopyDataReceived("9,00000001,00000001");
    EXPECT_FALSE(board.lessonClockRunning());
    board.stopButClick();
    EXPECT_EQ(host.answers, 1);

    board.chooseLesson(BoardOperation::Or);
    // The unreadable operation keeps Or, but the new numbers are taken: 10000000 or 00000001 gives
    // 10000001.
    board.CopyDataReceived("x,10000000,00000001");
    EXPECT_EQ(board.operation(), BoardOperation::Or);
    runLesson(board);
    EXPECT_EQ(canvas.row(285), "10000001");
}

TEST_F(LinkStateTest, GarbledRequestsCountOtherCharactersAsZero)
{
    board.timer1().tick();
    for (const char* text : {"", "0", "0,", "0,1", "3,1y1y1y1y,2", "3,1111111111111111111111111"}) {
        SCOPED_TRACE(text);
        board.CopyDataReceived(text);
        runLesson(board);
        // Stop clears the way for the next text, since a request during a running lesson would be
        // dropped.
        board.stopButClick();
    }
    // The last text has no second comma and still fills both numbers with eight ones; the surplus
    // digits are ignored.
    EXPECT_EQ(board.pad().entry1, "11111111");
    EXPECT_EQ(board.pad().entry2, "11111111");
    board.CopyDataReceived("3,1y1y1y1y,2");
    runLesson(board);
    // Each y counts as 0, so the first number is 10101010, and the lone 2 makes the second one
    // zero.
    EXPECT_EQ(canvas.row(285), "10101010");
}

TEST_F(LinkStateTest, GoHomeSplashesThenClosesAndAnswersAtClose)
{
    board.timer1().tick();
    board.CopyDataReceived("1,00000011,00000101");
    board.GoHome1Click();
    EXPECT_FALSE(board.lessonClockRunning());
    EXPECT_FALSE(board.closeQuery()) << "closing is refused during the splash";
    board.CopyDataReceived("0,00000001,00000001");
    EXPECT_EQ(board.operation(), BoardOperation::Subtract) << "a request during the splash is dropped";
    int splashes = 0;
    // Eight ticks are more than the five splashes need, so a sixth picture would be noticed.
    for (int tick = 0; tick < 8; ++tick) {
        board.timer2().tick();
        splashes = static_cast<int>(std::count(canvas.images.begin(), canvas.images.end(), "spl"));
    }
    EXPECT_EQ(splashes, 5);
    EXPECT_TRUE(host.closed);
    EXPECT_TRUE(board.closeQuery());
    // The host only records that it was closed, so the test plays the window's part and calls this
    // itself; the owed answer goes out here.
    board.FormClose();
    EXPECT_EQ(host.answers, 1);
}
