#pragma once

#include "BoardPort.h"
#include "MainMenu.h"
#include "RegisterPanels.h"
#include "SimWindows.h"
#include "StartUpSteps.h"
#include "platform/core/Timer.h"
#include "sim/core/Chip.h"

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <memory>

class QLabel;
class QScrollBar;

namespace platform {
class SpeedButton;
}

namespace kivosim {

class PictureBox;
class SideWindow;

// The simulator's main window: the chip picture with its register panels, the run column and the menu.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 640;
    static constexpr int kClientHeight = 440;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    void attach(const SimWindows& windows);
    const SimWindows& windows() const { return m_windows; }

    const MainMenu& menu() const { return m_menu; }
    platform::Panel* panel(const QString& name) const { return (*m_panels)[name]; }
    PictureBox* paintBox() const { return m_paintBox; }
    QWidget* clientArea() const { return centralWidget(); }

    platform::Timer& timer1() { return m_timer1; } // start-up, then the animation clock
    platform::Timer& timer2() { return m_timer2; } // the 100 ms clock of runs
    void setAnimationTick(std::function<void()> tick) { m_animationTick = std::move(tick); }
    StartUpSteps& startUpSteps() { return m_startUp; }
    void setBoardPort(std::unique_ptr<BoardPort> port) { m_board = std::move(port); }
    BoardPort& board() { return *m_board; }

    Chip& chip() { return m_chip; }
    RegisterFile& registers() { return m_chip.registers(); }

    char RunState() const { return m_runState; }
    void setRunState(char state) { m_runState = state; }
    int PC() const { return m_chip.pc(); }
    void setPC(int pc) { m_chip.setPc(pc); }
    // A List File is loaded: Run is refused until then.
    bool listLoaded() const { return m_listLoaded; }
    // The code panel's text for the loaded program's first word, shown again when a run stops.
    const std::string& loadedCodeText() const { return m_loadedCodeText; }
    // Fetches the first instruction after a load (the animation's part).
    void setFetchInstruction(std::function<void()> fetch) { m_fetchInstruction = std::move(fetch); }
    platform::SpeedButton* pauseButton() const { return m_pauseButton; }
    bool startUpDone() const { return m_startUpDone; }
    bool editPending() const { return m_editPending; }
    void setEditPending(bool pending) { m_editPending = pending; }
    bool NonVisualLoop() const { return m_nonVisualLoop; }
    void setNonVisualLoop(bool on) { m_nonVisualLoop = on; }
    const std::filesystem::path& programFolderPath() const { return m_programFolder; }
    const std::filesystem::path& lastListFolder() const { return m_lastListFolder; }
    void setLastListFolder(std::filesystem::path folder) { m_lastListFolder = std::move(folder); }

    void SetStartUpVariables();
    void Open1Click();
    bool FormCloseQuery();
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildRunColumn(QWidget* client);
    void connectMenu();
    void connectPanels();
    void Timer1Timer();
    void finishStartUp();
    void FormPaint(QWidget* canvas);
    void bindSideWindow(QAction* entry, SideWindow* window);
    void RegisterPanDblClick(int row);
    void WRegPanDblClick();

    SimWindows m_windows;
    MainMenu m_menu;
    PictureBox* m_paintBox = nullptr;
    std::unique_ptr<RegisterPanels> m_panels;
    platform::Timer m_timer1{50};
    platform::Timer m_timer2{100};
    std::function<void()> m_animationTick;
    StartUpSteps m_startUp;
    std::unique_ptr<BoardPort> m_board;

    Chip m_chip;
    platform::SpeedButton* m_pauseButton = nullptr;
    std::function<void()> m_fetchInstruction;
    bool m_listLoaded = false;
    std::string m_loadedCodeText;
    char m_runState = 'S';
    bool m_startUpDone = false;
    bool m_editPending = false;
    bool m_nonVisualLoop = false;
    std::filesystem::path m_programFolder;
    std::filesystem::path m_lastListFolder;
};

} // namespace kivosim
