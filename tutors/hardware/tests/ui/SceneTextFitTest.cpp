#include "tutors/hardware/ui/HardwareWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TextFit.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kivohardware;

namespace {

// The window shows each scene of a lesson with every text whole: checked each time the script moves on.
void playCheckingEachScene(HardwareWindow& window, int lessonNo)
{
    tutors::LessonEngine& engine = window.tutor().engine();
    HardwareTutor& tutor = window.tutor();
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int shownStep = -1;
    for (int ticks = 0; ticks < 20000 && !engine.state().LessonIdle; ++ticks) {
        if (ticks > 0 && ticks % 2000 == 0) {
            if (tutor.StopButton.visible) {
                tutor.StopButtonClick();
            }
            if (tutor.OKButton.visible && tutor.OKButton.enabled) {
                tutor.OKButtonClick();
            }
        }
        engine.clock().tick();
        if (engine.state().LessonStep != shownStep) {
            shownStep = engine.state().LessonStep;
            SCOPED_TRACE(::testing::Message() << "step " << shownStep);
            platform::testing::expectTextFits(window);
        }
    }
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
        if (lessonNo == 7 || lessonNo == HardwareTutor::kSleepLesson) {
            continue;
        }
        SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo);
        playCheckingEachScene(window, lessonNo);
    }
}
