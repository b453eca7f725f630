/*
 * Drives an animated run from button clicks down to pixels, then checks the sprite canvas and the
 * chip drawing on their own. The fixture joins a fake chip, a RunControl, an AnimationView and an
 * AnimationLink inside a window of plain widgets found by objectName. After a click, the tests
 * call tick() on the control's timers themselves, so a run advances in counted steps: timer2
 * carries it into the running state, then the animation timer moves the sprite. Results are read
 * from the window title, the panels, the canvas and the fake chip's records.
 */
#include "sim/ui/AnimationView.h"
#include "platform/core/Clock.h"
#include "platform/qt/SpriteCanvas.h"
#include "platform/qt/Widgets.h"
#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"
#include "sim/core/RunControl.h"
#include "sim/tests/core/AnimationFakeChip.h"
#include "sim/ui/AnimationLink.h"
#include "sim/ui/ChipArtwork.h"
#include "sim/ui/SpritePictures.h"

#include <QMenuBar>
#include <QProgressBar>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

using namespace kivosim;
using kivosim::testing::FakeChip;
using kivosim::testing::FakeWord;
using platform::testing::child;

namespace {

// Stands in for the main window: the controls the run works through, under their objectNames.
class HostWindow : public QWidget {
public:
    HostWindow()
    {
        new platform::SpeedButton(this, "RunSB", {541, 60, 40, 25});
        new platform::SpeedButton(this, "PauseSB", {585, 60, 40, 25});
        new platform::SpeedButton(this, "StopSB", {541, 90, 40, 25});
        new platform::SpeedButton(this, "SpeedButton1", {585, 90, 40, 25});
        new platform::SpeedButton(this, "rstbut", {541, 120, 80, 25});
        auto* bar = new QScrollBar(Qt::Horizontal, this);
        bar->setObjectName("ScrollBar1");
        bar->setRange(2, 20);
        bar->setValue(6);
        for (const char* name : {"CodePan", "PCPan", "CyclesPan", "AluIns", "ALUPan", "RamAdPan", "RamDataPan"}) {
            new platform::Panel(this, name, {0, 0, 50, 20});
        }
        auto* gauge = new QProgressBar(this);
        gauge->setObjectName("PWRTgage");
        // The start-up test expects 60 here after 60 ticks. QProgressBar ignores a value beyond
        // its maximum, so a smaller limit would leave the gauge short.
        gauge->setMaximum(60);
        auto* menuBar = new QMenuBar(this);
        QMenu* display = platform::addMenu(menuBar, "Display1", "&Display");
        // Starts checked, so the first trigger in the menu test switches it off.
        platform::addEntry(display, "Visual1", "&Visual", true, true);
        platform::addEntry(display, "StartupTimers1", "&Startup Timers", true);
        platform::addEntry(display, "SeeList", "&List");
        setFixedSize(640, 440);
    }
};

class AnimationWindowTest : public ::testing::Test {
protected:
    AnimationWindowTest()
    {
        platform::setClock(&clock);
        chip.load(program());
        view = new AnimationView(&window, control.player());
        view->move(4, 0);
        link = new AnimationLink(&window, control, view);
        // The third hook lets the link redraw the panels whenever the control asks for it. It
        // reads the link member at call time, so the link must exist before the run starts.
        control.setHooks({[this] { ++listShown; }, {}, [this] { link->refresh(); }, {}});
    }
    // The body runs before the members are destroyed, so the global clock pointer is withdrawn
    // while the ManualClock still exists.
    ~AnimationWindowTest() override { platform::setClock(nullptr); }

    // An endless loop of two instructions: address 0 stores 9 in row 0x21 and address 1 jumps back
    // to 0. A run over it goes on until a test pauses, resets or stops it.
    static std::map<int, FakeWord> program()
    {
        FakeWord store;
        store.kind = kindcode::kMovwf;
        store.text = "movwf 20h";
        store.operandRow = 0x21;
        store.toFile = true;
        store.result = 9;
        FakeWord jump;
        jump.kind = kindcode::kGoto;
        jump.text = "goto 0";
        jump.target = 0;
        return {{0, store}, {1, jump}};
    }

    void click(const char* name) { child<QAbstractButton>(&window, name)->click(); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i) {
            control.animationTimer().tick();
        }
    }
    // True when the screen shows the bare background everywhere outside the sprite.
    bool noTrails() const
    {
        // Compares the composed picture with the plain background pixel by pixel. A move that
        // failed to restore what the sprite had covered would leave a differing pixel outside the
        // present sprite rectangle.
        const QImage shown = view->canvas().work();
        const QImage& background = view->canvas().background();
        // An empty QRect contains no point, so without a sprite the whole picture has to equal the
        // background.
        const QRect sprite = view->canvas().hasSprite() ? view->canvas().spriteRect() : QRect();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!sprite.contains(x, y) && shown.pixel(x, y) != background.pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    }

