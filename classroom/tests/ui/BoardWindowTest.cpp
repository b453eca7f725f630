/*
 * Checks the drawn board and its real Qt window, from single chalk pictures up to lessons
 * requested by another process. The picture tests need no window and look at sizes, texts and
 * pixels. The window tests find widgets by object name, tick the board's timers by hand and read
 * the canvas buffer or the board's answer. Requests come from a helper process while this one
 * keeps its event loop turning, because the window can only take a message there. Another helper
 * can listen in the simulator's place and report what it receives.
 */
#include "classroom/ui/BoardWindow.h"
#include "classroom/ui/BoardCanvas.h"
#include "classroom/ui/ChalkPictures.h"
#include "classroom/ui/EntryDialog.h"
#include "platform/link/WindowLink.h"
#include "platform/testing/Contrast.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "platform/testing/LinkPeerProcess.h"
#include "platform/testing/RuntimeFolder.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace kivoclass;
using platform::testing::child;
using platform::testing::LinkPeerProcess;

namespace {

constexpr int kResultRow = 285;

// Yellow chalk somewhere in the cell of a result digit.
bool yellowChalkAt(const QImage& image, int x, int y)
{
    // A digit picture is 27 by 42 pixels, so the scan covers one cell. White chalk is bright in
    // red and green too; the low blue is what singles out yellow.
    for (int dy = 0; dy < 42; ++dy) {
        for (int dx = 0; dx < 27; ++dx) {
            const QColor colour = image.pixelColor(x + dx, y + dy);
            if (colour.red() > 200 && colour.green() > 200 && colour.blue() < 120) {
                return true;
            }
        }
    }
    return false;
}

void runBoard(Board& board)
{
    // Ticks by hand instead of waiting for real time. The chalk wait goes first, because the
    // lesson clock is off while it runs. The guard ends a lesson that would never stop, which the
    // test then sees in its result.
    for (int guard = 0; guard < 20000 && board.lessonClockRunning(); ++guard) {
        board.chalkWait().enabled() ? board.chalkWait().tick() : board.timer1().tick();
    }
}

template <typename Condition> bool waitFor(Condition condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        // Handles events for up to 20 ms a round, so windows and links of this process stay alive
        // while the test waits, for five seconds at most.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more, so a condition met during the last round still counts.
    return condition();
}

// Sends a request from another process while this one's event loop runs, as KivoSim would.
int sendFromAnotherProcess(const QString& text)
{
    QProcess sender;
    sender.start(platform::testing::linkPeerPath(), {QStringLiteral("send"), QStringLiteral("Tboardform"), text});
    // Blocking on the process here would keep the board from taking the message it is being sent.
    // If five seconds pass, -1 tells this apart from the exit code.
    if (!waitFor([&] { return sender.state() == QProcess::NotRunning; })) {
        return -1;
    }
    return sender.exitCode();
}

class BoardWindowTest : public ::testing::Test {
protected:
    BoardWindowTest() : home(temp.path()) {}

    platform::testing::FakeDesktop desktop;
    platform::testing::TempFolder temp;
    // Built from the path of temp, so it has to be declared after it; destruction runs the other
    // way round, and the override ends before the folder goes.
    platform::testing::ProgramFolderOverride home;
    platform::testing::RuntimeFolder runtime;
};

} // namespace

