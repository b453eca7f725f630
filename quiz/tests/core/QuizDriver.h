#pragma once

#include "quiz/core/Quiz.h"

#include <string>
#include <vector>

namespace kivoask::testing {

// Records what the quiz draws and stands in for its window.
class RecordingScreen final : public QuizScreen {
public:
    void drawBackground() override { log.push_back("background"); }
    void drawSoundIcon(bool on) override { log.push_back(on ? "sound on" : "sound off"); }
    void drawQuestionBox(const std::string& text) override { log.push_back("box " + text); }
    void drawFrame(int box, FrameLook look) override
    {
        log.push_back((look == FrameLook::Flash ? "flash " : "bnflash ") + std::to_string(box));
    }
    void fillAnswerBoxes() override { log.push_back("navy"); }
    void drawChoice(int box, const std::string& text) override
    {
        log.push_back("choice " + std::to_string(box) + " " + text);
    }
    void drawScore(int score) override { log.push_back("score " + std::to_string(score)); }
    void drawQuestionNumber(int number) override { log.push_back("number " + std::to_string(number)); }
    void lightLamp(int x, int y) override { lamps.push_back({x, y}); }
    void pasteBlank() override { log.push_back("blank"); }
    void pasteMultyOutside() override { log.push_back("multy"); }
    void showQuestButton() override { log.push_back("show quest"); }
    void setQuestCaption(const std::string& text) override { caption = text; }
    bool isActiveWindow() override { return active; }
    void closeWindow() override { closed = true; }

    bool logged(const std::string& entry) const;

    std::vector<std::string> log;
    std::vector<std::pair<int, int>> lamps;
    std::string caption;
    bool active = true;
    bool closed = false;
};

// The middle of each answer box, where a user clicks.
inline constexpr int kBoxX[] = {0, 110, 313, 520};
inline constexpr int kBoxY = 405;

// Ticks whatever runs (the reveal, the lamp chase, the ends of sounds) until the quiz waits for the user.
void settle(Quiz& quiz);

// Clicks the box of the right answer, or a wrong one.
void answer(Quiz& quiz, bool right);

} // namespace kivoask::testing
