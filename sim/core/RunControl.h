#pragma once

#include "platform/core/Timer.h"
#include "sim/core/AnimationChip.h"
#include "sim/core/RunControlState.h"
#include "sim/core/StepPlayer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kivosim {

// Which menu entries a run leaves enabled, and the checks of the run's switches.
struct RunMenus {
    bool openList = true;
    bool visual = true;
    bool wdt = true;
    bool pwrte = true;
    bool list = true;
    bool project = false;
    bool tutorials = true;

    bool initialise = true;     // "&Initialise" checked
    bool startupTimers = false; // "&Startup Timers" checked
    bool pwrteChecked = true;   // "&PWRTE" checked
    bool tutorialLock = false;  // "&Tutorials" checked: a tutorial runs
    int tutorArmed = 0;
    int tutorStep = 0;
    bool keepWdtCount = false;
};

// The start-up timers' gauges and the pictures a run shows.
struct StartUpLook {
    int pwrtGauge = 0; // of 60
    int ostGauge = 0;  // of 50
    std::string ostPanel;
    bool oscillatorStrip = false; // CycPan
    bool power = false;           // vccPan
    int wdtGaugeMaximum = 1000;
};

// What the window supplies to a run: modal windows and the module hooks it owns.
struct RunControlHooks {
    std::function<void()> showListWindow;   // modal
    std::function<void()> openRegisterEdit; // the Enter Data dialog for a pending edit
    std::function<void()> afterTick;        // a tick or a batch of the non-visual loop has run: refresh
    std::function<void()> startUp;          // the window's share of NewStartUp (panels red, module pictures)
};

// Run, Pause, Step, Stop and Reset of the main window, the start-up timers on the 100 ms Timer2, and the choice
// between visual running (Timer1 drives the step player) and non-visual running (bounded batches of ticks
// per turn of the event loop, so buttons and timers are served while a long program runs).
class RunControl {
public:
    static constexpr int kTimer2IntervalMs = 100;
    // The non-visual loop gives the event loop a turn, and the window a refresh, after this many milliseconds,
    // after so many rounds of the step player, or after so many whole instructions by a clock that stood still.
    static constexpr int kBatchMs = 20;
    static constexpr int kBatchTicks = 20000;
    static constexpr std::uint64_t kStillClockInstructions = 1U << 18;
    // Whole instructions run between two looks at the clock (or these many rounds of the step player).
    static constexpr std::uint64_t kWholeRunSteps = 1U << 15;
    static constexpr int kTicksPerClockRead = 64;
    // The length of the crash sound: the player reports no end of its own, so this timer stands in for it.
    static constexpr int kCrashSoundMs = 1500;

    explicit RunControl(AnimationChip& chip);

    void setHooks(RunControlHooks hooks) { m_hooks = std::move(hooks); }

    void run();   // RunSBClick
    void pause(); // PauseSBClick
    void step();  // SpeedButton1Click
    void stop();  // StopSBClick
    // Stop's one path, also for the board's failures and a tutorial's end: the run ends and the picture and
    // panels show a fresh start.
    void stopRun();
    // After Stop and a load: the caption, picture and panels as a fresh start shows them (no crash left).
    void showFreshStart();
    void reset();    // rstbutClick
    void showList(); // SeeListClick
    void toggleVisual();
    void toggleInitialise();
    void toggleStartupTimers();
    void togglePwrte();
    void toggleSound(); // On1Click
    void toggleAlu() { m_flags.alu = !m_flags.alu; }
    void toggleFloat() { m_flags.floatInputs = !m_flags.floatInputs; }
    void showContents();         // Contents1Click
    void soundEnded();           // MediaPlayer1Notify
    void setSpeed(int position); // ScrollBar1Change
    void setSoundAvailable(bool available) { m_soundAvailable = available; }
    bool soundAvailable() const { return m_soundAvailable; }
    // "&On" / "&Off": "&Off" means sound is on.
    std::string soundCaption() const { return m_flags.soundOn ? "&Off" : "&On"; }

    void stopAll(bool fromResetButton = false);
    void newStartUp();
    void processNonVisual();

    // Timer1Timer once the program has started: one animation tick, then the window refreshes.
    void animationTick();
    // Timer2Timer: the 100 ms clock.
    void timer2Tick();
    // One turn of the non-visual loop.
    void nonVisualBatch();

    platform::Timer& timer2() { return m_timer2; }
    platform::Timer& nonVisualTimer() { return m_batchTimer; }
    platform::Timer& soundEndTimer() { return m_soundEndTimer; }
    platform::Timer& animationTimer() { return m_player.animationTimer(); }
    StepPlayer& player() { return m_player; }
    const StepPlayer& player() const { return m_player; }
    RunFlags& flags() { return m_flags; }
    const RunFlags& flags() const { return m_flags; }
    RunMenus& menus() { return m_menus; }
    const StartUpLook& startUpLook() const { return m_look; }
    const std::string& caption() const { return m_flags.caption; }
    RunState runState() const { return m_flags.runState; }
    int resetKind() const { return m_resetKind; }
    int pwrtCount() const { return m_pwrtCount; }
    int ostCount() const { return m_ostCount; }

private:
    void watchdogReset();
    void startUpTimersTick();
    void resume(bool singleStep);
    void afterTick();
    bool locked() const { return m_menus.tutorialLock; }

    AnimationChip& m_chip;
    RunFlags m_flags;
    StepPlayer m_player;
    RunMenus m_menus;
    StartUpLook m_look;
    RunControlHooks m_hooks;
    platform::Timer m_timer2{kTimer2IntervalMs};
    platform::Timer m_batchTimer{0};
    platform::Timer m_soundEndTimer{kCrashSoundMs};
    bool m_inBatch = false;
    bool m_soundAvailable = false;
    int m_pwrtCount = 61;
    int m_ostCount = 50;
    int m_resetKind = 0;
};

} // namespace kivosim
