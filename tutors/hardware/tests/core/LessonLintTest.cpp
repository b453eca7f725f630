#include "HardwareFixture.h"

#include <map>
#include <set>

using namespace kivohardware;
using namespace kivohardware::testing;

namespace {

class LessonLint : public HardwareFixture {
protected:
    // A step only "Skip to interactive" reaches.
    bool skipTarget(int lessonNo, int step) const
    {
        for (const tutors::SkipRule& rule : m_tutor->engine().settings().skipRules) {
            if (rule.lesson == lessonNo && rule.target == step) {
                return true;
            }
        }
        return false;
    }

    // A lesson that waits for its Move On or OK button, or for its drawn push button, gets it, as a user would
    // after a while: the lesson buttons every 2000 ticks, the drawn button every 500 in between.
    void answerButtonsNow(int ticks)
    {
        if (ticks == 0 || ticks % 500 != 0) {
            return;
        }
        if (ticks % 2000 != 0) {
            if (m_tutor->InterruptButtonArmed) {
                m_tutor->BgMouseDown(50, 275);
                m_tutor->BgMouseUp(50, 275);
            }
            return;
        }
        if (m_tutor->StopButton.visible) {
            m_tutor->StopButtonClick();
        }
        if (m_tutor->OKButton.visible && m_tutor->OKButton.enabled) {
            m_tutor->OKButtonClick();
        }
    }
};

// The longest narration line a box holds: 92 characters of the tutors' font fit its 604 pixels.
constexpr std::size_t kLongestNarration = 92;

// The Reset and SLEEP lessons have no end of their own: each menu leads to sub-tutorials that come back to it.
constexpr int kResetLesson = 7;
constexpr int kSleepLesson = HardwareTutor::kSleepLesson;

bool endsByItself(int lessonNo)
{
    return lessonNo != kResetLesson && lessonNo != kSleepLesson;
}

} // namespace

