#include "tutors/address/ui/AddressWindow.h"

#include "platform/testing/FakeDesktop.h"
#include "platform/testing/TextFit.h"

#include <gtest/gtest.h>

using namespace kivoaddress;

namespace {

// Ticks a user waits at a resting scene before pressing OK, or Stop when there is no OK.
constexpr int kResting = 300;

// The window shows each scene of a lesson with every text whole: checked each time the script moves on.
void playCheckingEachScene(AddressWindow& window, int lessonNo)
{
    AddressTutor& tutor = window.tutor();
    tutors::LessonEngine& engine = tutor.engine();
    engine.ListBoxChange(lessonNo - 1);
    engine.startSBClick();
    int shownStep = -1;
    int resting = 0;
    int presses = 0;
    for (int ticks = 0; ticks < 100000 && !engine.state().LessonIdle; ++ticks) {
        if (++resting == kResting) {
            resting = 0;
            if (tutor.OKButt.shown() && tutor.OKButt.enabled && ++presses < 20) {
                tutor.OKButtClick();
            } else {
                engine.stopSBClick();
            }
        }
        engine.clock().tick();
        if (engine.state().LessonStep != shownStep) {
            shownStep = engine.state().LessonStep;
            resting = 0;
            SCOPED_TRACE(::testing::Message() << "step " << shownStep);
            platform::testing::expectTextFits(window);
        }
    }
}

} // namespace

TEST(SceneTextFit, EveryLessonsScenesShowTheirTextsWhole)
{
    platform::testing::FakeDesktop desktop;
    AddressWindow window;
    window.show();
    window.tutor().engine().clock().tick();
    platform::testing::expectTextFits(window);
    for (int lessonNo = 1; lessonNo <= AddressTutor::kLessonCount; ++lessonNo) {
        SCOPED_TRACE(::testing::Message() << "lesson " << lessonNo);
        playCheckingEachScene(window, lessonNo);
    }
}
