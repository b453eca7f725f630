/*
 * Checks how the tutorials look: whether texts fit their room, whether overlays and buttons stand
 * where they should, and what is left on the picture after a stop. The tests enter tutorial mode,
 * open a tutorial by its caption and step it on, then measure widgets or read pixels from grabbed
 * images. Timers are ticked by hand, so blinking and animation advance under the test's control. A
 * tutorial is closed with "InsExit" before the next one is opened.
 */
#include "TutorialWindowFixture.h"
#include "platform/testing/TextFit.h"
#include "sim/core/TutorialTable.h"

#include <QFontMetrics>
#include <QLabel>

using platform::testing::child;

namespace kivosim::testing {
namespace {

// The row of RAM address 12, the register the tutorial examples work on.
constexpr int kRam12Row = Row::FirstGeneral;

// Adds stepping to a given step number and a count that tells when the picture's background was
// laid down again.
class TutorialLook : public TutorialWindowTest {
protected:
    // Steps until the tutorial draws the step of this number.
    void stepTo(int number)
    {
        // Does nothing when the step is already reached. A tutorial that jumps past the number, or
        // needs more than 300 steps, ends the loop and is caught by the assertion, which leaves
        // this helper but not the test that called it.
        for (int i = 0; i < 300 && tutorial().TutorStep() < number; ++i) {
            step();
        }
        ASSERT_EQ(tutorial().TutorStep(), number);
    }
    // Meant for comparing before and after: a larger serial means a new background, whatever the
    // number itself is.
    std::uint64_t freshPictures() { return main().runControl().player().display().backgroundSerial; }
};

// What each visible text of the set-up panel needs, against the room it has.
void expectSetupPanelReads(QFrame* setup, const std::string& where)
{
    for (const char* name : {"NumALab", "OperLab", "NumBLab", "ResultLab"}) {
        auto* label = child<QLabel>(setup, QString::fromLatin1(name));
        // isVisibleTo() asks whether the label would show if the panel did, so the answer does not
        // depend on the main window being on the screen.
        if (label->isVisibleTo(setup) && !label->text().isEmpty()) {
            // The style may set the font as late as the first showing; polishing now makes the
            // measured font the one that is drawn.
            label->ensurePolished();
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), label->contentsRect().width())
                << where << " " << name << " \"" << label->text().toStdString() << "\"";
        }
    }
    auto* narration = child<QLabel>(setup, QStringLiteral("SetupImage"));
    narration->ensurePolished();
    const bool rowShown = child<QLabel>(setup, QStringLiteral("ResultLab"))->isVisibleTo(setup);
    const QRect text = narration->contentsRect();
    // The row of numbers lies under the narration. With the row shown the text may reach down to
    // 51 at most, otherwise to the bottom of the label's own contents.
    const int bottom = rowShown ? 56 - 5 : text.bottom();
    // The height of 1000 is just ample room: the width decides where the words wrap, and the
    // bottom of the result tells how deep the text really goes.
    const QRect needed = QFontMetrics(narration->font())
                             .boundingRect(QRect(text.left(), text.top(), text.width(), 1000),
                                           Qt::AlignLeft | Qt::TextWordWrap, narration->text());
    EXPECT_LE(needed.bottom(), bottom) << where << ": the narration runs into the row under it";
}

// The main window's texts fit, but for the panels a tutorial's own panel lies over by design: they are read again
// when it closes.
void expectMainWindowReadsAroundTheTutorialPanels(const QWidget& main)
{
    for (const platform::testing::TextFault& fault : platform::testing::textFitFaults(main)) {
        // The excuse is narrow: an overlap whose detail ends with the name of one of the two
        // tutorial panels. Other faults, and overlaps with other widgets, still fail.
        const bool underTutorialPanel =
            fault.kind == platform::testing::TextFault::Kind::Overlaps &&
            (fault.detail.endsWith(QStringLiteral("SetupPan")) || fault.detail.endsWith(QStringLiteral("InsPanel")));
        if (!underTutorialPanel) {
            ADD_FAILURE() << platform::testing::describe(fault).toStdString();
        }
    }
}

// Walks through the whole tutorial table, measuring the panel before each step, until the example
// is armed, the step number stops changing or 60 steps have gone by.
TEST_F(TutorialLook, EveryStepsRowAndNarrationFitTheirRoom)
{
    enter();
    platform::testing::expectTextFits(*insPanel());
    for (const TutorialEntry& entry : tutorialTable()) {
        SCOPED_TRACE(entry.caption);
        open(entry.caption);
        expectMainWindowReadsAroundTheTutorialPanels(main());
        for (int guard = 0; guard < 60 && !tutorial().armed(); ++guard) {
            SCOPED_TRACE(tutorial().TutorStep());
            platform::testing::expectTextFits(*setupPan());
            expectSetupPanelReads(setupPan(),
                                  entry.caption + std::string(" step ") + std::to_string(tutorial().TutorStep()));
            const int before = tutorial().TutorStep();
            step();
            // A step that does not move on would show the same texts again, so the walk through
            // this tutorial ends here.
            if (tutorial().TutorStep() == before) {
                break;
            }
        }
        // An armed example is stopped first, which brings the set-up panel with its exit button
        // back.
        if (tutorial().armed()) {
            mode().StopButtClick();
        }
        onSetup<QPushButton>("InsExit")->click();
    }
}

