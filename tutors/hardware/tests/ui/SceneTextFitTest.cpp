#include "tutors/hardware/ui/HardwareWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TextFit.h"

#include <QComboBox>
#include <QPoint>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kivohardware;

namespace {

constexpr int kResetLesson = 7;

// The window shows each scene with every text whole: checked each time the script or its sub-tutorial moves on.
// The lesson and drawn buttons are answered after a while, as a user would; `choose` picks a menu entry when the
// lesson waits in its menu, and says whether it did.
void playCheckingEachScene(HardwareWindow& window, int lessonNo, const std::function<bool()>& choose = {})
{
    tutors::LessonEngine& engine = window.tutor().engine();
    HardwareTutor& tutor = window.tutor();
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int shownStep = -1;
    int shownSubStep = -1;
    for (int ticks = 0; ticks < 60000 && !engine.state().LessonIdle; ++ticks) {
        if (ticks > 0 && ticks % 500 == 0 && tutor.InterruptButtonArmed) {
            tutor.BgMouseDown(50, 275);
            tutor.BgMouseUp(50, 275);
        }
        if (tutor.Rb0ButtonArmed && engine.state().SubStep == HardwareTutor::kRb0ButtonWait) {
            tutor.BgMouseDown(200, 260);
            tutor.BgMouseUp(200, 260);
        }
        if (ticks > 0 && ticks % 2000 == 0) {
            if (tutor.StopButton.visible) {
                tutor.StopButtonClick();
            }
            if (tutor.OKButton.visible && tutor.OKButton.enabled) {
                tutor.OKButtonClick();
            }
            if (choose && !choose()) {
                engine.stopSBClick();
            }
        }
        engine.clock().tick();
        if (engine.state().LessonStep != shownStep || engine.state().SubStep != shownSubStep) {
            shownStep = engine.state().LessonStep;
            shownSubStep = engine.state().SubStep;
            SCOPED_TRACE(::testing::Message() << "step " << shownStep << ", sub-step " << shownSubStep);
            platform::testing::expectTextFits(window);
        }
    }
}

// Picks the menu's entries one after the other while the lesson waits at `menuStep`; false once all were taken.
std::function<bool()> menuChooser(HardwareWindow& window, int menuStep, std::vector<QPoint> entries)
{
    auto next = std::make_shared<std::size_t>(0);
    return [&window, menuStep, entries, next] {
        HardwareTutor& tutor = window.tutor();
        if (tutor.engine().state().LessonStep != menuStep) {
            return true;
        }
        if (*next == entries.size()) {
            return false;
        }
        const QPoint at = entries[(*next)++];
        tutor.BgMouseMove(at.x(), at.y());
        tutor.BgMouseUp(at.x(), at.y());
        return true;
    };
}

} // namespace

TEST(SceneTextFit, EveryLessonsScenesShowTheirTextsWhole)
{
    platform::testing::FakeDesktop desktop;
    HardwareWindow window;
    window.show();
    window.tutor().engine().clock().tick();
    platform::testing::expectTextFits(window);
    for (int lessonNo = 1; lessonNo <= HardwareTutor::kLessonCount; ++lessonNo) {
        SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo);
        if (lessonNo == kResetLesson) {
            playCheckingEachScene(
                window, lessonNo,
                menuChooser(window, 105, {{100, 120}, {150, 200}, {120, 300}, {500, 120}, {480, 200}}));
        } else if (lessonNo == HardwareTutor::kSleepLesson) {
            playCheckingEachScene(window, lessonNo, menuChooser(window, 71, {{80, 250}, {200, 250}}));
        } else {
            playCheckingEachScene(window, lessonNo);
        }
    }
}