// Every lesson with a script reaches its full stop within a tick bound with no input, reaching no undefined step
// and jumping to no missing one, and every narration line fits the box.
TEST_F(LessonLint, EveryScriptEndsWithoutInputAndItsNarrationFits)
{
    for (int lessonNo = 1; lessonNo <= HardwareTutor::kLessonCount; ++lessonNo) {
        const tutors::LessonEntry* lesson = engine().lesson(lessonNo);
        ASSERT_NE(lesson, nullptr);
        if (!lesson->script || !endsByItself(lessonNo)) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        m_text.clear();
        start(lessonNo);
        int ticks = 0;
        for (; ticks < 20000 && !state().LessonIdle; ++ticks) {
            answerButtonsNow(ticks);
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
        if (!lesson->script || !endsByItself(lessonNo)) {
            continue;
        }
        SCOPED_TRACE(lesson->listText);
        std::vector<int> visited;
        engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
        start(lessonNo);
        for (int ticks = 0; ticks < 20000 && !state().LessonIdle; ++ticks) {
            answerButtonsNow(ticks);
            tick();
        }
        for (int step : lesson->script->steps()) {
            if (!skipTarget(lessonNo, step)) {
                EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
            }
        }
    }
}

// Every Reset sub-tutorial, chosen from the menu, comes back to it within a bound when the user answers its
// buttons; the diagram's steps before the menu all run, and no script meets a fault.
TEST_F(LessonLint, EveryResetSubTutorialReturnsToTheMenu)
{
    std::vector<int> visited;
    engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
    start(kResetLesson);
    int ticks = 0;
    for (; ticks < 5000 && state().LessonStep != 105; ++ticks) {
        tick();
    }
    ASSERT_EQ(state().LessonStep, 105);
    const struct {
        int choice, x, y;
    } choices[] = {{1, 100, 120}, {3, 150, 200}, {4, 120, 300}, {5, 500, 120}, {6, 480, 200}};
    for (const auto& c : choices) {
        SCOPED_TRACE(::testing::Message() << "sub-tutorial " << c.choice);
        tick(); // the menu waits a while before the user moves the mouse
        m_tutor->BgMouseMove(c.x, c.y);
        EXPECT_EQ(m_tutor->SubChoice, c.choice);
        m_tutor->BgMouseUp(c.x, c.y);
        ASSERT_EQ(state().LessonStep, 106);
        int subTicks = 0;
        for (; subTicks < 20000 && state().LessonStep == 106; ++subTicks) {
            if (subTicks > 0 && subTicks % 500 == 0 && m_tutor->StopButton.visible) {
                m_tutor->StopButtonClick();
            }
            tick();
        }
        EXPECT_NE(state().LessonStep, 106) << "still at sub-step " << state().SubStep;
        for (int i = 0; i < 100 && state().LessonStep != 105; ++i) {
            tick();
        }
        EXPECT_EQ(state().LessonStep, 105);
    }
    EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
    for (int step : engine().lesson(kResetLesson)->script->steps()) {
        if (step != 110) { // reached only by Skip to interactive
            EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
        }
    }
    engine().stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
}

// The SLEEP lesson waits in its menu without input. Each sub-tutorial, chosen from it, reaches its first wake-up
// and loops on with the inputs it asks for (none for the watchdog's, the RB0 button for the interrupt's), OK takes
// it back to the menu, and Stop then plays the closing scene to the lesson's end. Every step and sub-step runs.
TEST_F(LessonLint, TheSleepLessonsMenuAndSubTutorialsRunToTheEnd)
{
    std::vector<int> visited;
    engine().setStepTrace([&visited](int, int step) { visited.push_back(step); });
    start(kSleepLesson);
    tick(5000);
    ASSERT_EQ(state().LessonStep, 71) << "the menu waits for a click";
    std::map<int, std::set<int>> subSteps;
    const struct {
        int choice, x, y;
    } choices[] = {{2, 80, 250}, {1, 200, 250}};
    for (const auto& c : choices) {
        SCOPED_TRACE(::testing::Message() << "sub-tutorial " << c.choice);
        m_tutor->BgMouseMove(c.x, c.y);
        m_tutor->BgMouseUp(c.x, c.y);
        ASSERT_EQ(state().LessonStep, 72);
        // Two wake-ups: the sub-tutorial comes to its sleeping wait a third time.
        int sleeps = 0;
        bool wasAsleep = false;
        for (int ticks = 0; ticks < 20000 && sleeps < 3; ++ticks) {
            subSteps[c.choice].insert(state().SubStep);
            const bool asleep = state().SubStep == 52 || state().SubStep == HardwareTutor::kRb0ButtonWait;
            if (asleep && !wasAsleep) {
                ++sleeps;
            }
            wasAsleep = asleep;
            if (state().SubStep == HardwareTutor::kRb0ButtonWait) {
                m_tutor->BgMouseDown(200, 260);
                m_tutor->BgMouseUp(200, 260);
            }
            tick();
            subSteps[c.choice].insert(state().SubStep);
        }
        EXPECT_EQ(sleeps, 3) << "still at sub-step " << state().SubStep;
        EXPECT_TRUE(state().ReturnPoint);
        m_tutor->OKButtonClick();
        tick(2);
        EXPECT_EQ(state().LessonStep, 71);
    }
    for (const auto& [choice, steps] : subSteps) {
        for (int step : m_tutor->sleepTutorial(choice)->steps()) {
            // 65 is the watchdog sub-tutorial's OK, taken above; the wake-ups 53 and 200 run within the tick
            // that wakes the chip, which the sleeps counted above show.
            if (step != 65 && step != 53 && step != 200) {
                EXPECT_TRUE(steps.count(step)) << "sub-tutorial " << choice << " sub-step " << step;
            }
        }
    }
    engine().stopSBClick();
    const long length = playToEnd();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_LT(length, 60000);
    EXPECT_TRUE(engine().faults().empty()) << engine().faults().front();
    for (int step : engine().lesson(kSleepLesson)->script->steps()) {
        if (step != 91) { // reached only by Skip to interactive
            EXPECT_NE(std::find(visited.begin(), visited.end(), step), visited.end()) << "step " << step;
        }
    }
}
