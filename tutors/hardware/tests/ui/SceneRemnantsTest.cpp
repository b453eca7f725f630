#include "tutors/hardware/ui/HardwareWindow.h"

#include "tutors/hardware/core/InterruptCircuit.h"
#include "tutors/hardware/core/InterruptsCListing.h"

#include "tutors/engine/ui/RasterImage.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/GuiHelpers.h"

#include <QComboBox>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

using namespace kivohardware;
using namespace platform::colours;
using platform::testing::child;

namespace {

constexpr int kResetLesson = 7;
constexpr int kTmr0BLesson = 9;
constexpr int kWatchdogLesson = 10;
constexpr int kResetMenuStep = 105;
constexpr int kSubTutorialStep = 106;

// Scenes probed where an earlier picture, fill or sprite could leave a part behind: what was taken away must be
// background again, on the real artwork at the window's size.
class SceneRemnantsTest : public ::testing::Test {
protected:
    void SetUp() override { open(); }

    // A fresh window past its title screen.
    void open()
    {
        m_window = std::make_unique<HardwareWindow>();
        m_window->show();
        engine().clock().tick();
    }

    tutors::LessonEngine& engine() { return m_window->tutor().engine(); }
    const platform::Raster& canvas() { return engine().canvas(); }

    void start(int lessonNo)
    {
        auto* list = child<QComboBox>(m_window.get(), "ListBox");
        list->setCurrentIndex(lessonNo - 1);
        emit list->activated(lessonNo - 1);
        child<QToolButton>(m_window.get(), "startSB")->click();
    }

    // Ticks the lesson on; a lesson button that stays up is pressed after a while, as a student would.
    bool tickUntil(const std::function<bool()>& reached, int limit = 20000)
    {
        for (int i = 1; i <= limit && !reached(); ++i) {
            engine().clock().tick();
            if (i % 300 == 0) {
                pressShownButton("StopButton");
                pressShownButton("OKButton");
                pressDrawnInterruptButton();
            }
        }
        return reached();
    }

    void pressDrawnInterruptButton()
    {
        if (m_window->tutor().InterruptButtonArmed) {
            QTest::mousePress(m_window->view(), Qt::LeftButton, {}, QPoint(50, 275));
            QTest::mouseRelease(m_window->view(), Qt::LeftButton, {}, QPoint(50, 275));
        }
    }

    void pressShownButton(const char* name)
    {
        auto* button = child<QPushButton>(m_window.get(), name);
        if (button->isVisible() && button->isEnabled()) {
            button->click();
        }
    }

    bool tickUntilStep(int step)
    {
        return tickUntil([&] { return engine().state().LessonStep == step; });
    }

    // The Reset lesson's menu entry under `entry`, clicked as a student would.
    void openResetTutorial(QPoint entry)
    {
        start(kResetLesson);
        engine().clock().tick();
        child<QToolButton>(m_window.get(), "SpeedButton1")->click();
        ASSERT_TRUE(tickUntilStep(kResetMenuStep));
        QTest::mouseMove(m_window->view(), entry);
        QTest::mouseRelease(m_window->view(), Qt::LeftButton, {}, entry);
        ASSERT_EQ(engine().state().LessonStep, kSubTutorialStep);
    }

    bool tickUntilSubStep(int subStep)
    {
        return tickUntil(
            [&] { return engine().state().LessonStep == kSubTutorialStep && engine().state().SubStep == subStep; });
    }

    // The pixels of `area` outside `spared` that are not `colour`.
    int pixelsOtherThan(platform::Rgb colour, QRect area, std::initializer_list<QRect> spared = {})
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                bool kept = false;
                for (const QRect& s : spared) {
                    kept = kept || s.contains(x, y);
                }
                count += !kept && canvas().pixel(x, y) != colour ? 1 : 0;
            }
        }
        return count;
    }

    platform::testing::FakeDesktop m_desktop;
    std::unique_ptr<HardwareWindow> m_window;
};

} // namespace

// The battery stands at (15, 272), 55 x 115; after power off only the Vdd and Vss labels beside it remain.
TEST_F(SceneRemnantsTest, PowerOffTakesTheWholeBatteryAway)
{
    struct Case {
        const char* tutorial;
        QPoint entry;
        int poweredOff;
    };
    const Case cases[] = {
        {"WDT Reset", {150, 200}, 85},
        {"POR", {120, 300}, 47},
        {"OST", {500, 120}, 60},
        {"PWRT", {480, 200}, 72},
    };
    const QRect battery(15, 264, 55, 123);
    const std::initializer_list<QRect> labels = {QRect(25, 277, 30, 14), QRect(25, 357, 30, 14)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        open();
        openResetTutorial(c.entry);
        ASSERT_TRUE(tickUntilSubStep(c.poweredOff - 1));
        EXPECT_GT(pixelsOtherThan(Black, battery, labels), 0) << "the battery is there while the power is on";
        ASSERT_TRUE(tickUntilSubStep(c.poweredOff));
        EXPECT_EQ(pixelsOtherThan(Black, battery, labels), 0);
    }
}

