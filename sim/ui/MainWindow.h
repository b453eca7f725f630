#pragma once

#include "BoardPort.h"
#include "MainMenu.h"
#include "MainWindowChip.h"
#include "RegisterPanels.h"
#include "SimWindows.h"
#include "StartUpSteps.h"
#include "platform/core/Timer.h"
#include "sim/core/BoardSession.h"
#include "sim/core/Chip.h"
#include "sim/core/EnterDataListener.h"
#include "sim/core/ModuleSet.h"
#include "sim/core/RunControl.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QProgressBar;
class QString;

namespace platform {
class SpeedButton;
}

namespace platform {
class PictureBox;
class SideWindow;
} // namespace platform

namespace kivosim {

class AnimationLink;
class AnimationView;
class BoardPictureView;
class EnterDataPageView;
class ModuleViews;
class TutorialMode;

// The simulator's main window: the chip picture with its register panels, the run column and the menu. The run
// itself (run state, the requests honoured at instruction boundaries, Timer2 and the animation clock) lives in
// the run control; the window forwards its buttons there and pulls panels and side windows after every tick.
QString eepromGaugeStyle(bool writing);

class MainWindow : public QMainWindow, public EnterDataListener {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 440;
    static constexpr int kSideWindowGap = 8;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void attach(const SimWindows& windows);
    const SimWindows& windows() const { return m_windows; }

    const MainMenu& menu() const { return m_menu; }
    platform::Panel* panel(const QString& name) const { return (*m_panels)[name]; }
    platform::PictureBox* paintBox() const { return m_paintBox; }
    AnimationView* animationView() const { return m_view; }
    QWidget* clientArea() const { return centralWidget(); }

    // Timer1: its first tick finishes start-up, later ticks drive the animation.
    platform::Timer& timer1() { return m_run.animationTimer(); }
    platform::Timer& timer2() { return m_run.timer2(); } // the 100 ms clock of runs
    RunControl& runControl() { return m_run; }
    StartUpSteps& startUpSteps() { return m_startUp; }
    MainWindowChip& runChip() { return m_runChip; }
    // The serial port to the programmer board; the board session starts afresh on the new port.
    void setBoardPort(std::unique_ptr<BoardPort> port);
    BoardPort& board() { return *m_board; }
    BoardSession& boardSession() { return *m_boardSession; }
    // How the List window is shown modally (at a breakpoint, a requested pause, "&List"); tests record it.
    void setShowListWindow(std::function<void()> show) { m_showListWindow = std::move(show); }

    Chip& chip() { return m_chip; }
    RegisterFile& registers() { return m_chip.registers(); }
    ModuleSet& modules() { return m_modules; }
    ModuleViews* moduleViews() const { return m_moduleViews; }
    TutorialMode& tutorialMode() { return *m_tutorialMode; }

    kivosim::RunState RunState() const { return m_run.runState(); }
    int PC() const { return m_chip.pc(); }
    // A List File is loaded: Run is refused until then.
    bool listLoaded() const { return m_runChip.programLoaded(); }
    // The code panel's text for the loaded program's first word, shown again when a run stops.
    const std::string& loadedCodeText() const { return m_loadedCodeText; }
    platform::SpeedButton* pauseButton() const { return m_pauseButton; }
    bool startUpDone() const { return m_startUpDone; }
    // A register edit asked for while running waits for the next instruction boundary.
    bool editPending() const { return m_run.flags().editRequest; }
    void requestEdit() { m_run.flags().editRequest = true; }
    // The Enter Data dialog closed without opening (or after waiting for) a running animation: it goes on.
    void resumeAnimation();
    const std::filesystem::path& programFolderPath() const { return m_programFolder; }
    const std::filesystem::path& lastListFolder() const { return m_lastListFolder; }
    void setLastListFolder(std::filesystem::path folder) { m_lastListFolder = std::move(folder); }

    void Open1Click();
    bool FormCloseQuery();
    void FormClose();
    // Panels, menus and side windows from the run control and the chip.
    void refreshRun();

    // The Enter Data dialog's requests.
    void registerWritten(int row, const std::string& text) override;
    void labelChanged(int row, const std::string& name) override;
    void prescalerCleared() override;
    void optionWritten() override;
    void showRamPage(int page) override;
    bool pageSoundWanted() const override;
    void dialogClosed(bool accepted) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRunColumn(QWidget* client);
    void buildOverlays(QWidget* client);
    void connectMenu();
    void connectPanels();
    void connectRun();
    void Timer1Timer();
    void finishStartUp();
    void defaultStartUpSteps();
    void FormPaint(QWidget* canvas);
    void bindSideWindow(QAction* entry, platform::SideWindow* window, std::vector<QWidget*> leftOfIt);
    void placeSideWindow(QWidget& window, const std::vector<QWidget*>& leftOfIt);
    void RegisterPanDblClick(int row);
    void WRegPanDblClick();
    void RamAdPanDblClick();
    void runStartUp();
    void openRegisterEdit();
    void showListWindow();
    void slowLoopWhileModal();
    void refreshMenus();
    void refreshPanels();
    void refreshPrescaler();
    void refreshTimerMarks();
    void refreshDog();
    void buildBoardSession(QWidget* client);
    void createBoardSession();
    void OpenBoardPort();
    bool openPortNamingFailure();
    bool portReadyForMode();
    void applyBoardView();

    SimWindows m_windows;
    MainMenu m_menu;
    platform::PictureBox* m_paintBox = nullptr;
    AnimationView* m_view = nullptr;
    AnimationLink* m_link = nullptr;
    ModuleViews* m_moduleViews = nullptr;
    EnterDataPageView* m_page = nullptr;
    std::unique_ptr<RegisterPanels> m_panels;
    StartUpSteps m_startUp;
    std::unique_ptr<BoardPort> m_board;
    std::function<void()> m_showListWindow;

    Chip m_chip;
    ModuleSet m_modules{m_chip.registers()};
    MainWindowChip m_runChip{m_chip, m_modules};
    RunControl m_run{m_runChip};
    std::unique_ptr<BoardSession> m_boardSession;
    int m_comPort = 1;
    int m_comBaudrate = 19200;
    bool m_boardFound = false; // the port opened at start-up: "&Project" is offered for the whole run
    BoardPictureView* m_boardPictureA = nullptr;
    BoardPictureView* m_boardPictureB = nullptr;
    platform::SpeedButton* m_pauseButton = nullptr;
    QLabel* m_prescaleLabel = nullptr;
    platform::Panel* m_scalePan = nullptr;
    platform::Panel* m_prePan = nullptr;
    QLabel* m_mismatch = nullptr;
    QProgressBar* m_wdtGauge = nullptr;
    QLabel* m_dog = nullptr;
    QProgressBar* m_eepGauge = nullptr;
    bool m_animationWaiting = false; // the animation stopped for the Enter Data dialog
    std::string m_loadedCodeText;
    bool m_startUpDone = false;
    std::filesystem::path m_programFolder;
    std::filesystem::path m_lastListFolder;
    // Last: it reaches into the window's panels, menus and run, so it goes first when the window is taken apart.
    std::unique_ptr<TutorialMode> m_tutorialMode;
};

} // namespace kivosim
