#pragma once

#include <string>

namespace kivoask {

enum class FrameLook { Flash, WrongAnswer }; // "flash" and "bnflash"

// What the quiz draws and asks of its window. Boxes and frames are numbered 1..3 from the left.
class QuizScreen {
public:
    virtual ~QuizScreen() = default;

    // The fixed pictures: silver fill, background tiles, title, subtitle, choice heading, score and question panels,
    // logo strip.
    virtual void drawBackground() = 0;
    virtual void drawSoundIcon(bool on) = 0;
    virtual void drawQuestionBox(const std::string& text) = 0;
    virtual void drawFrame(int box, FrameLook look) = 0;
    virtual void fillAnswerBoxes() = 0;
    virtual void drawChoice(int box, const std::string& text) = 0;
    virtual void drawScore(int score) = 0;
    virtual void drawQuestionNumber(int number) = 0;
    // Lights the lamp under a point on the window surface: fills the connected olive area there yellow.
    virtual void lightLamp(int x, int y) = 0;
    // "blank" at (0, 50) after the window has been away, and "multy" just outside it on activation.
    virtual void pasteBlank() = 0;
    virtual void pasteMultyOutside() = 0;
    virtual void showQuestButton() = 0;
    virtual void setQuestCaption(const std::string& caption) = 0;
    virtual bool isActiveWindow() = 0;
    virtual void closeWindow() = 0;
};

} // namespace kivoask