// The Watch Dog Timer lesson hands the prescaler to TMR0: the path from the watchdog to its time-out turns aqua
// along its wires and the switch lever, and the switch boxes stay dark inside.
TEST_F(SceneRemnantsTest, TheWatchdogsPathLightsItsWiresNotTheSwitchBoxes)
{
    start(kWatchdogLesson);
    ASSERT_TRUE(tickUntilStep(66));
    EXPECT_EQ(canvas().pixel(190, 303), Aqua) << "the watchdog's output";
    EXPECT_EQ(canvas().pixel(448, 342), Aqua) << "the time-out";
    for (const QPoint box : {QPoint(200, 270), QPoint(400, 322)}) {
        SCOPED_TRACE(::testing::Message() << "switch at " << box.x() << "," << box.y());
        for (int x = box.x(); x < box.x() + 40; ++x) {
            EXPECT_LE(39 - pixelsOtherThan(Aqua, QRect(x, box.y(), 1, 39)), 4) << "more than a lever at x " << x;
        }
    }
}

// The watchdog's box replaces the tall dog picture, whose foot reaches 22 rows below the box, above the count.
TEST_F(SceneRemnantsTest, TheWatchdogsBoxLeavesNothingOfTheDogBelowIt)
{
    start(kWatchdogLesson);
    for (const int step : {40, 127}) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        ASSERT_TRUE(tickUntilStep(step));
        EXPECT_EQ(pixelsOtherThan(Black, QRect(60, 344, 82, 13)), 0);
    }
}

// The dog blinks at (25, 28) inside the box, 32 x 28: no word of the box's runs under its edges, and what lies
// above and below it shows as the box draws it.
TEST_F(SceneRemnantsTest, TheDogInTheWatchdogsBoxCutsNoWord)
{
    const QImage wdtb = *m_window->pictures().image("wdtb");
    const auto darkRow = [&](int y) {
        for (int x = 25; x < 57; ++x) {
            if (QColor(wdtb.pixel(x, y)).lightness() > 60) {
                return false;
            }
        }
        return true;
    };
    for (const int y : {26, 27, 28, 29, 54, 55, 56, 57}) {
        EXPECT_TRUE(darkRow(y)) << "a word crosses the dog's edge at row " << y;
    }
    start(kTmr0BLesson);
    ASSERT_TRUE(tickUntilStep(20));
    const QPoint box(60, 232);
    for (const QRect band : {QRect(2, 2, 78, 26), QRect(2, 56, 78, 24)}) {
        int differing = 0;
        int lit = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                const QRgb shown = canvas().pixel(box.x() + x, box.y() + y) | 0xFF000000;
                differing += shown != (wdtb.pixel(x, y) | 0xFF000000) ? 1 : 0;
                lit += QColor(shown).lightness() > 60 ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "rows " << band.top() << " to " << band.bottom();
        EXPECT_GT(lit, 20) << "a word in rows " << band.top() << " to " << band.bottom();
    }
}

// The bug scenes of OST and PWRT draw the external reset circuit left of the MCLR pin and write "MCLR" at
// (59, 149): the circuit's letters and ground keep a gap from it.
TEST_F(SceneRemnantsTest, TheExternalResetCircuitKeepsClearOfTheMclrLabel)
{
    struct Case {
        const char* tutorial;
        QPoint entry;
        int drawn;
    };
    const Case cases[] = {{"OST", {500, 120}, 67}, {"PWRT", {480, 200}, 79}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tutorial);
        open();
        openResetTutorial(c.entry);
        ASSERT_TRUE(tickUntilSubStep(c.drawn));
        EXPECT_GT(pixelsOtherThan(Black, QRect(59, 149, 30, 12)), 0) << "MCLR is written";
        EXPECT_GT(pixelsOtherThan(Black, QRect(29, 74, 15, 70)), 0) << "the circuit's letters are drawn";
        EXPECT_EQ(pixelsOtherThan(Black, QRect(56, 146, 3, 22)), 0) << "a gap left of MCLR";
    }
}