TEST_F(TutorialLook, TheSkipsIfZeroBlinkNoFlagAndLeaveZAsItIs)
{
    enter();
    for (const auto& [caption, first] : {std::pair{"decfsz", 147}, std::pair{"incfsz", 160}}) {
        SCOPED_TRACE(caption);
        open(caption);
        stepTo(first);
        // Covers three steps, 147 to 149 for decfsz and 160 to 162 for incfsz; the first stepTo()
        // finds its step already reached.
        for (int number = first; number <= first + 2; ++number) {
            stepTo(number);
            // A highlight blinks by changing from tick to tick, so one look could fall in its
            // blank half; 40 ticks cover both halves many times.
            for (int tick = 0; tick < 40; ++tick) {
                mode().tootTimer().tick();
                EXPECT_EQ(mode().pointer().overlay(), "00000000") << "step " << number;
                EXPECT_TRUE(mode().pointer().erased().empty()) << "step " << number;
            }
        }
        onSetup<QPushButton>("InsExit")->click();
    }
}

TEST_F(TutorialLook, TheOverlayCoversItsPanelWhole)
{
    enter();
    open("andwf");
    step(); // the overlay over STATUS
    EXPECT_EQ(mode().RovingPan()->geometry(), main().panel("StatusPan")->geometry());
    // The picture inside the overlay is measured as well, since a frame of the right size could
    // still hold a smaller image.
    const QImage overlay = child<QLabel>(mode().RovingPan(), QStringLiteral("RoveImage"))->pixmap().toImage();
    EXPECT_EQ(overlay.size(), main().panel("StatusPan")->size());
    onSetup<QPushButton>("InsExit")->click();
    open("retfie");
    step(); // over INTCON
    EXPECT_EQ(mode().RovingPan()->geometry(), main().panel("IntconPan")->geometry());
}

TEST_F(TutorialLook, TheSetupPanelsStripAndItsLockedBoxesRead)
{
    enter();
    open("addwf");
    auto* left = onSetup<QLineEdit>("NumAEd");
    stepTo(7);
    step(); // the boxes checked and locked
    ASSERT_FALSE(left->isEnabled());
    // grab() renders the widget into a pixmap, so pixels can be read without a window on the
    // screen.
    const QImage look = setupPan()->grab().toImage();
    EXPECT_EQ(look.pixelColor(150, 100), QColor(192, 192, 192)) << "the strip under the picture is painted";
    const QImage box = left->grab().toImage();
    EXPECT_EQ(box.pixelColor(1, 1), QColor(192, 192, 192)) << "a locked box is grey";
    // Qt draws disabled text from the palette's Disabled group; black there keeps the locked
    // number readable on grey.
    EXPECT_EQ(left->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
}

TEST_F(TutorialLook, TheStopButtonStandsClearOfTheRunButtons)
{
    enter();
    open("goto");
    stepToRun();
    const QRect stop = mode().StopButt()->geometry();
    EXPECT_EQ(stop.x(), 552);
    for (const char* button : {"RunSB", "PauseSB", "StopSB", "SpeedButton1", "rstbut", "ScrollBar1", "MismatchLabel"}) {
        EXPECT_FALSE(stop.intersects(child<QWidget>(w.main, button)->geometry())) << button;
    }
    // right() is the last pixel inside, hence the client width less 1.
    EXPECT_LE(stop.right(), MainWindow::kClientWidth - 1);
}

// The green data sprite of an endless example leaves the bus with STOP, as with the main window's Stop.
TEST_F(TutorialLook, StopLeavesNoSpriteAndExitGivesRamTwelveItsDecimalText)
{
    enter();
    EXPECT_EQ(panelText("RamAdPan"), "12");
    const QString ram12 = QString::number(main().registers().value(kRam12Row));
    EXPECT_EQ(panelText("RamDataPan"), ram12) << "RAM 12 as the first box will read it";
    for (const char* caption : {"goto", "retfie"}) {
        SCOPED_TRACE(caption);
        open(caption);
        stepToRun();
        startExample();
        const int start = main().registers().value(kRam12Row);
        // Waits until the example has changed RAM 12, so the stop comes in the midst of a running
        // loop.
        ASSERT_TRUE(tickUntil([&] { return main().registers().value(kRam12Row) != start; }));
        const std::uint64_t before = freshPictures();
        mode().StopButt()->click();
        EXPECT_GT(freshPictures(), before) << "the picture laid down again, without the sprite";
        EXPECT_EQ(panelText("PCPan"), "0000");
        onSetup<QPushButton>("InsExit")->click();
    }

    open("rlf"); // RAM 12 in binary
    ASSERT_EQ(main().chip().labels().radix(kRam12Row), Radix::Binary);
    // Eight characters are the binary form; after the exit the same register has to read in
    // decimal again.
    EXPECT_EQ(panelText("RamDataPan").size(), 8);
    onSetup<QPushButton>("InsExit")->click();
    EXPECT_EQ(panelText("RamAdPan"), "12");
    EXPECT_EQ(panelText("RamDataPan"), QString::number(main().registers().value(kRam12Row)));
}

} // namespace
} // namespace kivosim::testing
