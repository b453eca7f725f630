#include "tutors/pins/ui/PinsWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TextFit.h"

#include <gtest/gtest.h>

using namespace kivopins;

namespace {

// Ticks a hands-on part is watched before the user ends it.
constexpr int kWatching = 40;

// The window shows each scene of a lesson with every text whole: checked each time the script moves on. A
// hands-on part is ended as a user would, after a while.
void playCheckingEachScene(PinsWindow& window, int lessonNo)
{
    PinsTutor& tutor = window.tutor();
    tutors::LessonEngine& engine = tutor.engine();
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int shownStep = -1;
    int watched = 0;
    for (int ticks = 0; ticks < 30000 && !engine.state().LessonIdle; ++ticks) {
        const bool handsOn = !engine.clock().enabled() || tutor.pictureInput == PinsTutor::PictureInput::Pulse ||
                             tutor.pictureInput == PinsTutor::PictureInput::Keypad;
        if (handsOn && ++watched == kWatching) {
            watched = 0;
            platform::testing::expectTextFits(window);
            if (tutor.controls.visible) {
                tutor.ExWriteSBClick();
            } else {
                engine.stopSBClick();
            }
        } else if (engine.clock().enabled()) {
            engine.clock().tick();
        }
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
    PinsWindow window;
    window.show();
    window.tutor().engine().clock().tick();
    platform::testing::expectTextFits(window);
    for (int lessonNo = 1; lessonNo <= PinsTutor::kLessonCount; ++lessonNo) {
        SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo);
        playCheckingEachScene(window, lessonNo);
    }
}