// The SLEEP lesson's closing bug stands right of the crystal: its "A word of advice..." keeps a clear gap, wider
// than a space between words, from the crystal's label.
TEST_F(SceneRemnantsTest, TheSleepLessonsAdviceKeepsClearOfTheCrystal)
{
    start(HardwareTutor::kSleepLesson);
    engine().clock().tick();
    child<QToolButton>(m_window.get(), "SpeedButton1")->click();
    ASSERT_TRUE(tickUntilStep(HardwareTutor::kSleepMenuStep + 1));
    child<QToolButton>(m_window.get(), "stopSB")->click(); // Stop in the menu goes on to the closing scene
    ASSERT_TRUE(tickUntilStep(77));
    int left = 400;
    while (left < 634 && canvas().pixel(left, 245) != Navy) {
        ++left;
    }
    ASSERT_LT(left, 634) << "the advice is shown";
    EXPECT_GT(pixelsOtherThan(Black, QRect(400, 236, 80, 18)), 0) << "the crystal's label";
    EXPECT_EQ(pixelsOtherThan(Black, QRect(left - 12, 233, 12, 25)), 0) << "a gap left of the advice at " << left;
}

// The EEPROM lessons move values as sprites into the W Reg box at (48, 125) and out again: once a value has
// landed, nothing of the yellow instruction text it was lifted from stays in or beside the box.
TEST_F(SceneRemnantsTest, SpritesThroughTheWRegLeaveNothingBehind)
{
    struct Case {
        int lessonNo;
        std::vector<int> landed;
    };
    const Case cases[] = {{5, {35, 39, 78, 80}}, {6, {41, 45, 66, 71, 125, 130, 138, 143}}};
    const QRect aroundWReg(40, 142, 160, 34);
    for (const Case& c : cases) {
        open();
        start(c.lessonNo);
        for (const int step : c.landed) {
            SCOPED_TRACE(::testing::Message() << "lesson " << c.lessonNo << ", step " << step);
            ASSERT_TRUE(tickUntilStep(step));
            int yellowish = 0;
            for (int y = aroundWReg.top(); y <= aroundWReg.bottom(); ++y) {
                for (int x = aroundWReg.left(); x <= aroundWReg.right(); ++x) {
                    const QColor shown = tutors::toQColor(canvas().pixel(x, y));
                    yellowish += shown.red() > 90 && shown.green() > 90 && shown.blue() < 80 ? 1 : 0;
                }
            }
            EXPECT_EQ(yellowish, 0);
        }
    }
}

// INTCON's digits run at an 8-pixel pitch from x 472 in the box at (465, 75): every value Interrupts - C and D
// write leaves the box's right frame whole and a dark gap between it and the last digit, RBIF.
TEST_F(SceneRemnantsTest, IntconsLastDigitStaysInsideItsBox)
{
    const QImage box = *m_window->pictures().image("intconb");
    const QPoint at(465, 75);
    for (const int lessonNo : {14, 15}) {
        open();
        start(lessonNo);
        int checked = 0;
        int shownStep = -1;
        tickUntil(
            [&] {
                const int step = engine().state().LessonStep;
                const bool boxShown =
                    (canvas().pixel(at.x() + 77, at.y() + 40) | 0xFF000000) == (box.pixel(77, 40) | 0xFF000000) &&
                    (canvas().pixel(at.x() + 40, at.y() + 64) | 0xFF000000) == (box.pixel(40, 64) | 0xFF000000);
                if (step != shownStep && boxShown) {
                    shownStep = step;
                    ++checked;
                    SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo << ", step " << step);
                    for (int y = 20; y < 38; ++y) {
                        for (int x = 76; x < 79; ++x) {
                            EXPECT_EQ(canvas().pixel(at.x() + x, at.y() + y) | 0xFF000000, box.pixel(x, y) | 0xFF000000)
                                << "the frame at " << at.x() + x << "," << at.y() + y;
                        }
                    }
                    EXPECT_EQ(pixelsOtherThan(Black, QRect(536, 95, 5, 18)), 0) << "the gap right of RBIF";
                }
                return engine().state().LessonIdle;
            },
            60000);
        EXPECT_GT(checked, 10) << "lesson " << lessonNo;
    }
}

// The watchdog's face pictures replace the face of the big "wdt" dog at (135, 171), 32 x 28, while it counts
// and barks: their corners are the dog's head or ears, never a black frame round its face.
TEST_F(SceneRemnantsTest, TheWatchdogsFaceFitsIntoTheDog)
{
    const QPoint corners[] = {{135, 171}, {166, 171}, {135, 198}, {166, 198}};
    openResetTutorial({150, 200});
    for (const int subStep : {8, 19, 20, 43, 44, 45}) {
        SCOPED_TRACE(::testing::Message() << "sub-step " << subStep);
        ASSERT_TRUE(tickUntilSubStep(subStep));
        for (const QPoint corner : corners) {
            EXPECT_NE(canvas().pixel(corner.x(), corner.y()), Black) << corner.x() << "," << corner.y();
        }
    }
}

