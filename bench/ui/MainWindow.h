#pragma once

#include "bench/core/Bench.h"
#include "bench/core/BoardCanvas.h"
#include "bench/core/BoardEditor.h"
#include "bench/core/PortMirror.h"
#include "bench/core/RunControl.h"
#include "lib/boardlink/SerialBoardPort.h"
#include "platform/core/Timer.h"

#include <QWidget>

class QLabel;

namespace kivobench {

class BreadboardView;
class ConverterBar;
class EepromWindow;
class ListWindow;
class OptionsDialog;
class TerminalWindow;
class WatchWindow;

// KivoBench's main window: the breadboard's frame, its tool bar and the start-up step that opens the port.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    Bench& bench() { return m_bench; }
    RunControl& runControl() { return m_run; }
    serial::TSerial& serialPort() { return m_boardPort.serial(); }
    platform::Timer& LicTimer() { return m_licTimer; }
    platform::Timer& lcdBlinkTimer() { return m_lcdBlinkTimer; }
    bool soundAvailable() const { return m_soundAvailable; }

    WatchWindow* watchWindow() const { return m_watch; }
    ListWindow* listWindow() const { return m_list; }
    EepromWindow* eepromWindow() const { return m_eeprom; }
    OptionsDialog* optionsDialog() const { return m_options; }
    TerminalWindow* terminalWindow() const { return m_terminal; }
    ConverterBar* converterBar() const { return m_converterBar; }
    const BoardCanvas& canvas() const { return m_canvas; }
    BoardEditor& editor() { return m_editor; }

    // The one-shot start-up: port settings, start folder, sound check, the serial port opened.
    void LicTimerTimer();
    // "Load List File": the open dialog, then the load.
    void RealLoad();
    void WatchSBClick();
    void EepShowSBClick();
    void HelpSBClick();
    // "Options": the dialog, modal, while the run is idle.
    void OptionsSBClick();
    // "Clear Screen": every part and wire off the board, after the question.
    void ClrSBClick();
    // A double click on the board: the Options page of the part under the mouse.
    void FormDblClick();
    // "Code List Window".
    void CWindSBClick();
    // "Port Interface": with the port open, the board emptied (after the question) and the part placed.
    void ExPrtClick();
    PortMirror& portMirror() { return m_portMirror; }
    // The programmer board's picture, shown while the board answers the Port Interface.
    QLabel* boardPicture() const { return m_boardPicture; }
    // "Initialise Circuit": the netlist built and checked, the board solved once and drawn.
    void SchemSBClick();
    // The whole board drawn again (after parts or wires changed).
    void redrawBoard();
    // "Save Schematic File": true when the file was written.
    bool SaveSBClick();
    // "Load Schematic File": the open dialog, then (with parts on the board) the question, then the load.
    void LdComSBClick();

    // The run is idle and the editor not busy: windows may change the program and the board.
    bool mayEdit() const { return m_run.idle() && !m_editor.busy(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The file, window and run buttons in two rows at the strip's left, each as wide as its caption needs;
    // returns the right edge of the wider row.
    int addCommandButtons();
    void showCaption();
    RunControl::Host runHost();
    void refreshWindows();
    void showBoardStates();
    // The terminal window and the converter's voltage bar are there while their parts are on the board.
    void followSinglePartWindows();
    void sendOnTerminal(const std::string& text);
    void showCounters();
    void backToStartFolder();
    // The parts bar from `left` to the counters.
    void addComponentBar(int left);
    void addCounters();
    void addBoardPicture();
    void boardMoved(QPoint at);
    void boardPressed(QPoint at);
    void boardReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void circuitStep();
    // The port mirroring follows the Port Interface part: entered when it came on the board, left when it went.
    void followPortInterface(bool byLoader = false);
    PortMirrorHooks portMirrorHooks();
    bool mayClose();
    void loadSchematic(const std::string& path);
    static void pumpEvents(std::int64_t waitMicroseconds);

    Bench m_bench;
    RunControl m_run;
    boardlink::SerialBoardPort m_boardPort;
    PortMirror m_portMirror{m_boardPort, portMirrorHooks()};
    QLabel* m_boardPicture = nullptr;
    platform::Timer m_licTimer{100};
    // The display module's blink: it ticks always and acts only while the module's blink runs.
    platform::Timer m_lcdBlinkTimer{500};
    bool m_soundAvailable = false;
    BoardCanvas m_canvas;
    BoardEditor m_editor;
    QWidget* m_componentBar = nullptr;
    BreadboardView* m_boardView;
    QLabel* m_cycleCount;
    QLabel* m_wReg;
    WatchWindow* m_watch;
    ListWindow* m_list;
    EepromWindow* m_eeprom;
    OptionsDialog* m_options;
    TerminalWindow* m_terminal;
    ConverterBar* m_converterBar;
};

} // namespace kivobench
