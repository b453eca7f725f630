#include "PinsFixture.h"

#include <algorithm>
#include <set>

using namespace kivopins;
using namespace kivopins::testing;
using PictureInput = kivopins::PinsTutor::PictureInput;

namespace {

// The press points of the drawn controls: the Pulse button, key 0 of the keypad.
constexpr int kPulse[2] = {50, 340};
constexpr int kKeyZero[2] = {535, 270};
// Ticks the user watches a hands-on part before acting, and before pressing Stop after acting.
constexpr int kWatching = 40;

class LessonLint : public PinsFixture {
protected:
    // Plays a lesson to its end as a user would: in a hands-on part the user changes a switch once, writes a
    // value once, presses the Pulse button or a key once (and lets the lesson answer), then ends it with Stop or
    // "Stop interactive". Adds the steps run to `visited`.
    void playAsAUser(int lessonNo, std::set<int>& visited)
    {
        engine().setStepTrace([&visited](int, int step) { visited.insert(step); });
        start(lessonNo);
        bool acted = false;
        int watched = 0;
        for (int ticks = 0; ticks < 30000 && !state().LessonIdle; ++ticks) {
            if (!handsOn()) {
                tick();
                continue;
            }
            if (++watched < kWatching) {
                if (engine().clock().enabled()) {
                    tick();
                }
                continue;
            }
            watched = 0;
            if (acted) {
                stop();
            } else {
                act();
                acted = true;
            }
        }
        engine().setStepTrace({});
    }

    // Plays the lesson with no input; a lesson that waits for the user in its hands-on part gets Stop there.
    void playWithoutInput(int lessonNo)
    {
        start(lessonNo);
        int watched = 0;
        for (int ticks = 0; ticks < 30000 && !state().LessonIdle; ++ticks) {
            if (handsOn() && ++watched == kWatching) {
                stop();
            } else if (engine().clock().enabled()) {
                tick();
            }
        }
    }

    // The lesson waits for the user: its clock stopped, or its Pulse button or keypad armed.
    bool handsOn()
    {
        return !engine().clock().enabled() || input() == PictureInput::Pulse || input() == PictureInput::Keypad;
    }

    PinsTutor::PictureInput input() const { return m_tutor->pictureInput; }

    void act()
    {
        if (input() == PictureInput::Switches) {
            m_tutor->SetSwitchPosition(0); // RA0, high after the lesson's read, to ground
        } else if (m_tutor->controls.visible) {
            m_tutor->WriteSBClick();
        } else if (input() == PictureInput::Pulse) {
            m_tutor->BgMouseDown(kPulse[0], kPulse[1]);
        } else if (input() == PictureInput::Keypad || input() == PictureInput::PullupKey) {
            m_tutor->BgMouseDown(kKeyZero[0], kKeyZero[1]);
            m_tutor->BgMouseUp(kKeyZero[0], kKeyZero[1]);
        }
    }

    void stop()
    {
        if (m_tutor->controls.visible) {
            m_tutor->ExWriteSBClick();
        } else {
            engine().stopSBClick();
        }
    }
};

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;

} // namespace

// Every lesson of the table has a script and reaches its full stop, with no input and played by a user,
// reaching no undefined step and jumping to no missing one, drawing only pictures it has, and every narration
// line fits the box.
TEST_F(LessonLint, EveryLessonEndsWithAndWithoutInputAndItsNarrationFits)
{
    ASSERT_EQ(engine().lessonCount(), PinsTutor::kLessonCount);
    for (int lessonNo = 1; lessonNo <= engine().lessonCount(); ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        SCOPED_TRACE(lesson->listText);
        ASSERT_NE(lesson->script, nullptr);
        m_text.clear();
        playWithoutInput(lessonNo);
        EXPECT_TRUE(state().LessonIdle) << "without input, still at step " << state().LessonStep;
        std::set<int> visited;
        playAsAUser(lessonNo, visited);
        EXPECT_TRUE(state().LessonIdle) << "played, still at step " << state().LessonStep;
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}

TEST_F(LessonLint, EveryLessonsStepsAreReachedFromStartOrSkipToInteractive)
{
    for (int lessonNo = 1; lessonNo <= engine().lessonCount(); ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        SCOPED_TRACE(lesson->listText);
        std::set<int> visited;
        playAsAUser(lessonNo, visited);
        // The hands-on screens are built by "Skip to interactive" as well.
        if (lessonNo == 8 || lessonNo == 9 || lessonNo == 15 || lessonNo == 16) {
            engine().setStepTrace([&visited](int, int step) { visited.insert(step); });
            start(lessonNo);
            engine().SkipSBClick();
            tick();
            engine().setStepTrace({});
            engine().ListBoxDropDown();
        }
        for (int step : lesson->script->steps()) {
            EXPECT_TRUE(visited.count(step)) << "step " << step;
        }
    }
}
