/*
 * Drives a LessonEngine on fake text, picture and sound ports and checks the state, canvas, sounds
 * and faults that result. The script tests write a small script, hand it to make(), which creates
 * the engine and runs the first tick, then call startLesson() and move the clock by hand with
 * ticks() or playToEnd(). The settings keep only a pointer to the script, so it must stay alive
 * while the engine plays it. The drawing tests start no lesson: they paint the canvas, call one
 * engine method and read pixels back.
 */
#include "EngineFixture.h"

using namespace tutors;
using namespace tutors::testing;
using namespace platform::colours;

namespace {

class LessonEngineTest : public EngineFixture {};

// Waits on even steps; step 1 narrates with a 5-tick wait, step 3 ends the lesson.
Script narratedScript()
{
    Script script;
    script.evenWaits(0, 2).act(1, [](LessonEngine& e) { e.WriteText(3, 5, "Hello"); }).act(3, [](LessonEngine& e) {
        e.StopAll();
    });
    return script;
}

} // namespace

TEST_F(LessonEngineTest, FirstTickDrawsTheProgramNameAndStopsTheClockAtOneHundredMs)
{
    const Script script = narratedScript();
    make(withScript(script));
    EXPECT_TRUE(state().FirstTickDone);
    EXPECT_FALSE(m_engine->clock().enabled());
    EXPECT_EQ(m_engine->clock().interval(), 100);
    EXPECT_TRUE(m_text.wrote("Tutor"));
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(LessonEngineTest, AWaitLastsItsDelayInTicksAndTheLessonEndsIdle)
{
    const Script script = narratedScript();
    make(withScript(script));
    startLesson();
    EXPECT_FALSE(state().LessonIdle);
    EXPECT_TRUE(m_engine->clock().enabled());
    ticks(9);
    EXPECT_EQ(state().LessonStep, 0);
    ticks(1); // Start's wait of 10 ticks ends
    EXPECT_EQ(state().LessonStep, 1);
    ticks(1);
    EXPECT_TRUE(m_text.wrote("Hello"));
    EXPECT_EQ(state().LessonStep, 2);
    EXPECT_EQ(playToEnd(), 6); // five ticks of waiting, then the stop
    // StopAll puts the step back to 0, and the usual advance after an act must not follow it, or
    // this would read 1.
    EXPECT_EQ(state().LessonStep, 0);
    EXPECT_FALSE(m_engine->clock().enabled());
    EXPECT_TRUE(m_engine->faults().empty());
}

TEST_F(LessonEngineTest, AnOpenEndedWaitLastsUntilSkip)
{
    Script script;
    // The delay of 0 makes the wait at step 2 open-ended, where a positive one would count down.
    script.evenWaits(0, 2).act(1, [](LessonEngine& e) { e.WriteText(3, 0, "Press Skip"); }).act(3, [](LessonEngine& e) {
        e.StopAll();
    });
    make(withScript(script));
    startLesson();
    // Step 0 takes ten ticks and step 1 one, so the rest of the 200 are spent waiting in step 2.
    ticks(200);
    EXPECT_EQ(state().LessonStep, 2);
    m_engine->NextSBClick();
    ticks(1);
    EXPECT_EQ(state().LessonStep, 3);
}

TEST_F(LessonEngineTest, SkipCutsACountedLoopShortOnlyWhenInLoop)
{
    for (bool inLoop : {true, false}) {
        SCOPED_TRACE(inLoop ? "InLoop" : "uncut loop");
        int frames = 0;
        Script script;
        // Step 1 is one frame per tick and holds itself with stay() until the count runs out. The
        // count is lowered before it is tested, so 8 gives eight frames.
        script
            .act(0,
                 [inLoop](LessonEngine& e) {
                     e.state().LoopCount = 8;
                     e.state().InLoop = inLoop;
                     e.setInterval(900);
                 })
            .act(1,
                 [&frames](LessonEngine& e) {
                     ++frames;
                     if (--e.state().LoopCount > 0) {
                         e.stay();
                         return;
                     }
                     e.state().InLoop = false;
                     e.setInterval(100);
                 })
            .act(2, [](LessonEngine& e) { e.StopAll(); });
        make(withScript(script));
        startLesson();
        ticks(3); // set-up, then two frames
        m_engine->NextSBClick();
        playToEnd();
        // Two frames ran before Skip. A cut loop still runs one last frame, 2 + 1 = 3, so that the
        // act can do its own closing work; that is why the interval is back at 100 in both cases.
        EXPECT_EQ(frames, inLoop ? 3 : 8);
        EXPECT_EQ(m_engine->clock().interval(), 100);
    }
}

TEST_F(LessonEngineTest, StopWithAReturnPointJumpsToTheClosingSceneThenStopsFully)
{
    Script script;
    script.act(0, [](LessonEngine& e) { e.state().ReturnPoint = true; }).waits({1, 50}).act(51, [](LessonEngine& e) {
        e.StopAll();
    });
    make(withScript(script), true);
    startLesson();
    ticks(2);
    // The fixture gives lesson 1 the return step 50, so with ReturnPoint set this Stop jumps
    // there, opens "bp.wav" in MediaPlayer1 and leaves the lesson running.
    m_engine->stopSBClick();
    EXPECT_EQ(state().LessonStep, 50);
    EXPECT_FALSE(state().LessonIdle);
    EXPECT_TRUE(m_engine->clock().enabled());
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "bp.wav");
    // The jump is made once only: a second Stop, now in the closing scene, ends the lesson.
    m_engine->stopSBClick();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(m_sound.file("MediaPlayer1"), "tg.wav");
}

