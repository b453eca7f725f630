#pragma once

#include <cstdint>
#include <string>

namespace kivosim {

inline constexpr const char* kCaption = "KivoSim Simulator";
inline constexpr const char* kCaptionStartUp = "KivoSim Simulator  (Start Up Timers)";
inline constexpr const char* kCaptionRunning = "KivoSim Simulator  (Running)";
inline constexpr const char* kCaptionSingleStep = "KivoSim Simulator  (Single Step)";
inline constexpr const char* kCaptionPauseRequest = "KivoSim Simulator  (Pause request)";
inline constexpr const char* kCaptionStepRequest = "KivoSim Simulator  (Step request)";
inline constexpr const char* kCaptionPaused = "KivoSim Simulator  (Paused)";
inline constexpr const char* kCaptionBreakPoint = "KivoSim Simulator  (BreakPoint)";
inline constexpr const char* kCaptionAsleep = "KivoSim Simulator  (Asleep)";
inline constexpr const char* kCaptionStopped = "KivoSim Simulator  (Stopped)";

enum class RunState : std::uint8_t { Stopped, Paused, Running };

// The run state and the requests that the step player honours at instruction boundaries, with the menu
// switches that change how it plays. Shared by the run control and the step player.
struct RunFlags {
    RunState runState = RunState::Stopped;
    bool pauseRequest = false;
    bool singleStep = false;
    bool listRequest = false;
    bool nonVisualLoop = false;
    bool timersDone = false;
    bool crashMark = false;
    bool breakpointReported = false;
    bool editRequest = false; // a register edit asked for while running
    std::string caption = kCaption;

    bool visual = true;       // "&Visual"
    bool alu = false;         // "AL&U"
    bool floatInputs = false; // "&Float"
    bool soundOn = false;     // the sound item reads "&Off"
};

} // namespace kivosim