// SLEEP - IRQ names RP0's digit inside the STATUS box at (278, 317), whose frame runs down x 279 .. 281: the label
// keeps clear of the frame and of the digit at x 302.
TEST_F(SceneRemnantsTest, TheRp0LabelStaysInsideTheStatusBox)
{
    start(HardwareTutor::kSleepLesson);
    engine().clock().tick();
    child<QToolButton>(m_window.get(), "SpeedButton1")->click();
    ASSERT_TRUE(tickUntilStep(HardwareTutor::kSleepMenuStep + 1));
    QTest::mouseMove(m_window->view(), QPoint(200, 250));
    QTest::mouseRelease(m_window->view(), Qt::LeftButton, {}, QPoint(200, 250));
    ASSERT_TRUE(tickUntil([&] { return engine().state().SubStep == 23; }));
    EXPECT_GT(pixelsOtherThan(Black, QRect(284, 336, 16, 18)), 0) << "the label is written";
    EXPECT_EQ(pixelsOtherThan(Black, QRect(282, 336, 2, 18)), 0) << "a gap right of the frame";
    EXPECT_EQ(pixelsOtherThan(Black, QRect(300, 336, 2, 18)), 0) << "a gap left of the digit";
}

// Interrupts - C pushes and pops return addresses over the stack's first values at (455, 260 + 15 * entry): each
// row shows its last value as it is written alone, with nothing of a wider earlier value ("000Bh") beside it.
TEST_F(SceneRemnantsTest, AStackEntryLeavesNothingOfTheValueBeforeIt)
{
    start(14);
    ASSERT_TRUE(tickUntilStep(118));
    const QRect row(455, 290, 100, 15);
    std::vector<bool> shown;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            shown.push_back(canvas().pixel(x, y) != Black);
        }
    }
    engine().canvas().fillRect(row.left(), row.top(), row.right() + 1, row.bottom() + 1, Black);
    irq::listing::stackEntry(engine(), 2, "0005h", White);
    std::size_t i = 0;
    int differing = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            differing += shown[i++] != (canvas().pixel(x, y) != Black) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// EEPROM Write names EECON1's bits and their meanings right of the leaders, on the scene's black like the other
// EEPROM lessons: no navy of the narration box behind the words.
TEST_F(SceneRemnantsTest, TheEepromWriteBitNamesStandOnBlack)
{
    start(6);
    ASSERT_TRUE(tickUntilStep(25));
    EXPECT_GT(pixelsOtherThan(Black, QRect(445, 280, 189, 70)), 0) << "the names are written";
    int navy = 0;
    for (int y = 280; y < 350; ++y) {
        for (int x = 445; x < 634; ++x) {
            navy += canvas().pixel(x, y) == Navy ? 1 : 0;
        }
    }
    EXPECT_EQ(navy, 0);
}

// The INTCON picture's eight zeros are the digits the lessons later write over one by one: in Interrupts - B the
// box shows them exactly as the lesson's own write of the same row, so a flag set later matches its neighbours.
TEST_F(SceneRemnantsTest, TheIntconPicturesDigitsMatchTheLessonsDigits)
{
    start(13);
    ASSERT_TRUE(tickUntilStep(108));
    const QRect row(470, 95, 70, 18);
    std::vector<platform::Rgb> shown;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            shown.push_back(canvas().pixel(x, y));
        }
    }
    irq::intcon(engine(), irq::kGieX, "00000000", Teal);
    std::size_t i = 0;
    int differing = 0;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            differing += shown[i++] != canvas().pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// Clock Timing's crystal hangs on the OSC1 pin, whose lead runs at y 228 from the chip at x 305: the crystal's
// lead carries it on to its first plate, here and in the closing menu scene.
TEST_F(SceneRemnantsTest, TheCrystalIsWiredToOsc1)
{
    const auto unbroken = [&] {
        int gaps = 0;
        for (int x = 305; x < 355; ++x) {
            gaps += canvas().pixel(x, 227) == Black && canvas().pixel(x, 228) == Black ? 1 : 0;
        }
        return gaps;
    };
    start(2);
    ASSERT_TRUE(tickUntilStep(18));
    EXPECT_EQ(unbroken(), 0) << "the crystal alone";
    ASSERT_TRUE(tickUntil([&] { return engine().state().LessonIdle; }));
    EXPECT_EQ(unbroken(), 0) << "the closing scene";
}