TEST_F(LessonEngineTest, OpeningTheListStopsFullyEvenWithAReturnPoint)
{
    Script script;
    script.act(0, [](LessonEngine& e) { e.state().ReturnPoint = true; }).waits({1, 50});
    make(withScript(script));
    startLesson();
    ticks(2);
    // The script is set up so that Stop would jump to step 50; a step of 0 shows that opening the
    // list took the full stop instead.
    m_engine->ListBoxDropDown();
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(state().LessonStep, 0);
}

TEST_F(LessonEngineTest, ChoosingALessonWhilePlayingStopsItFirst)
{
    Script script;
    script.act(0, [](LessonEngine& e) { e.state().ReturnPoint = true; }).waits({1, 50});
    make(withScript(script));
    startLesson();
    ticks(3);
    // Picks the lesson that is already playing. It has to end fully despite the return point,
    // since the Start below would be ignored while a lesson plays.
    m_engine->ListBoxChange(0);
    EXPECT_TRUE(state().LessonIdle);
    EXPECT_EQ(state().LessonStep, 0);
    m_engine->startSBClick();
    EXPECT_FALSE(state().LessonIdle);
}

TEST_F(LessonEngineTest, PauseFreezesTheScriptAndStopUnpauses)
{
    const Script script = narratedScript();
    make(withScript(script));
    startLesson();
    ticks(4);
    m_engine->PauseButtClick();
    ticks(50);
    // Start's wait is 10 ticks and four have passed, so 6 remain; the 50 ticks under pause take
    // nothing off.
    EXPECT_EQ(state().StepDelay, 6);
    m_engine->PauseButtClick();
    ticks(1);
    EXPECT_EQ(state().StepDelay, 5);
    // Pauses again so that Stop meets a paused lesson and has to clear the pause along with the
    // lesson.
    m_engine->PauseButtClick();
    m_engine->stopSBClick();
    EXPECT_FALSE(state().LessonPaused);
    EXPECT_TRUE(state().LessonIdle);
}

TEST_F(LessonEngineTest, StartIsIgnoredWithoutALessonOrWhilePlaying)
{
    const Script script = narratedScript();
    make(withScript(script));
    // No ListBoxChange has come yet, so there is no lesson to start.
    m_engine->startSBClick();
    EXPECT_TRUE(state().LessonIdle);
    startLesson();
    // Ten ticks of waiting and one for step 1 bring the lesson to step 2, so a restart would show
    // as a step of 0.
    ticks(11);
    const int step = state().LessonStep;
    m_engine->startSBClick();
    EXPECT_EQ(state().LessonStep, step);
}

