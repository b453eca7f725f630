#pragma once

#include "DrawingArgs.h"
#include "LessonState.h"
#include "Ports.h"
#include "QuestionMode.h"
#include "TutorSettings.h"

#include "platform/core/Raster.h"
#include "platform/core/Timer.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tutors {

struct EnginePorts {
    TextPainter& text;
    PictureSource& pictures;
    SoundPort& sound;
};

// The tutors' lesson engine: the lesson clock, the step and delay counters, the narration box, pictures and the
// sprite on the background picture `Bg`, the sound cues, the toolbar's actions and question mode. Scripts call
// the operations below; the window forwards its buttons and repaints from `canvas()` after each call.
//
// A tutor gives it a TutorSettings (lesson table with one Script per lesson, colours, return and skip tables,
// question table, extra players) and, where it adds to start, first tick or stop, a TutorHooks. Its window puts a
// LessonView (tutors/engine/ui) over the engine with a QtTextPainter, a PictureBook of its pictures and a
// QtSoundPort, calls FormCreate once, and refreshes its own controls from setOnChanged. Tests use the fakes of
// tutors/engine/testing and tick `clock()` by hand.
class LessonEngine {
public:
    static constexpr int kClientWidth = 634;
    static constexpr int kClientHeight = 456;
    static constexpr int kToolbarHeight = 53;
    static constexpr int kLineOffsets[3] = {3, 20, 37};

    LessonEngine(TutorSettings settings, EnginePorts ports, TutorHooks* hooks = nullptr);
    LessonEngine(const LessonEngine&) = delete;
    LessonEngine& operator=(const LessonEngine&) = delete;

    LessonState& state() { return m_state; }
    const LessonState& state() const { return m_state; }
    QuestionMode& questions() { return m_questions; }
    const TutorSettings& settings() const { return m_settings; }
    platform::Raster& canvas() { return m_bg; }
    platform::Timer& clock() { return m_clock; }
    SoundPort& sound() { return m_ports.sound; }
    TextPainter& textPainter() { return m_ports.text; }
    // Called after every tick and handler, so that the window repaints and shows the glyphs of the state.
    void setOnChanged(std::function<void()> handler) { m_onChanged = std::move(handler); }
    // Told of every step a script runs, as it runs it: the lint and trace tests follow a lesson through it.
    void setStepTrace(std::function<void(int lessonNo, int step)> trace) { m_stepTrace = std::move(trace); }
    // Faults a script met: an undefined step reached, a jump to a step that does not exist.
    const std::vector<std::string>& faults() const { return m_faults; }

    // Window and toolbar handlers.
    void FormCreate();
    void ApplicationActivate();
    void AnimationTimerTimer();
    void startSBClick();
    void stopSBClick();
    void PauseButtClick();
    void NextSBClick();
    void SkipSBClick();
    void SoundSBClick();
    void HelpSBClick();
    void ListBoxDropDown();
    void ListBoxChange(int itemIndex); // -1: nothing chosen
    bool FormCloseQuery();             // true: the window may close
    bool ostrelVisible() const { return m_ostrelVisible; }
    void setOstrelVisible(bool visible) { m_ostrelVisible = visible; }
    // The logo strip's top; a lesson may move it out of the way of its drawing.
    int ostrelTop() const { return m_ostrelTop; }
    void setOstrelTop(int top) { m_ostrelTop = top; }

    // Operations of the lesson scripts.
    void AnimateDelay();
    void ResetDelay();
    void DrawTextBox();
    void WriteText(int lineOffset, int delay, const std::string& text);
    void PasteThePicture(const std::string& name, int x, int y, Paste mode);
    void PasteNewPicture(const std::string& name, int x, int y, Paste mode);
    void CreateImage(int height, int width, int x, int y);
    bool MoveImage(int limit, int width, int height, int step, Direction direction);
    // The sprite's saved background becomes the picture's cell at (x, y), so that the sprite leaves that behind.
    void SpriteBackFrom(int x, int y);
    // The background saved under the sprite copied back over it: the sprite vanishes where it stands.
    void restoreSpriteBackground();
    void MoveTheBug(bool advanceSubStep);
    void Arrow(int x, int y, Show show, Direction direction);
    void DrawCurrentScreen();
    void StopAll();
    // The narration box's fill and border and its text colour, from the next box and line on: a tutor may turn
    // them to warning colours while a lesson plays.
    void setNarrationColours(platform::Rgb fill, platform::Rgb border, platform::Rgb text);

    // Runs one tick of a sub-tutorial, a script counted in `SubStep`, from the lesson step that hands it the
    // ticks. The sub-step advances after an act as a lesson step does, unless the act holds it, moves it, or moves
    // the lesson on.
    void runSubTutorial(const Script& script, const std::string& name);

    // Script helpers.
    void stay() { m_held = true; } // the step runs again at the next tick
    void jumpTo(int step);         // the next tick runs `step`
    bool advanceFrom(int step);    // a model event or button moves the script only from its waiting step
    void setDelay(int ticks) { m_state.StepDelay = ticks; }
    void setInterval(int ms) { m_clock.setInterval(ms); }
    void cue();                               // the picture cue
    void playIfOn(const std::string& player); // plays while sound is on
    void loadIfOn(const std::string& player, const std::string& file);
    void font(int size, platform::Rgb colour); // the canvas font for write()
    void brush(platform::Rgb colour) { m_font.brush = colour; }
    void clearBrush() { m_font.brush.reset(); }
    const TextStyle& currentFont() const { return m_font; }
    void write(int x, int y, const std::string& text);
    void fillRect(int left, int top, int right, int bottom, platform::Rgb colour);
    bool hasPicture(const std::string& name);

    std::string playerFile(const std::string& player) const;
    int lessonCount() const { return static_cast<int>(m_settings.lessons.size()); }
    const LessonEntry* lesson(int lessonNo) const;

private:
    void runScript();
    void playerOpen(const std::string& player, const std::string& file);
    void changed();

    TutorSettings m_settings;
    EnginePorts m_ports;
    TutorHooks* m_hooks;
    LessonState m_state;
    QuestionMode m_questions;
    platform::Raster m_bg;
    platform::Timer m_clock{50};
    platform::CopyMode m_copyMode = platform::CopyMode::Copy;
    TextStyle m_font;
    platform::Raster m_spriteBitmap;
    platform::Raster m_maskBitmap;
    platform::Raster m_backBitmap;
    std::map<std::string, std::string> m_playerFiles;
    std::vector<std::string> m_faults;
    std::function<void()> m_onChanged;
    std::function<void(int, int)> m_stepTrace;
    bool m_held = false;
    bool m_ostrelVisible = false;
    int m_ostrelTop = 375;
};

} // namespace tutors
