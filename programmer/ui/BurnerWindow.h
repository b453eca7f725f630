#pragma once

#include "BurnerDialogs.h"
#include "ImageCanvas.h"

#include "programmer/core/ProgrammerScreen.h"
#include "serial/core/TSerial.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;

namespace kivoburner {

class SpecSheetView;

// The board link through the serial component: 8 data bits, no parity check, errors as events.
class SerialBoardPort final : public BoardPort {
public:
    explicit SerialBoardPort(std::shared_ptr<serial::LineDriver> lines = serial::systemLineDriver());
    void open(int port, int baudrate) override;
    bool isOpen() const override { return m_serial.PortOpen(); }
    void setBaudrate(int baudrate) override { m_serial.SetBaudrate(baudrate); }
    void send(const std::string& text) override { m_serial.SendString(text); }
    std::string receive() override;
    bool setSignal(int line, bool on) override { return m_serial.SetSignal(line, on); }
    int openError() const override { return m_serial.PortOpen() ? 0 : m_serial.ErrorCode(); }
    serial::TSerial& serial() { return m_serial; }

private:
    serial::TSerial m_serial;
};

// The dialogs of the programmer page; tests replace how a dialog runs so that nothing blocks.
class QtScreenDialogs final : public ScreenDialogs {
public:
    QtScreenDialogs(ChipDialog& chip, SaveRangeDialog& save, CalDialog& cal) : m_chip(chip), m_save(save), m_cal(cal) {}
    std::optional<int> chooseChip(DeviceTable& table, bool& eepromChoice,
                                  const std::filesystem::path& tableFile) override;
    std::optional<std::pair<int, int>> saveRange(int from, int to, const ChipRecord* device) override;
    std::optional<std::string> oscalValue(const std::string& prefix, const std::string& value) override;
    std::function<int(QDialog&)> exec = [](QDialog& dialog) { return dialog.exec(); };

private:
    ChipDialog& m_chip;
    SaveRangeDialog& m_save;
    CalDialog& m_cal;
};

// The whole window is one picture ("Bg") that the programmer screen draws; presses, releases and keys go to it.
class BurnerWindow : public QWidget {
    Q_OBJECT
public:
    // lines: the port's control lines (the boot chip's clock and data); a test gives the in-process boot socket.
    explicit BurnerWindow(std::shared_ptr<serial::LineDriver> lines = serial::systemLineDriver());
    ~BurnerWindow() override;

    ProgrammerScreen& screen() { return *m_screen; }
    const QImage& picture() const { return m_canvas.image(); }
    QtScreenDialogs& dialogs() { return m_dialogs; }
    ChipDialog& chipDialog() { return *m_chipDialog; }
    SpecSheetView& specSheet() { return *m_spec; }
    SaveRangeDialog& saveRangeDialog() { return *m_saveDialog; }
    CalDialog& calDialog() { return *m_calDialog; }
    SerialBoardPort& boardPort() { return m_port; }
    // The 500 ms pause when the application becomes active: input waits for it to end.
    bool pausing() const { return m_activationPause.isActive(); }
    void refresh();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ImageCanvas m_canvas;
    IconDialog* m_iconDialog;
    ChipDialog* m_chipDialog;
    CalDialog* m_calDialog;
    SaveRangeDialog* m_saveDialog;
    QtScreenDialogs m_dialogs;
    SerialBoardPort m_port;
    std::unique_ptr<ProgrammerScreen> m_screen;
    QWidget* m_bg;
    SpecSheetView* m_spec;
    QLabel* m_portLabel;
    QLabel* m_linkWarning;
    QLabel* m_bootChip;
    QTimer m_activationPause;
};

} // namespace kivoburner