TEST_F(LessonEngineTest, SkipToInteractiveJumpsInsideItsRangeAndNeverWhileIdle)
{
    Script script;
    // Step 40 has to exist, because a jump to a missing step is recorded as a fault. The odd steps
    // below 41 can be left out, as the clock is not ticked after Start.
    script.evenWaits(0, 40).act(41, [](LessonEngine& e) { e.StopAll(); });
    make(withScript(script));
    m_engine->ListBoxChange(0);
    m_engine->SkipSBClick();
    EXPECT_EQ(state().LessonStep, 0);
    m_engine->startSBClick();
    EXPECT_FALSE(state().LessonIdle) << "Start must not be refused after Skip to interactive while idle";
    // The fixture's rule for lesson 1 jumps to 40 from any step below 30, and the lesson stands at
    // step 0.
    m_engine->SkipSBClick();
    EXPECT_EQ(state().LessonStep, 40);
    m_engine->SkipSBClick(); // 40 lies outside the range
    EXPECT_EQ(state().LessonStep, 40);
}

TEST_F(LessonEngineTest, ARefusedClosePutsTheClockBackAsItWas)
{
    Script script;
    // Step 0 turns the clock off, which lets the test refuse a close once with the clock on and
    // once with it off.
    script.act(0, [](LessonEngine& e) { e.clock().setEnabled(false); }).waits({1});
    make(withScript(script));
    EXPECT_TRUE(m_engine->FormCloseQuery());
    startLesson();
    EXPECT_FALSE(m_engine->FormCloseQuery());
    EXPECT_EQ(m_desktop.lastMessage(), "Please stop the animation before closing.");
    EXPECT_TRUE(m_engine->clock().enabled());
    ticks(1); // the lesson now waits for the user with its clock off
    EXPECT_FALSE(m_engine->FormCloseQuery());
    // Turning the clock on after every refusal would pass the first check but not this one; the
    // state before the call must be kept.
    EXPECT_FALSE(m_engine->clock().enabled());
}

TEST_F(LessonEngineTest, AnUndefinedStepOrAMissingJumpTargetIsAFault)
{
    Script script;
    script.act(0, [](LessonEngine& e) { e.jumpTo(7); });
    make(withScript(script));
    startLesson();
    ticks(3);
    // Three ticks give exactly two faults, one from the jump and one from reaching the missing
    // step, so a fault is not repeated tick after tick. ASSERT guards the two index reads below.
    ASSERT_EQ(m_engine->faults().size(), 2u);
    EXPECT_EQ(m_engine->faults()[0], "Lesson: jump to missing step 7");
    EXPECT_EQ(m_engine->faults()[1], "Lesson: undefined step 7");
}

TEST_F(LessonEngineTest, NarrationPlaysItsCueOnlyWithADelayAndSoundOn)
{
    Script script;
    script
        .act(0,
             [](LessonEngine& e) {
                 e.WriteText(3, 0, "silent");
                 e.WriteText(20, 4, "cued");
                 e.cue();
             })
        .waits({1})
        .act(2, [](LessonEngine& e) { e.StopAll(); });
    make(withScript(script), true);
    startLesson();
    ticks(1);
    // Of the two texts only the one with a delay of 4 plays MediaPlayer1; the single play of
    // MediaPlayer2 comes from cue().
    EXPECT_EQ(m_sound.playCount("MediaPlayer1"), 1);
    EXPECT_EQ(m_sound.playCount("MediaPlayer2"), 1);
    m_engine->SoundSBClick();
    EXPECT_FALSE(state().SoundOn);
    m_engine->stopSBClick();
    m_engine->startSBClick();
    ticks(1);
    // The second run has gone through step 0 again with sound off. The record of plays was not
    // cleared, so an unchanged total means that run was silent.
    EXPECT_EQ(m_sound.playCount("MediaPlayer1"), 1);
}

TEST_F(LessonEngineTest, NarrationLinesSitInTheBoxAtTheirOffsets)
{
    const Script script = narratedScript();
    make(withScript(script));
    m_engine->DrawTextBox();
    // The two blue probes are opposite corners of the box's border, and the navy one lies inside.
    // Both colours are the defaults of TutorSettings.
    EXPECT_EQ(m_engine->canvas().pixel(10, 390), Blue);
    EXPECT_EQ(m_engine->canvas().pixel(623, 446), Blue);
    EXPECT_EQ(m_engine->canvas().pixel(300, 420), Navy);
    m_engine->WriteText(37, 0, "third line");
    const auto& last = m_text.written().back();
    EXPECT_EQ(last.x, 20);
    // The box's top row 390 plus the offset 37.
    EXPECT_EQ(last.y, 427);
    EXPECT_EQ(last.style.colour, Aqua);
    EXPECT_EQ(*last.style.brush, Navy);
}

