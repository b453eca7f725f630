/*
 * Builds the closures that lesson scripts are made of. Each factory captures its arguments and
 * returns an act that draws nothing until it is called with the engine. The acts here keep no
 * progress themselves: waits, pacing and loop rounds are counted in the engine's LessonState, so
 * one act can run tick after tick and hold its step with stay(). A blink needs two parts in order:
 * loop, uncutLoop or sayThenLoop fills the counters, then blink uses them up.
 */
#include "LessonKit.h"

#include "LessonState.h"

#include <algorithm>

namespace tutors::kit {

namespace {

int lineOffset(int line)
{
    return LessonEngine::kLineOffsets[(line - 1) % 3];
}

void openLoop(LessonEngine& e, int frames, int pace, bool cutByNext)
{
    LessonState& s = e.state();
    s.LoopCount = frames;
    s.InLoop = cutByNext;
    s.FramePace = pace;
    // The first frame also waits its full pace: with a pace of 3, blink holds for two ticks and
    // draws on the third.
    s.PaceCount = pace;
}

} // namespace

Act box(int delay)
{
    return [delay](LessonEngine& e) {
        e.DrawTextBox();
        e.setDelay(delay);
    };
}

Act say(int line, int delay, std::string text)
{
    return [line, delay, text = std::move(text)](LessonEngine& e) { e.WriteText(lineOffset(line), delay, text); };
}

Act say(std::vector<std::pair<int, std::string>> lines, int delay)
{
    return [lines = std::move(lines), delay](LessonEngine& e) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            e.WriteText(lineOffset(lines[i].first), i + 1 == lines.size() ? delay : 0, lines[i].second);
        }
    };
}

Act sayAfterWait(int line, int delay, std::string text)
{
    return [line, delay, text = std::move(text)](LessonEngine& e) {
        // The old value is compared, then reduced: a StepDelay of 3 holds for two ticks and writes
        // on the third.
        if (e.state().StepDelay-- > 1) {
            e.stay();
            return;
        }
        e.WriteText(lineOffset(line), delay, text);
    };
}

Act sayThen(int line, int delay, std::string text, Then then)
{
    return [line, delay, text = std::move(text), then = std::move(then)](LessonEngine& e) {
        e.WriteText(lineOffset(line), delay, text);
        then(e);
    };
}

Then thenWait(int delay, int interval)
{
    return [delay, interval](LessonEngine& e) {
        e.setDelay(delay);
        if (interval) {
            e.setInterval(interval);
        }
    };
}

Act interval(int ms)
{
    return [ms](LessonEngine& e) { e.setInterval(ms); };
}

Act stop()
{
    return [](LessonEngine& e) { e.StopAll(); };
}

Act pictures(std::vector<Picture> list, int delay)
{
    return [list = std::move(list), delay](LessonEngine& e) {
        for (const Picture& picture : list) {
            e.PasteNewPicture(picture.name, picture.x, picture.y, picture.mode);
        }
        e.cue();
        e.setDelay(delay);
    };
}

void text(LessonEngine& e, int x, int y, const std::string& text, platform::Rgb colour, int size)
{
    e.font(size, colour);
    e.brush(platform::colours::Black);
    e.write(x, y, text);
}

void liftSprite(LessonEngine& e, int x, int y, int width, int height)
{
    // CreateImage takes the height before the width, the reverse of this function's order.
    e.CreateImage(height, width, x, y);
    e.state().SpriteX = x;
    e.state().SpriteY = y;
}

Act moveSprite(int limit, int width, int height, int step, Direction direction, Then arrived)
{
    return [=](LessonEngine& e) {
        if (!e.MoveImage(limit, width, height, step, direction)) {
            e.stay();
        } else if (arrived) {
            arrived(e);
        }
    };
}

void bugAlert(LessonEngine& e)
{
    e.playIfOn("MediaPlayer1");
    e.PasteNewPicture("bug", 70, 110, Paste::Copy);
    e.PasteNewPicture("bugal", 50, 60, Paste::Copy);
    e.state().SpriteX = 70;
    e.state().SpriteY = 110;
    e.state().LoopCount = 40;
}

void waitsBetweenActs(Script& script, int first, int last, std::initializer_list<int> skipped)
{
    // Both ends are included. Acts are looked up at the time of this call, so it must come after
    // they have been added to the script.
    for (int step = first; step <= last; ++step) {
        if (!script.has(step) && std::find(skipped.begin(), skipped.end(), step) == skipped.end()) {
            script.waits({step});
        }
    }
}

void loop(LessonEngine& e, int frames, int pace)
{
    openLoop(e, frames, pace, true);
}

void uncutLoop(LessonEngine& e, int frames, int pace)
{
    openLoop(e, frames, pace, false);
}

Act sayThenLoop(int line, int delay, std::string text, int frames, int pace)
{
    return sayThen(line, delay, std::move(text), [frames, pace](LessonEngine& e) { loop(e, frames, pace); });
}

Act blink(Frame frame, Then done, Then everyTick)
{
    return [frame = std::move(frame), done = std::move(done), everyTick = std::move(everyTick)](LessonEngine& e) {
        LessonState& s = e.state();
        if (everyTick) {
            everyTick(e);
        }
        if (--s.PaceCount > 0) {
            e.stay();
            return;
        }
        s.PaceCount = s.FramePace;
        // Clamped at 0, so a count already at 0 still draws one last, lit frame. Four frames count
        // 3, 2, 1, 0 and show unlit, lit, unlit, lit.
        s.LoopCount = std::max(s.LoopCount - 1, 0);
        frame(e, s.LoopCount % 2 == 0);
        if (s.LoopCount > 0) {
            e.stay();
            return;
        }
        // Cleared before `done` runs, so that `done` can open another loop without its InLoop
        // being wiped.
        s.InLoop = false;
        if (done) {
            done(e);
        }
    };
}

} // namespace tutors::kit
