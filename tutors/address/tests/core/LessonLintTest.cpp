#include "AddressFixture.h"

using namespace kivoaddress;
using namespace kivoaddress::testing;

namespace {

class LessonLint : public AddressFixture {};

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;

} // namespace

// Every lesson with a script reaches its full stop with no input, reaching no undefined step and jumping to no
// missing one, visits every step it has, and its narration fits the box.
TEST_F(LessonLint, EveryScriptEndsWithoutInputVisitsItsStepsAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= AddressTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        if (!lesson->script) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        m_text.clear();
        start(lessonNo);
        std::vector<int> visited;
        for (int ticks = 0; ticks < 30000 && !state().LessonIdle; ++ticks) {
            if (visited.empty() || visited.back() != state().LessonStep) {
                visited.push_back(state().LessonStep);
            }
            tick();
        }
        EXPECT_TRUE(state().LessonIdle) << "still at step " << state().LessonStep;
        EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
        for (int step : lesson->script->steps()) {
            EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
        }
        for (const auto& written : m_text.written()) {
            if (written.y >= 390) {
                EXPECT_LE(written.text.size(), kLongestNarration) << written.text;
            }
        }
    }
}
