#pragma once

#include "sim/core/TutorialScript.h"
#include "sim/core/TutorialTable.h"

#include <optional>
#include <string>

namespace kivosim {

class Chip;

// The instruction tutorials' state machine: opening a tutorial, stepping through its script, the calculator
// row, loading and arming an example, and the end of its run. The window shows what it holds and forwards clicks.
class Tutorial {
public:
    enum class ResultColour { Aqua, Yellow };

    explicit Tutorial(Chip& chip) : m_chip(chip) {}

    // SetUpUserPanel: opens the entry's tutorial and draws its first step.
    void open(const TutorialEntry& entry);
    // RightSBClick: draws the next step, if there is one.
    void stepClick();
    // StopTutorial (the run's end or the STOP button): disarms and draws the step after the one set back to.
    void stopTutorial();
    // EXIT of the set-up panel: disarms and forgets the open tutorial.
    void close();

    // After every instruction of an armed run, with the address it goes on at (even a vacant one); loadedPc: the
    // instruction set the program counter itself. True when the run must end here (call stopTutorial then).
    bool instructionDone(int nextPc, bool loadedPc);

    // The calculator boxes as the user typed them; CheckEdits normalises and locks them.
    std::string leftBox;
    std::string rightBox;
    void CheckEdits();
    bool destinationW = false; // "Destination" checked

    const TutorialEntry* entry() const { return m_entry; }
    int TutorStep() const { return m_step; }
    int TutorClass() const { return m_entry ? m_entry->classKind : -1; }
    int TutorResult() const { return m_result; }
    bool armed() const { return m_armed; }
    int TutorCountdown() const { return m_countdown; }
    int TutorMarkAddress() const { return m_mark; }

    // What the last drawn step shows.
    const std::string& text() const { return m_text; }
    const std::string& mnemonic() const { return m_mnemonic; }
    const TutorialStep* drawnStep() const { return m_drawn; }
    const TutorialRow* row() const { return m_row; }
    bool boxesEnabled() const { return m_boxesEnabled; }
    const std::string& resultText() const { return m_resultText; }
    ResultColour resultColour() const { return m_resultColour; }
    bool classVisible() const { return m_classVisible; }
    bool destinationVisible() const { return m_destinationVisible; }
    bool setupPanelHidden() const { return m_panelHidden; }
    // The example of the last run step, once loaded and armed.
    const TutorialExample* example() const { return m_example; }
    // "Tutorial Error. Please try again." is due: the run step's first line did not parse.
    bool exampleFailed() const { return m_exampleFailed; }

    // The example line built from the boxes for the open tutorial's run step.
    std::string builtLine(const TutorialExample& example) const;
    // "Class" was clicked: the button stays hidden until a step shows it again.
    void classSent() { m_classVisible = false; }
    // The LessonRequest text of the open tutorial's operation and boxes (after CheckEdits).
    std::string lessonRequest() const;

private:
    const TutorialStep* findStep(int number) const;
    void draw();
    void act(const TutorialStep& step);
    void calculate(TutorialCalc calc);
    void runExample(const TutorialExample& example);
    bool loadLine(const std::string& line);
    int left() const;
    int right() const;
    int boxValue(BoxSource source) const;

    Chip& m_chip;
    const TutorialEntry* m_entry = nullptr;
    int m_step = 0;
    int m_last = 0;
    int m_result = 0;
    bool m_armed = false;
    int m_countdown = -1;
    int m_mark = -1;
    std::string m_text;
    std::string m_mnemonic;
    const TutorialStep* m_drawn = nullptr;
    const TutorialRow* m_row = nullptr;
    bool m_boxesEnabled = false;
    std::string m_resultText;
    ResultColour m_resultColour = ResultColour::Yellow;
    bool m_classVisible = false;
    bool m_destinationVisible = false;
    bool m_panelHidden = false;
    const TutorialExample* m_example = nullptr;
    bool m_exampleFailed = false;
};

} // namespace kivosim
