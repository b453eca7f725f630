#include "HardwareFixture.h"

using namespace kivohardware;
using namespace kivohardware::testing;

namespace {

class LessonLint : public HardwareFixture {};

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;

} // namespace

// Every lesson with a script reaches its full stop within a tick bound with no input, reaching no undefined step
// and jumping to no missing one, and every narration line fits the box.
TEST_F(LessonLint, EveryScriptEndsWithoutInputAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= HardwareTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        m_text.clear();
        start(lessonNo);
        int ticks = 0;
        for (; ticks < 20000 && !state().LessonIdle; ++ticks) {
            // A lesson that waits for its Move On button gets it, as a user would after a while.
            if (ticks > 0 && ticks % 2000 == 0 && m_tutor->StopButton.visible) {
                m_tutor->StopButtonClick();
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle) << "still at step " << state().LessonStep;
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}

TEST_F(LessonLint, EveryLessonsStepsAreReachableFromStepZero)
{
    for (int lessonNo = 1; lessonNo <= HardwareTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        std::vector<int> visited;
        engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
        start(lessonNo);
        for (int ticks = 0; ticks < 20000 && !state().LessonIdle; ++ticks) {
            if (ticks > 0 && ticks % 2000 == 0 && m_tutor->StopButton.visible) {
                m_tutor->StopButtonClick();
            }
            tick();
        }
        for (int step : lesson->script->steps()) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
        }
    }
}