TEST_F(LessonEngineTest, CopyModeOfPasteThePictureCarriesOverAndPasteNewPictureResetsIt)
{
    const Script script = narratedScript();
    make(withScript(script));
    platform::Raster& bg = m_engine->canvas();
    m_pictures.add("dot", 2, 1);
    bg.fillRect(100, 100, 102, 101, Blue);
    // Pasted away from the probed cell: this call is here only to set the copy mode that the next
    // one inherits.
    m_engine->PasteThePicture("dot", 50, 50, Paste::Or);
    m_engine->PasteThePicture("dot", 100, 100, Paste::LastMode); // still OR-paint: red corner over blue shows fuchsia
    EXPECT_EQ(bg.pixel(100, 100), Fuchsia);
    bg.fillRect(100, 100, 102, 101, Blue);
    m_engine->PasteNewPicture("dot", 100, 100, Paste::LastMode);
    // A plain copy puts red over the blue; had the OR mode carried over, this would be fuchsia
    // again.
    EXPECT_EQ(bg.pixel(100, 100), Red);
}

TEST_F(LessonEngineTest, TheSpriteMovesWithItsMaskAndLandsExactlyOnItsLimit)
{
    const Script script = narratedScript();
    make(withScript(script));
    platform::Raster& bg = m_engine->canvas();
    bg.fill(Black);
    bg.fillRect(10, 10, 14, 14, White); // the sprite: a white block on black
    bg.fillRect(30, 0, 60, 40, Teal);   // the background it crosses
    // Takes the sprite from the canvas, so the white block must be painted before this call.
    m_engine->CreateImage(4, 4, 10, 10);
    state().SpriteX = 10;
    state().SpriteY = 10;
    // Steps of 10 from x = 10 reach 20 and then 30. The third would reach 40, is cut to the limit
    // 33, and is the one that returns true.
    EXPECT_FALSE(m_engine->MoveImage(33, 4, 4, 10, Direction::Right));
    EXPECT_FALSE(m_engine->MoveImage(33, 4, 4, 10, Direction::Right));
    EXPECT_EQ(bg.pixel(20, 10), Black) << "restores what lay under it";
    EXPECT_EQ(bg.pixel(30, 10), White);
    EXPECT_TRUE(m_engine->MoveImage(33, 4, 4, 10, Direction::Right));
    EXPECT_EQ(state().SpriteX, 33);
    EXPECT_EQ(bg.pixel(33, 10), White);
}

TEST_F(LessonEngineTest, RestoringTheSpritesBackgroundMakesItVanishWhereItStands)
{
    const Script script = narratedScript();
    make(withScript(script));
    platform::Raster& bg = m_engine->canvas();
    bg.fill(Black);
    bg.fillRect(10, 10, 14, 14, White);
    bg.fillRect(30, 0, 60, 40, Teal);
    m_engine->CreateImage(4, 4, 10, 10);
    state().SpriteX = 10;
    state().SpriteY = 10;
    // One step of 30 would reach 40, so a single call lands on the limit 33, inside the teal area.
    m_engine->MoveImage(33, 4, 4, 30, Direction::Right);
    ASSERT_EQ(bg.pixel(33, 10), White);
    // Puts back what the sprite covered at its present place, without a further move.
    m_engine->restoreSpriteBackground();
    EXPECT_EQ(bg.pixel(33, 10), Teal);
}

TEST_F(LessonEngineTest, BlackPartsOfTheSpriteLeaveTheBackgroundShowing)
{
    const Script script = narratedScript();
    make(withScript(script));
    platform::Raster& bg = m_engine->canvas();
    bg.fill(Black);
    bg.setPixel(10, 10, White); // sprite: one white pixel in a black 3 x 3
    bg.fillRect(20, 0, 40, 40, Teal);
    m_engine->CreateImage(3, 3, 9, 9);
    state().SpriteX = 9;
    state().SpriteY = 9;
    m_engine->MoveImage(20, 3, 3, 20, Direction::Right);
    // The sprite was taken from (9, 9), so its white centre lies one pixel right and down of its
    // corner: at (21, 10) once the corner stands at (20, 9).
    EXPECT_EQ(bg.pixel(21, 10), White);
    EXPECT_EQ(bg.pixel(20, 9), Teal);
}