    platform::ManualClock clock;
    platform::testing::FakeDesktop desktop;
    FakeChip chip;
    RunControl control{chip};
    // Declared after chip and control and therefore destroyed before them, so widgets that belong
    // to the window are gone while the objects they refer to still exist.
    HostWindow window;
    AnimationView* view = nullptr;
    AnimationLink* link = nullptr;
    int listShown = 0;
};

} // namespace

TEST_F(AnimationWindowTest, ALoadedProgramRunsVisuallyWithoutTrails)
{
    EXPECT_TRUE(link->missing().contains("rstbut") == false);
    click("RunSB");
    // The click alone does not set the animation going; the tick of timer2 comes first, and the
    // assertion on the animation timer relies on it.
    control.timer2().tick();
    EXPECT_EQ(window.windowTitle(), kCaptionRunning);
    ASSERT_TRUE(control.animationTimer().enabled());
    ticks(1);
    EXPECT_EQ(child<QLabel>(&window, "CodePan")->text(), "0000  movwf 20h");
    EXPECT_EQ(child<QLabel>(&window, "PCPan")->text(), "0000");
    ASSERT_TRUE(view->canvas().hasSprite());
    const QPoint start = view->canvas().spriteAt();
    // Checked after each tick, because a trail left by one move could be painted over by a later
    // one.
    for (int i = 0; i < 60; ++i) {
        ticks(1);
        ASSERT_TRUE(noTrails()) << "tick " << i;
    }
    EXPECT_NE(view->canvas().spriteAt(), start);
    // Enough ticks for the store to take effect: row 0x21 holds 9 and at least two instructions
    // have ended.
    ticks(400);
    EXPECT_EQ(chip.regs.value(0x21), 9);
    EXPECT_GE(chip.ends, 2);
    EXPECT_TRUE(noTrails());
}

TEST_F(AnimationWindowTest, AMoveRepaintsOnlyTheRectangleTheSpriteTouched)
{
    click("RunSB");
    control.timer2().tick();
    ticks(2);
    const QRect before = view->canvas().spriteRect();
    const int asked = view->repaintsAsked();
    ticks(1);
    const QRect after = view->canvas().spriteRect();
    EXPECT_EQ(view->repaintsAsked(), asked + 1);
    EXPECT_NE(before, after);
    // The united rectangle is the bounding box of the old and new positions. It must stay under 41
    // * 60 = 2460 pixels, a small part of the 640 by 440 window.
    EXPECT_LT(before.united(after).width() * before.united(after).height(), 41 * 60);
}

TEST_F(AnimationWindowTest, StepPauseAndResetThroughTheButtons)
{
    click("SpeedButton1");
    control.timer2().tick();
    EXPECT_EQ(window.windowTitle(), kCaptionSingleStep);
    // The cap of 1000 ticks turns a run that does not pause into a failed check instead of a hang.
    for (int i = 0; i < 1000 && control.runState() != RunState::Paused; ++i) {
        ticks(1);
    }
    EXPECT_EQ(window.windowTitle(), kCaptionPaused);
    EXPECT_EQ(chip.ends, 1);

    click("RunSB");
    // Continuing from a pause shows the running caption at once, with no tick of timer2 in
    // between.
    EXPECT_EQ(window.windowTitle(), kCaptionRunning);
    ticks(3);
    click("PauseSB");
    // Pause is a request: the instruction under way is animated to its end first, so more ticks
    // are needed before the state becomes Paused.
    EXPECT_EQ(window.windowTitle(), kCaptionPauseRequest);
    for (int i = 0; i < 1000 && control.runState() != RunState::Paused; ++i) {
        ticks(1);
    }
    EXPECT_EQ(window.windowTitle(), kCaptionPaused);

    click("rstbut");
    EXPECT_EQ(chip.resets, (std::vector<int>{3}));
    // Reset leaves the control Stopped for the moment, and the next tick of timer2 takes it back
    // to running from address 0.
    EXPECT_EQ(control.runState(), RunState::Stopped);
    control.timer2().tick();
    EXPECT_EQ(window.windowTitle(), kCaptionRunning);
    EXPECT_EQ(chip.pc(), 0);
    click("StopSB");
    EXPECT_EQ(window.windowTitle(), kCaptionStopped);
    // Stop puts the first instruction back on the panel, whichever one was being animated.
    EXPECT_EQ(child<QLabel>(&window, "CodePan")->text(), "0000  movwf 20h");
}

