/*
 * Plays small scripts through the lesson engine tick by tick and checks what the kit's ready-made
 * steps do: blinking loops, lines of text with their waits, and a sprite on the move. A test
 * builds a Script, hands it to the engine through withScript and make, starts the lesson and
 * drives the clock by hand until the step or text of interest appears. The blink tests share one
 * script whose frame callback records the lit flag and the tick number in fixture members, so a
 * pass first clears the ones it checks.
 */
#include "EngineFixture.h"

#include "tutors/engine/core/LessonKit.h"

#include <vector>

using namespace tutors;
using namespace tutors::testing;

namespace {

class LessonKitTest : public EngineFixture {
protected:
    // Step 1 opens a loop with its narration line (a 5-tick wait), step 3 blinks it, step 5 ends the lesson.
    Script blinkScript(bool cutByNext, int frames, int pace)
    {
        Script script;
        // Steps 0, 2 and 4 only wait. Step 2 is the gap in which a test can press Next after the
        // loop is opened and before its first frame.
        script.waits({0, 2, 4})
            .act(1,
                 [cutByNext, frames, pace](LessonEngine& e) {
                     e.WriteText(3, 5, "Watch");
                     if (cutByNext) {
                         kit::loop(e, frames, pace);
                     } else {
                         kit::uncutLoop(e, frames, pace);
                     }
                 })
            .act(3, kit::blink(
                        [this](LessonEngine&, bool lit) {
                            m_lit.push_back(lit);
                            m_frameTicks.push_back(m_ticks);
                        },
                        kit::thenWait(7)))
            .act(5, kit::stop());
        return script;
    }

    void tick()
    {
        // Counted before the clock moves, because the frame callback runs inside the clock's tick
        // and records this number.
        ++m_ticks;
        m_engine->clock().tick();
    }

    // Plays from Start to the first tick of the loop step.
    void playToTheLoop()
    {
        startLesson();
        while (state().LessonStep != 3) {
            tick();
        }
        // The lesson has just moved to step 3 and no tick of that step has run, so the next one
        // counts as 1.
        m_ticks = 0;
    }

    std::vector<bool> m_lit;
    std::vector<int> m_frameTicks;
    int m_ticks = 0;
};

} // namespace

TEST_F(LessonKitTest, ABlinkDrawsItsFramesAtItsPaceAndEndsLit)
{
    struct Case {
        int frames;
        int pace;
        std::vector<int> frameTicks; // counted from the loop step's first tick, which is tick 1
        std::vector<bool> lit;
    };
    // The light is worked back from the last frame, which is lit: 4 frames start dark, 3 start
    // lit. At pace 5 frame n comes on tick 5n, so the first frame waits a full pace too.
    for (const Case& c : {Case{4, 1, {1, 2, 3, 4}, {false, true, false, true}},
                          Case{3, 5, {5, 10, 15}, {true, false, true}}, Case{1, 2, {2}, {true}}}) {
        SCOPED_TRACE(::testing::Message() << c.frames << " frames, pace " << c.pace);
        m_lit.clear();
        m_frameTicks.clear();
        const Script script = blinkScript(true, c.frames, c.pace);
        make(withScript(script));
        playToTheLoop();
        while (state().LessonStep == 3) {
            tick();
        }
        EXPECT_EQ(m_frameTicks, c.frameTicks);
        EXPECT_EQ(m_lit, c.lit);
        EXPECT_FALSE(state().InLoop);
        EXPECT_EQ(state().StepDelay, 7) << "the wait that follows";
        EXPECT_EQ(state().LessonStep, 4) << "the last frame's tick moves on";
    }
}

TEST_F(LessonKitTest, NextDuringTheOpeningLineMakesTheFirstFrameTheLastUnlessTheLoopIsUncut)
{
    for (bool cutByNext : {true, false}) {
        SCOPED_TRACE(cutByNext ? "loop" : "uncut loop");
        m_lit.clear();
        const Script script = blinkScript(cutByNext, 6, 2);
        make(withScript(script));
        startLesson();
        while (state().LessonStep != 2) {
            tick();
        }
        m_engine->NextSBClick();
        playToEnd();
        const std::vector<bool> all{false, true, false, true, false, true};
        // Next came in step 2, before any frame. The plain loop then draws one frame, lit because
        // it is the last; the uncut loop still draws all six, starting dark as six is even.
        EXPECT_EQ(m_lit, cutByNext ? std::vector<bool>{true} : all);
    }
}

TEST_F(LessonKitTest, SeveralLinesWaitOnlyAfterTheLastAndALineAfterAWaitComesInItsLastTick)
{
    Script script;
    script.waits({0})
        .act(1, kit::say({{1, "first"}, {3, "third"}}, 4))
        .act(2, kit::sayAfterWait(2, 6, "second"))
        .act(3, kit::stop());
    make(withScript(script));
    startLesson();
    while (!m_text.wrote("third")) {
        m_engine->clock().tick();
    }
    const auto y = [this](const std::string& line) {
        for (const FakeTextPainter::Written& w : m_text.written()) {
            if (w.text == line) {
                return w.y;
            }
        }
        return -1;
    };
    EXPECT_EQ(y("third") - y("first"), LessonEngine::kLineOffsets[2] - LessonEngine::kLineOffsets[0]);
    EXPECT_EQ(state().StepDelay, 4);
    int ticksToSecond = 0;
    while (!m_text.wrote("second")) {
        m_engine->clock().tick();
        ++ticksToSecond;
    }
    EXPECT_EQ(ticksToSecond, 4) << "the line comes in the last tick of the wait";
    EXPECT_EQ(y("second") - y("first"), LessonEngine::kLineOffsets[1] - LessonEngine::kLineOffsets[0]);
    EXPECT_EQ(state().StepDelay, 6);
}

TEST_F(LessonKitTest, AMovingSpriteHoldsItsStepUntilItArrivesAndThenRunsArrivedOnce)
{
    int arrivals = 0;
    Script script;
    script.waits({0})
        .act(1, [](LessonEngine& e) { kit::liftSprite(e, 10, 20, 4, 4); })
        .act(2, kit::moveSprite(31, 4, 4, 10, Direction::Right, [&arrivals](LessonEngine&) { ++arrivals; }))
        .act(3, kit::stop());
    make(withScript(script));
    startLesson();
    while (state().LessonStep != 2) {
        m_engine->clock().tick();
    }
    m_engine->clock().tick();
    m_engine->clock().tick();
    // From x 10 at 10 pixels a tick: 20, then 30. A third full step would reach 40, past the limit
    // of 31, so it is cut to 31.
    EXPECT_EQ(state().SpriteX, 30);
    EXPECT_EQ(state().LessonStep, 2) << "on its way";
    m_engine->clock().tick();
    EXPECT_EQ(state().SpriteX, 31) << "the last step stops at the limit";
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(state().LessonStep, 3);
}
