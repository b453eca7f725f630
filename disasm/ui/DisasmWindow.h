/*
 * Declares the main window and the state its handlers share. Device data flows from m_deviceFile
 * through selectDevice into m_device, and paths go from openClick to startClick through m_input
 * and m_output. The accessors and the public click methods let tests drive it without an event
 * loop.
 */
#pragma once

#include "disasm/core/DeviceFile.h"
#include "platform/core/Timer.h"

#include <QWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QProgressBar;
class QRadioButton;

namespace platform {
class PictureButton;
} // namespace platform

namespace kivodisasm {

class HelpWindow;

// The main window: device list, format choice, Open and Start, the result line and the error panel.
class DisasmWindow : public QWidget {
    Q_OBJECT
public:
    // The inside of the window, without its frame; the layout derives widths and positions from
    // both numbers.
    static constexpr int kWidth = 543;
    static constexpr int kHeight = 251;

    explicit DisasmWindow(QWidget* parent = nullptr);
    ~DisasmWindow() override;

    // The pointer is kept and not deleted here; until it is set, helpClick does nothing.
    void setHelpWindow(HelpWindow* help) { m_help = help; }
    // How the help window is shown modally; tests replace it so that nothing blocks.
    void setModalRunner(std::function<void(QWidget&)> runner) { m_runModal = std::move(runner); }

    platform::Timer& licTimer() { return m_licTimer; }
    const Device& device() const { return m_device; }
    bool disassemblyBusy() const { return m_busy; }
    bool fileReady() const { return m_fileReady; }

    void openClick();
    void startClick();
    void helpClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // Watches the device list, its open view and the button panel.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWidgets();
    static void setTextColour(QLabel* label, QColor colour);
    void licTimerTick();
    void deviceChanged();
    void selectDevice();
    void buttonHovered(platform::PictureButton* button);
    void allButtonsNormal();
    void setStatus(const QString& text, QColor colour);
    void ProcessErrorMessage(int code, int lineIndex, const std::string& lineData);
    void showChecksumWarning(const std::vector<int>& lineIndexes);
    void SetLabelColor(const std::array<bool, 6>& red);
    void finishRun();

    // Window state
    DeviceFile m_deviceFile;
    // The selected device's data, which the next run uses.
    Device m_device;
    bool m_busy = false;
    // True from a successful open until a run ends or a merge fails.
    bool m_fileReady = false;
    bool m_greeted = false;
    std::filesystem::path m_input;
    std::filesystem::path m_output;
    std::filesystem::path m_mergedFileName;

    platform::Timer m_licTimer{1000};
    HelpWindow* m_help = nullptr;
    std::function<void(QWidget&)> m_runModal;

    // Null until buildWidgets runs; Qt parents own the widgets.
    QLabel* m_status = nullptr;
    QLabel* m_fileLine = nullptr;
    QRadioButton* m_inhx8m = nullptr;
    QRadioButton* m_inhx8s = nullptr;
    QComboBox* m_devices = nullptr;
    QProgressBar* m_progress = nullptr;
    QFrame* m_errorPanel = nullptr;
    QLabel* m_lineLab = nullptr;
    QLabel* m_lineData = nullptr;
    // Same order as the flags given to SetLabelColor.
    std::array<QLabel*, 6> m_template{};
    QFrame* m_buttonPanel = nullptr;
    // Open, Start, Help, Close, addressed by index.
    std::array<platform::PictureButton*, 4> m_buttons{};
};

} // namespace kivodisasm
