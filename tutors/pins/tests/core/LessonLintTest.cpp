#include "PinsFixture.h"

#include <algorithm>

using namespace kivopins;
using namespace kivopins::testing;

namespace {

class LessonLint : public PinsFixture {
protected:
    // Plays a lesson to its end as a user would: in a hands-on part that waits with its clock stopped, the user
    // changes a switch once or writes a value once, then ends it.
    void playAsAUser(int lessonNo)
    {
        start(lessonNo);
        bool handsOnDone = false;
        for (int ticks = 0; ticks < 30000 && !state().LessonIdle; ++ticks) {
            if (!engine().clock().enabled()) {
                if (handsOnDone) {
                    if (m_tutor->controls.visible) {
                        m_tutor->ExWriteSBClick();
                    } else {
                        engine().stopSBClick();
                    }
                    continue;
                }
                handsOnDone = true;
                if (m_tutor->SwitchInput) {
                    m_tutor->SetSwitchPosition(0); // RA0, high after the lesson's read, to ground
                } else if (m_tutor->controls.visible) {
                    m_tutor->WriteSBClick();
                }
                continue;
            }
            tick();
        }
    }
};

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;

} // namespace

// Every lesson with a script reaches its full stop, reaching no undefined step and jumping to no missing one,
// drawing only pictures it has, and every narration line fits the box.
TEST_F(LessonLint, EveryScriptEndsAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= PinsTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        m_text.clear();
        playAsAUser(lessonNo);
        EXPECT_TRUE(state().LessonIdle) << "still at step " << state().LessonStep;
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}

TEST_F(LessonLint, EveryLessonsStepsAreReachedFromStart)
{
    for (int lessonNo = 1; lessonNo <= PinsTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        std::vector<int> visited;
        engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
        playAsAUser(lessonNo);
        // The hands-on screens are reached by "Skip to interactive" as well.
        if (lessonNo == 8 || lessonNo == 9) {
            start(lessonNo);
            engine().SkipSBClick();
            tick();
            engine().stopSBClick();
        }
        for (int step : lesson->script->steps()) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
        }
    }
}
