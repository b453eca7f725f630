#pragma once

#include "lib/listfile/ProgramMemory.h"
#include "platform/core/Timer.h"
#include "sim/core/PointerScript.h"
#include "sim/core/Tutorial.h"

#include <QObject>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;
class QWidget;

namespace platform::link {
class WindowLinkListener;
}

namespace kivosim {

class LinkClassBoard;
class MainWindow;
class TutorialPanels;

// The main window's tutorials mode: "&Tutorials" opens the instruction panel and locks the window's own
// controls; a tutorial's example runs on the window's run control; the highlight script blinks STATUS or INTCON
// bits, the result and the Stack and PC panels every 300 ms; the classroom board's "done" arrives on the link.
// Leaving the mode gives the window back the List File program it had before.
class TutorialMode final : public QObject {
    Q_OBJECT
public:
    static constexpr int kTootIntervalMs = 300;

    explicit TutorialMode(MainWindow& window);
    ~TutorialMode() override;

    bool active() const { return m_active; }
    Tutorial& tutorial() { return m_tutorial; }
    TutorialPanels& panels() { return *m_panels; }
    const PointerScript& pointer() const { return m_pointer; }
    platform::Timer& tootTimer() { return m_tootTimer; }
    QWidget* RovingPan() const { return m_rovingPan; }
    QPushButton* StopButt() const { return m_stopButt; }
    // KivoSim's window answers on the link as Tmapform (false when another KivoSim holds the name).
    bool linkListening() const;

    void TutorialClick();
    void InsPanExitClick();
    void StopTutorial();
    void StopButtClick();
    void TootTimerTimer();
    // The end of every instruction: true when the tutorial's example run ends there.
    bool instructionDone(int nextAddress, bool pcSet);
    // After the window has pulled its panels: the code panel as tutorials mode shows it.
    void refreshCodePanel();

private:
    void buildOverlay(QWidget* client);
    void listenOnLink();
    void tutorialOpening(const TutorialEntry& entry);
    void stepDrawn();
    void exampleArmed();
    void InsExitClick();
    void applyHighlight(const TutorialStep& step);
    void showHighlight();
    void drawOverlay();
    void layOverlay(const QString& panelName);
    void park(QWidget* widget);
    void setRadix(std::initializer_list<int> rows, bool binary);
    void showRam12();
    void syncRunMenus();
    void setCodePanel(const std::string& text);
    void saveWindow();
    void restoreWindow();

    MainWindow& m_window;
    Tutorial m_tutorial;
    std::unique_ptr<LinkClassBoard> m_board;
    std::unique_ptr<TutorialPanels> m_panels;
    std::unique_ptr<platform::link::WindowLinkListener> m_listener;
    PointerScript m_pointer;
    platform::Timer m_tootTimer{kTootIntervalMs};
    bool m_blinkingResult = false;
    QWidget* m_rovingPan = nullptr;
    QLabel* m_roveImage = nullptr;
    QPushButton* m_stopButt = nullptr;
    bool m_active = false;

    // The window's own program, kept while the tutorials' examples use program memory, and the run's switches.
    ProgramMemory m_savedProgram;
    bool m_savedInitialise = true;
    bool m_savedStartupTimers = false;
    bool m_savedAlu = false;
    bool m_savedVisual = true;
    bool m_savedLoaded = false;
    QString m_savedCodeText;
    QString m_savedPromText;
};

} // namespace kivosim