TEST_F(LessonEngineTest, TheBugTremblesNearItsBaseAndAdvancesTheChosenCounter)
{
    const Script script = narratedScript();
    make(withScript(script));
    state().SpriteX = 100;
    state().SpriteY = 200;
    state().LoopCount = 30;
    // A LoopCount of 30 lasts 30 calls: these 29 only shift the bug, by at most 1 across and 2
    // down from its base, and the next one advances the counter.
    for (int i = 0; i < 29; ++i) {
        m_engine->MoveTheBug(true);
        EXPECT_GE(state().BugX, 100);
        EXPECT_LE(state().BugX, 101);
        EXPECT_GE(state().BugY, 200);
        EXPECT_LE(state().BugY, 202);
    }
    EXPECT_EQ(state().SubStep, 0);
    m_engine->MoveTheBug(true);
    EXPECT_EQ(state().SubStep, 1);
    // The argument true chose SubStep, so the lesson's own step must not move.
    EXPECT_EQ(state().LessonStep, 0);
}

TEST_F(LessonEngineTest, ArrowDrawsItsPictureOrErasesItsCell)
{
    const Script script = narratedScript();
    make(withScript(script));
    m_engine->Arrow(100, 100, Show::Draw, Direction::Right);
    // The fixture's arrow is 20 wide and 17 high, so this point falls well inside its white block.
    EXPECT_EQ(m_engine->canvas().pixel(110, 110), White);
    m_engine->Arrow(100, 100, Show::Erase, Direction::Right);
    EXPECT_EQ(m_engine->canvas().pixel(110, 110), Black);
    EXPECT_EQ(m_engine->canvas().pixel(119, 119), Black);
}

TEST_F(LessonEngineTest, APreludeRunsEveryTickAndTheStepItMovesToRunsAtOnce)
{
    int preludes = 0;
    Script script;
    script
        .beforeEachStep([&preludes](LessonEngine& e) {
            if (++preludes == 3) {
                ++e.state().LessonStep;
            }
        })
        .act(0, [](LessonEngine& e) { e.stay(); })
        .act(1, [](LessonEngine& e) { e.StopAll(); });
    make(withScript(script));
    startLesson();
    // Two ticks run the prelude and step 0. In the third the prelude moves to step 1, whose stop
    // must come in that same tick for the lesson to be idle here.
    ticks(3);
    EXPECT_EQ(preludes, 3);
    EXPECT_TRUE(state().LessonIdle) << "step 1 ran in the tick that moved to it";
}

TEST_F(LessonEngineTest, ASpriteGivenABackgroundLeavesThatBehindAsItMoves)
{
    const Script script = narratedScript();
    make(withScript(script));
    platform::Raster& bg = m_engine->canvas();
    bg.fill(Black);
    bg.fillRect(10, 10, 14, 14, White); // the sprite
    bg.fillRect(0, 30, 4, 34, Teal);    // the cell it leaves behind
    m_engine->CreateImage(4, 4, 10, 10);
    // Makes the teal cell the sprite's saved background, so the first move puts teal where the
    // white block stood instead of black.
    m_engine->SpriteBackFrom(0, 30);
    state().SpriteX = 10;
    state().SpriteY = 10;
    m_engine->MoveImage(20, 4, 4, 10, Direction::Right);
    EXPECT_EQ(bg.pixel(11, 11), Teal);
    EXPECT_EQ(bg.pixel(21, 11), White);
}

TEST_F(LessonEngineTest, ThePlayersThatFinishReachTheTutorBesideTheApplause)
{
    struct Listener : TutorHooks {
        std::vector<std::string> finished;
        void playerFinished(const std::string& player) override { finished.push_back(player); }
    } listener;
    const Script script = narratedScript();
    // make() takes no hooks, so the engine is built here. No tick is needed, as finish() reports
    // the end of a sound directly.
    m_engine = std::make_unique<LessonEngine>(withScript(script), EnginePorts{m_text, m_pictures, m_sound}, &listener);
    m_engine->FormCreate();
    m_sound.finish("Computer");
    m_sound.finish("Applause");
    // The applause belongs to question mode, so its end is not passed on to the tutor.
    EXPECT_EQ(listener.finished, std::vector<std::string>{"Computer"});
}
