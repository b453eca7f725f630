#pragma once

#include "platform/core/Timer.h"
#include "sim/core/ClassLink.h"
#include "sim/core/Tutorial.h"

#include <QFrame>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kivosim {

// The tutorials' two panels on the main window: InsPanel with the 35 instruction buttons, and SetupPan with the
// narration picture, the step button, "Class", EXIT, the calculator row and "Destination". They show what the
// tutorial engine holds and hand it the clicks; lesson requests go through the class link.
class TutorialPanels final : public QObject {
    Q_OBJECT
public:
    TutorialPanels(QWidget* client, Tutorial& tutorial, ClassBoard& board);
    ~TutorialPanels() override;

    QFrame* InsPanel() const { return m_insPanel; }
    QFrame* SetupPan() const { return m_setupPan; }
    ClassLink& classLink() { return m_classLink; }
    // Looks now and then whether the wait for "done" has ended (time-out, board gone).
    platform::Timer& waitTimer() { return m_waitTimer; }

    void showInstructionPanel();
    void hideAll();
    // Redraws the set-up panel from the engine (after a step, the end of a run, or "done").
    void refresh();
    // A copy-data text from another program.
    void CopyDataReceived(const std::string& text);
    // The result label while the highlight script blinks the full result.
    void showBlinkingResult(const std::string& text, bool yellow);

signals:
    void tutorialOpening(const TutorialEntry& entry); // before its first step is drawn
    void stepDrawn();    // the step button (or the button that opened the tutorial) drew a step
    void exampleArmed(); // a run step loaded its example: the window starts it 300 ms later
    void tutorialClosed();
    void instructionPanelClosed();

private:
    void setNarrationPixels(int pixels);
    void showNarration(const QString& text, bool rowShown);
    void buildInstructionPanel();
    void buildSetupPanel();
    void openTutorial(const TutorialEntry& entry);
    void RightSBClick();
    void ClassButtClick();
    void InsExitClick();
    void readBoxes();
    void endWait();
    void centre(QWidget* panel, int y = -1);

    QWidget* m_client;
    Tutorial& m_tutorial;
    ClassLink m_classLink;
    QFrame* m_insPanel = nullptr;
    QFrame* m_setupPan = nullptr;
    QLabel* m_setupImage = nullptr;
    QLabel* m_mnemonic = nullptr;
    QToolButton* m_rightSB = nullptr;
    QPushButton* m_classButt = nullptr;
    QPushButton* m_insExit = nullptr;
    QLabel* m_numALab = nullptr;
    QLabel* m_operLab = nullptr;
    QLabel* m_numBLab = nullptr;
    QLabel* m_resultLab = nullptr;
    QLineEdit* m_numAEd = nullptr;
    QLineEdit* m_numBEd = nullptr;
    QCheckBox* m_fwcb = nullptr;
    platform::Timer m_waitTimer;
};

} // namespace kivosim