TEST_F(AnimationWindowTest, TheSpeedBarAndMenusReachTheRun)
{
    child<QScrollBar>(&window, "ScrollBar1")->setValue(14);
    EXPECT_EQ(control.player().motion().busStep(), 14);
    platform::testing::trigger(&window, "Visual1");
    EXPECT_FALSE(control.flags().visual);
    EXPECT_FALSE(child<QAction>(&window, "Visual1")->isChecked());
    platform::testing::trigger(&window, "StartupTimers1");
    click("RunSB");
    // With the start-up timers switched on, Run enters the start-up phase first, and the Visual
    // and List entries are locked meanwhile.
    EXPECT_EQ(window.windowTitle(), kCaptionStartUp);
    EXPECT_FALSE(child<QAction>(&window, "Visual1")->isEnabled());
    EXPECT_FALSE(child<QAction>(&window, "SeeList")->isEnabled());
    for (int i = 0; i < 60; ++i) {
        control.timer2().tick();
    }
    EXPECT_EQ(child<QProgressBar>(&window, "PWRTgage")->value(), 60);
    // HostWindow has no widget of this name. The link reports it as missing and the rest of the
    // window still works.
    EXPECT_TRUE(link->missing().contains("PWRTE1"));
}

TEST(SpriteCanvas, TheMaskLetsTheBackgroundShowAroundTheSprite)
{
    platform::SpriteCanvas canvas({AnimationView::kWidth, AnimationView::kHeight});
    QImage background(canvas.size(), QImage::Format_RGB32);
    background.fill(QColor(10, 20, 30));
    canvas.setBackground(background);
    const SpritePicture& arrow = spritePicture(SpriteKind::ArrowRight);
    canvas.startSprite(arrow, {100, 100});
    int transparent = 0;
    int drawn = 0;
    for (int y = 0; y < arrow.mask.height(); ++y) {
        for (int x = 0; x < arrow.mask.width(); ++x) {
            const QRgb shown = canvas.work().pixel(100 + x, 100 + y);
            // White in the mask means transparent: the background must show there, and the
            // sprite's own pixel everywhere else.
            if (arrow.mask.pixel(x, y) == qRgb(255, 255, 255)) {
                EXPECT_EQ(shown, background.pixel(0, 0));
                ++transparent;
            } else {
                EXPECT_EQ(shown, arrow.image.pixel(x, y));
                ++drawn;
            }
        }
    }
    // Both counts must be above zero, or one branch of the loop would have checked nothing.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(drawn, 0);
    const QRect touched = canvas.moveSprite({109, 100});
    // The sprite is 44 wide and 6 high. Moving from x 100 to 109 touches columns 100 to 152, the
    // old and new places together, hence 44 + 9.
    EXPECT_EQ(touched, QRect(100, 100, 44 + 9, 6));
    // Column 100 is covered by the old place and not by the new one, so the background must be
    // back there.
    EXPECT_EQ(canvas.work().pixel(100, 103), background.pixel(0, 0));
}

TEST(ChipArtwork, TheBusesRunUnderEveryRouteAndReachItsEnd)
{
    const QImage picture = chipArtwork();
    const QRgb body = picture.pixel(30, 30); // bare chip body, away from blocks and buses
    for (int code : {0, 4, 9, 13, 15, 16, 26, 28, 31, 33, 36, 64}) {
        for (const BusSegment& s : routeOf(code)) {
            const Direction* dir = directionOf(s.code);
            const bool across = dir->axis() == SpriteAxis::LeftRight;
            // Segment coordinates give the sprite's top left corner, so half its size is added to
            // probe under its centre. Going from x 100 to target 200 with a width of 44, the
            // probes fall at x 172 and 222.
            const QPoint middle = across ? QPoint((s.x + s.target) / 2 + dir->width / 2, s.y + dir->height / 2)
                                         : QPoint(s.x + dir->width / 2, (s.y + s.target) / 2 + dir->height / 2);
            const QPoint end = across ? QPoint(s.target + dir->width / 2, s.y + dir->height / 2)
                                      : QPoint(s.x + dir->width / 2, s.target + dir->height / 2);
            EXPECT_NE(picture.pixel(middle), body) << routeName(code);
            EXPECT_NE(picture.pixel(end), body) << routeName(code);
        }
    }
}