TEST(ChalkPictures, EveryPictureHasItsSize)
{
    // The strokes, the yellow digits and the masks share one size, which lets a sprite and its
    // mask be laid over the same spot.
    const std::pair<const char*, QSize> cases[] = {
        {"ocm1", {27, 42}},  {"ocm4y", {27, 42}}, {"wcm3", {27, 42}},  {"wcm1y", {27, 42}}, {"ocm4m", {27, 42}},
        {"wcm3m", {27, 42}}, {"add", {50, 29}},   {"sub", {86, 29}},   {"andb", {42, 29}},  {"orb", {29, 32}},
        {"exor", {87, 45}},  {"rlf", {110, 29}},  {"rrf", {125, 29}},  {"swap", {60, 29}},  {"com", {60, 29}},
        {"andtt", {55, 60}}, {"ortt", {55, 60}},  {"xortt", {55, 60}}, {"twsc", {122, 43}}, {"nad", {55, 38}},
        {"spl", {32, 45}},   {"bbd", {537, 400}},
    };
    for (const auto& [name, size] : cases) {
        EXPECT_EQ(chalkPicture(QString::fromLatin1(name)).size(), size) << name;
    }
    // Names are matched without regard to case.
    EXPECT_EQ(chalkPicture(QStringLiteral("OCM4")).size(), QSize(27, 42));
    // An unknown name gives a null picture, which the canvas checks for before it draws.
    EXPECT_TRUE(chalkPicture(QStringLiteral("nothing")).isNull());
}

TEST(ChalkPictures, EveryHeadingAndTruthTableFitsItsPicture)
{
    for (const char* name :
         {"add", "sub", "andb", "orb", "exor", "rlf", "rrf", "swap", "com", "andtt", "ortt", "xortt", "twsc", "nad"}) {
        SCOPED_TRACE(name);
        // Each picture is drawn and checked within its own trace, so a text that is cut off is
        // reported with the picture's name.
        drawChalkPicture(QString::fromLatin1(name));
        platform::testing::expectDrawnTextsFit();
    }
}

TEST(BoardCanvasTest, AnswerUnderlinesStandOutOnTheSlate)
{
    // Nothing has to be repainted here, so the change callback does nothing.
    BoardCanvas canvas([](QRect) {});
    // Has to come before the background is cleaned, which copies the loaded board picture.
    canvas.loadPictures();
    canvas.CleanBackground();
    for (const bool green : {true, false}) {
        SCOPED_TRACE(green ? "green" : "red");
        canvas.drawUnderscore(110, 336, green);
        // Underlines are drawn on the screen image only, so the buffer still has bare slate at the
        // same point. x 125 is the middle of a line from 110 to 140, and the mask drops the alpha
        // byte.
        EXPECT_GE(platform::testing::contrastRatio(canvas.screen().pixel(125, 336) & 0xFFFFFF,
                                                   canvas.buffer().pixel(125, 336) & 0xFFFFFF),
                  3.0);
    }
}

