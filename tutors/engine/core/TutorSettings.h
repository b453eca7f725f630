#pragma once

#include "QuestionTable.h"
#include "Script.h"

#include "platform/core/Colours.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tutors {

struct LessonEntry {
    std::string listText;
    std::string title;
    int titleX = 0;
    int questionCount = 0; // 0: the lesson has no questions
    int firstQuestionLine = 0;
    const Script* script = nullptr;
};

// "Skip to interactive": while `LessonStep` is below `below`, or lies from `from` to `to`, jump to `target`.
struct SkipRule {
    int lesson;
    int below;
    int target;
    int from = -1;
    int to = -1;
};

// What a tutor gives the engine: its lessons, colours, tables and players.
struct TutorSettings {
    std::string programName; // shown while no lesson is chosen
    int programNameX = 270;
    std::vector<LessonEntry> lessons; // LessonNo 1 is lessons[0]
    platform::Rgb boxFill = platform::colours::Navy;
    platform::Rgb boxBorder = platform::colours::Blue;
    platform::Rgb narrationColour = platform::colours::Aqua;
    std::map<int, int> returnSteps;  // lesson -> step that Stop jumps to while ReturnPoint is set
    std::vector<int> returnKeepsCue; // lessons whose return jump keeps the narration cue (no "bp.wav")
    std::vector<SkipRule> skipRules;
    QuestionTable questions;
    // Players and the file each opens when the window is created, besides the engine's own.
    std::vector<std::pair<std::string, std::string>> players;
    std::string blankPicture = "blank";
    // A tutor that keeps the platform's fixed start seed repeats its random choices on every run.
    bool seedsRandom = true;
};

// Gives lesson n of the table the script scripts[n - 1]; a lesson past the last script keeps none.
void attachScripts(std::vector<LessonEntry>& lessons, const std::vector<Script>& scripts);

// Where a tutor adds to the engine's start, first tick, stop and title screen.
class TutorHooks {
public:
    virtual ~TutorHooks() = default;
    virtual void firstTick() {}
    virtual void started() {}
    // The lesson clock is about to run a step of the lesson.
    virtual void stepTick() {}
    // `full`: the lesson ends (not the jump to a return step).
    virtual void stopped(bool /*full*/) {}
    virtual void screenCleared() {}
    // A player other than question mode's applause came to the end of its sound.
    virtual void playerFinished(const std::string& /*player*/) {}
};

} // namespace tutors
