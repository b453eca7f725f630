#include "AddressFixture.h"

#include <set>

using namespace kivoaddress;
using namespace kivoaddress::testing;

namespace {

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;
// No wait of a lesson lasts this many ticks on one step.
constexpr int kRestBeforeStop = 2000;

class LessonLint : public AddressFixture {
protected:
    // Plays the lesson to its full stop as a user who presses nothing but Stop once the lesson rests in its
    // hands-on part, and Skip to interactive at `skipAt` (-1: never). Adds the steps it passed to `visited`.
    void play(int lessonNo, int skipAt, std::set<int>& visited)
    {
        start(lessonNo);
        int resting = 0;
        int last = -1;
        for (int ticks = 0; ticks < 30000 && !state().LessonIdle; ++ticks) {
            if (ticks == skipAt) {
                engine().SkipSBClick();
            }
            if (++resting == kRestBeforeStop) {
                engine().stopSBClick();
            }
            if (state().LessonStep != last) {
                last = state().LessonStep;
                visited.insert(last);
                resting = 0;
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle) << "still at step " << state().LessonStep;
    }
};

} // namespace

// Every lesson with a script reaches its full stop, reaching no undefined step and jumping to no missing one;
// played plainly and with Skip to interactive it passes every step it has; and its narration fits the box.
TEST_F(LessonLint, EveryScriptEndsVisitsItsStepsAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= AddressTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        m_text.clear();
        std::set<int> visited;
        play(lessonNo, -1, visited);
        play(lessonNo, 50, visited);
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (int step : lesson->script->steps()) {
            EXPECT_TRUE(visited.count(step)) << "step " << step;
        }
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}