TEST(ChalkPictures, StrokesBuildTheDigitAndTheMaskCoversIt)
{
    const QImage zero = chalkPicture(QStringLiteral("ocm4"));
    const QImage mask = chalkPicture(QStringLiteral("ocm4m"));
    for (int stroke = 1; stroke < 4; ++stroke) {
        const QImage partial = chalkPicture(QStringLiteral("ocm%1").arg(stroke));
        for (int y = 0; y < 42; ++y) {
            for (int x = 0; x < 27; ++x) {
                // Black counts as empty, because pictures are combined with the board by a bitwise
                // or. A stroke that left the final digit would stay behind on the board.
                if ((partial.pixel(x, y) & 0xFFFFFF) != 0) {
                    ASSERT_NE(zero.pixel(x, y) & 0xFFFFFF, 0u) << "a stroke is part of the whole digit";
                }
            }
        }
    }
    int covered = 0;
    int lit = 0;
    for (int y = 0; y < 42; ++y) {
        for (int x = 0; x < 27; ++x) {
            if (qGray(zero.pixel(x, y)) > 128) {
                ++lit;
                // The mask has to be black under the chalk: moving a digit first clears those
                // pixels with a bitwise and, then adds the digit.
                covered += (mask.pixel(x, y) & 0xFFFFFF) == 0 ? 1 : 0;
            }
        }
    }
    // Without this an empty picture would pass, as 0 covered pixels equal 0 lit ones.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(covered, lit);
    // White around the digit keeps the board there unchanged.
    EXPECT_EQ(mask.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(BoardWindowTest, PlaysALessonTypedOnTheScribblePadAndCloses)
{
    BoardWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KivoClass ClassRoom"));
    EXPECT_EQ(window.objectName(), QStringLiteral("Tboardform"));
    EXPECT_EQ(child<QWidget>(&window, QStringLiteral("PaintBox1"))->size(), QSize(535, 400));
    EXPECT_FALSE(child<QWidget>(&window, QStringLiteral("Panel1"))->isVisible());
    // Ticked by hand so that the board is ready before a lesson is chosen.
    window.board().timer1().tick();

    platform::testing::trigger(&window, QStringLiteral("Add1"));
    // Go opens a modal dialog and does not return until it closes. The typing is therefore queued
    // first and runs inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* pad = qobject_cast<EntryDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Addition"));
        auto* entry1 = child<QLineEdit>(pad, QStringLiteral("Entry1"));
        entry1->clear();
        QTest::keyClicks(entry1, QStringLiteral("11"));
        auto* entry2 = child<QLineEdit>(pad, QStringLiteral("Entry2"));
        entry2->clear();
        QTest::keyClicks(entry2, QStringLiteral("101"));
        child<QPushButton>(pad, QStringLiteral("BitBtn1"))->click();
    });
    child<QPushButton>(&window, QStringLiteral("startBut"))->click();
    // Short entries are padded on the left to eight digits: 11 becomes 00000011.
    EXPECT_EQ(window.board().pad().entry1, "00000011");
    EXPECT_EQ(window.board().pad().entry2, "00000101");
    // The mode cannot be switched while a lesson runs; the item comes back when it ends.
    EXPECT_FALSE(child<QAction>(&window, QStringLiteral("Interactive1"))->isEnabled());
    runBoard(window.board());
    EXPECT_EQ(window.board().boardAnswer(), 8);
    // 3 + 5 = 00001000: yellow chalk in every result column.
    for (int i = 0; i < 8; ++i) {
        // The result columns start at x 112 and lie 40 pixels apart, so the last one is at 392.
        EXPECT_TRUE(yellowChalkAt(window.canvas().buffer(), 112 + 40 * i, kResultRow)) << "column " << i;
    }
    EXPECT_TRUE(child<QAction>(&window, QStringLiteral("Interactive1"))->isEnabled());
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(BoardWindowTest, ScribblePadTakesOnlyBinaryDigits)
{
    BoardWindow window;
    EntryDialog& pad = window.entryDialog();
    auto* entry1 = child<QLineEdit>(&pad, QStringLiteral("Entry1"));
    entry1->clear();
    QTest::keyClicks(entry1, QStringLiteral("1021x1"));
    // The 2 and the x are refused and the other four keys stay, giving 1011.
    EXPECT_EQ(entry1->text(), QStringLiteral("1011"));
    EXPECT_EQ(desktop.lastMessage(), "Use Binary Numbers [0  1] only!");
    QTest::keyClicks(entry1, QStringLiteral("00001"));
    // Four more zeros fill the field to eight characters, so the closing 1 is lost.
    EXPECT_EQ(entry1->text(), QStringLiteral("10110000")) << "at most 8 characters";
    auto* entry2 = child<QLineEdit>(&pad, QStringLiteral("Entry2"));
    QTest::keyClicks(entry2, QStringLiteral("7"));
    EXPECT_EQ(desktop.lastMessage(), "Use Binary Numbers only!");
}

TEST_F(BoardWindowTest, OneNumberLessonsHideNumberBAndOfferThePreviousAnswer)
{
    BoardWindow window;
    window.board().pad().prepareFor(lessonInfo(BoardOperation::RotateLeft));
    // Brings the prepared pad into the widgets without running the dialog.
    window.entryDialog().load();
    // The dialog is not on screen, so isVisible would be false for either widget; isHidden tells
    // which one was hidden on purpose.
    EXPECT_TRUE(child<QLineEdit>(&window.entryDialog(), QStringLiteral("Entry2"))->isHidden());
    EXPECT_FALSE(child<QCheckBox>(&window.entryDialog(), QStringLiteral("ansRB"))->isHidden());
    EXPECT_EQ(window.entryDialog().windowTitle(), QStringLiteral("Rotate Left"));
}

TEST_F(BoardWindowTest, EveryLessonsBoardAndTheScribblePadShowTheirTextsWhole)
{
    BoardWindow window;
    window.show();
    window.board().timer1().tick();
    platform::testing::expectTextFits(window);
    // Goes through the nine operation numbers as requests, which saves a dialog for each lesson.
    for (int operation = 0; operation <= 8; ++operation) {
        SCOPED_TRACE(operation);
        window.board().CopyDataReceived(std::to_string(operation) + ",10110011,00000101");
        runBoard(window.board());
        platform::testing::expectTextFits(window);
        // Pays the owed answer, so each round starts from a stopped board.
        window.board().stopButClick();
    }
    // One lesson with two numbers and one with a single number cover both layouts of the pad.
    for (const BoardOperation operation : {BoardOperation::Add, BoardOperation::RotateLeft}) {
        window.board().pad().prepareFor(lessonInfo(operation));
        window.entryDialog().load();
        window.entryDialog().show();
        platform::testing::expectTextFits(window.entryDialog());
        window.entryDialog().hide();
    }
}

TEST_F(BoardWindowTest, SimulatorRequestsDrawTheLessonAndStopAnswersDone)
{
    LinkPeerProcess simulator;
    // The helper listens under the name to which the board sends its answers.
    ASSERT_TRUE(simulator.listen(QStringLiteral("Tmapform")));
    BoardWindow window;
    window.show();
    ASSERT_TRUE(window.linkListening());

    // Before the first tick the board takes no request.
    EXPECT_EQ(sendFromAnotherProcess(QStringLiteral("0,00000011,00000101")), 0);
    // Exit code 0 means the message was delivered, not that the board acted on it.
    EXPECT_FALSE(window.board().operation().has_value());

    window.board().timer1().tick();
    EXPECT_EQ(sendFromAnotherProcess(QStringLiteral("0,00000011,00000101")), 0);
    EXPECT_EQ(window.board().operation(), BoardOperation::Add);
    EXPECT_TRUE(window.board().lessonClockRunning());
    // While the lesson's clock runs a request is dropped.
    EXPECT_EQ(sendFromAnotherProcess(QStringLiteral("8,11111111,00000000")), 0);
    EXPECT_EQ(window.board().operation(), BoardOperation::Add);
    runBoard(window.board());
    EXPECT_EQ(window.board().boardAnswer(), 8);

    child<QPushButton>(&window, QStringLiteral("stopBut"))->click();
    // The window is raised before the answer is sent, and the helper reports both in that order.
    EXPECT_EQ(simulator.nextLine(), "raise");
    EXPECT_EQ(simulator.nextLine(), "message 0 done");
}

TEST_F(BoardWindowTest, ClosingAnswersALessonFromTheSimulatorAndAClosedBoardHangsNobody)
{
    LinkPeerProcess simulator;
    ASSERT_TRUE(simulator.listen(QStringLiteral("Tmapform")));
    {
        // The inner scope destroys the window, so nobody listens under its name afterwards.
        BoardWindow window;
        window.show();
        window.board().timer1().tick();
        EXPECT_EQ(sendFromAnotherProcess(QStringLiteral("7,00001111,00000000")), 0);
        runBoard(window.board());
        window.close();
        EXPECT_EQ(simulator.nextLine(), "raise");
        EXPECT_EQ(simulator.nextLine(), "message 0 done");
    }
    QElapsedTimer clock;
    clock.start();
    // No event loop is needed now that there is no receiver. The sender has to give up with 1 well
    // inside three seconds instead of waiting for a reply.
    EXPECT_EQ(LinkPeerProcess::send(QStringLiteral("Tboardform"), QStringLiteral("0,00000001,00000001")), 1);
    EXPECT_LT(clock.elapsed(), 3000);
}
