/*
 * Builds the main window and joins the bench, the run control, the editor and the serial port to
 * the tool windows. The constructor gives those windows references into the bench and callbacks,
 * then starts the timer whose tick opens the port. A board change goes through redrawBoard, which
 * draws the parts and lets showBoardStates add the live states, send the changed pixels to the
 * screen and show or hide the windows tied to single parts. Handlers here that load, initialise or
 * open options first ask mayEdit, and mayClose refuses to let the window go during a run.
 */
#include "MainWindow.h"

#include "BreadboardView.h"
#include "ConverterBar.h"
#include "EepromWindow.h"
#include "ListWindow.h"
#include "OptionsDialog.h"
#include "TerminalWindow.h"
#include "WatchWindow.h"
#include "platform/core/Desktop.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"
#include "serial/core/PortSettingsFile.h"
#include "serial/core/PortUnavailable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <filesystem>

namespace kivobench {

// Members are built in the order of their declaration, so m_bench must stay declared before m_run
// and m_editor, which take from it. runHost() is called before the body below, while the window
// pointers are still unset; its callbacks may use them only later.
MainWindow::MainWindow()
    : m_run(m_bench, runHost()), m_editor(m_bench.circuit(), m_bench.options(), [this] { circuitStep(); })
{
    setObjectName("MainFm");
    platform::setFixedClientSize(this, 634, 452);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);
    platform::centreOnScreen(this);

    serial::TSerial& line = m_boardPort.serial();
    // A start value; LicTimerTimer later passes open the rate from the port settings.
    line.SetBaudrate(19200);
    line.SetDataBits(serial::d8bit);
    line.SetRxQueueSize(50);
    line.SetTxQueueSize(50);
    line.SetCheckParity(false);
    line.SetNotifyErrors(serial::neDialog);
    m_boardPort.onRxData = [this] { m_portMirror.Serial1RxData(); };
    m_bench.engine().setPortInterface(&m_portMirror);

    m_boardView = new BreadboardView(this, m_canvas, m_editor);
    connect(m_boardView, &BreadboardView::moved, this, &MainWindow::boardMoved);
    connect(m_boardView, &BreadboardView::pressed, this, &MainWindow::boardPressed);
    connect(m_boardView, &BreadboardView::released, this, &MainWindow::boardReleased);
    connect(m_boardView, &BreadboardView::doubleClicked, this, &MainWindow::FormDblClick);
    m_watch = new WatchWindow(this, m_bench.watches(), [this](int cell) { return m_bench.engine().cellValue(cell); });
    // The window gets functions rather than values, so it reads the current program counter and
    // permission whenever it needs them.
    m_list = new ListWindow(
        this, m_bench.program(), [this] { return m_bench.programCounter(); }, [this] { return mayEdit(); });
    m_eeprom = new EepromWindow(this, m_bench.eepromData(), [this] { return mayEdit(); });
    m_options = new OptionsDialog(this, m_bench.options());
    m_terminal = new TerminalWindow(this, m_bench.engine().board().models.async,
                                    [this](const std::string& text) { sendOnTerminal(text); });
    m_converterBar = new ConverterBar(this, m_bench.engine().board().converterBar);

    // The inner call runs first, and the right edge it returns is where the parts bar begins.
    addComponentBar(addCommandButtons());
    addCounters();
    addBoardPicture();

    showCaption();
    redrawBoard();
    // Opening the port waits for a tick, so the constructor has returned and the windows exist
    // before a message about the port can come up.
    m_licTimer.setOnTick([this] { LicTimerTimer(); });
    m_licTimer.setEnabled(true);
    m_lcdBlinkTimer.setOnTick([this] {
        LcdDisplay& lcd = m_bench.engine().board().lcd;
        if (lcd.blinkTimerEnabled()) {
            lcd.Timer1Timer();
            showBoardStates();
        }
    });
    m_lcdBlinkTimer.setEnabled(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::addBoardPicture()
{
    // The programmer board seen from above: the green board, its chip socket and the serial plug.
    QPixmap picture(64, 40);
    // A new pixmap's content is undefined until it is filled.
    picture.fill(QColor(0x00, 0x60, 0x00));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(0x20, 0x20, 0x20));
    painter.drawRect(20, 8, 24, 10);
    painter.setBrush(QColor(0xC0, 0xC0, 0xC0));
    painter.drawRect(0, 26, 14, 10);
    painter.setPen(Qt::white);
    painter.setFont(platform::fonts::formFont());
    platform::drawText(painter, QRect(16, 22, 46, 16), Qt::AlignCenter, "PIC");
    // Painting has to end before the label takes the pixmap.
    painter.end();
    m_boardPicture = new QLabel(this);
    m_boardPicture->setObjectName("ExPtImage");
    m_boardPicture->setPixmap(picture);
    // x 650 lies beyond the 634-pixel client width, so the label starts out of sight.
    m_boardPicture->setGeometry(650, 48, 64, 40);
}

void MainWindow::showCaption()
{
    const std::string caption = m_run.sleeping() ? Caption::sleeping() : m_bench.caption().withTag(m_run.tag());
    setWindowTitle(QString::fromStdString(caption));
}

void MainWindow::LicTimerTimer()
{
    // Switched off first, so the step runs once even if a message box below keeps events going.
    m_licTimer.setEnabled(false);
    const serial::PortSettings settings = serial::ReadPortSettings(serial::kPortSettingsErrorMessage);
    // Recorded before a file dialog can change the current folder.
    m_bench.setStartFolder(std::filesystem::current_path().string());
    m_soundAvailable = platform::desktop().waveOutputCount() != 0;
    try {
        // A port that cannot be opened is told once, below, with its name and what follows.
        m_boardPort.serial().SetNotifyErrors(serial::neNone);
        m_boardPort.open(settings.port, settings.baudrate);
        m_boardPort.serial().SetNotifyErrors(serial::neDialog);
    } catch (const std::exception&) {
        // The exception skipped the matching line in the try block, so the dialogs for later line
        // errors are turned on again here.
        m_boardPort.serial().SetNotifyErrors(serial::neDialog);
        platform::showMessage("There appears to be a problem accessing the COM Port", platform::MessageType::Error);
        return;
    }
    // Opening can also fail without an exception, leaving the port closed; this case names the
    // port and the reason.
    if (!m_boardPort.isOpen()) {
        platform::showMessage(serial::portUnavailableMessage(settings.port, m_boardPort.openError()),
                              platform::MessageType::Error);
    }
}

void MainWindow::RealLoad()
{
    if (!mayEdit()) {
        return;
    }
    const std::optional<std::string> path = platform::askOpenFileName(
        "Open List File", "List Files (*.lst)|*.lst|All Files (*.*)|*.*", m_bench.lastFileFolder(), "*.lst");
    if (path) {
        // The folder is remembered even when the load then fails.
        m_bench.setLastFileFolder(std::filesystem::path(*path).parent_path().string());
        if (m_bench.loadListFile(*path)) {
            showCaption();
            m_list->scrollTo(1);
        }
        // Runs after a failed load too, while the caption and the list position change only on
        // success.
        m_watch->watchesChanged();
    }
    backToStartFolder();
}

void MainWindow::WatchSBClick()
{
    if (!mayEdit()) {
        return;
    }
    // The button is found by its object name, which must stay WatchSB for the tooltip to be set.
    auto* button = findChild<QToolButton*>("WatchSB");
    m_watch->setVisible(!m_watch->isVisible());
    // Read after the toggle, so the tooltip names what the next click will do.
    button->setToolTip(m_watch->isVisible() ? "Hide Watch" : "Show Watch");
}

void MainWindow::EepShowSBClick()
{
    if (mayEdit()) {
        m_eeprom->show();
    }
}

void MainWindow::HelpSBClick()
{
    platform::HelpSystem::instance().showContents();
}

void MainWindow::SchemSBClick()
{
    if (!mayEdit()) {
        return;
    }
    const bool ok = m_bench.engine().initialiseCircuit();
    // The board is drawn whether or not the circuit was accepted; only the watch values wait for
    // success.
    redrawBoard();
    if (ok) {
        m_watch->refresh();
    }
}

void MainWindow::OptionsSBClick()
{
    if (mayEdit()) {
        m_options->exec();
    }
}

void MainWindow::redrawBoard()
{
    // The parts come first because the states are drawn over them.
    m_canvas.drawBoard(m_bench.engine().board().circuit);
    showBoardStates();
}

void MainWindow::showBoardStates()
{
    m_canvas.showStates(m_bench.engine().board());
    m_canvas.PowerLed(m_bench.engine().board().circuit, !m_run.idle());
    // Compares pixels with those last shown, so it has to follow the states and the power light;
    // anything drawn later would wait for the next call.
    m_boardView->showChanges();
    followSinglePartWindows();
}

void MainWindow::followSinglePartWindows()
{
    const Circuit& circuit = m_bench.circuit();
    bool terminal = false;
    int converter = -1;
    for (int slot = 0; slot < circuit.ComponentTotal(); ++slot) {
        const TComponentData& part = circuit.component(slot);
        terminal = terminal || part.Kind == PartKind::AsyncLink;
        // With several converters the bar belongs to the one in the lowest slot.
        if (part.Kind == PartKind::Converter && converter < 0) {
            converter = slot;
        }
    }
    // Placed only when it goes from hidden to visible, so later refreshes leave a terminal the
    // user has moved where it is.
    if (terminal && !m_terminal->isVisible()) {
        m_terminal->showBesideMainWindow();
    } else if (!terminal && m_terminal->isVisible()) {
        m_terminal->hide();
    }
    if (terminal) {
        m_terminal->refresh();
    }
    if (converter < 0) {
        // Without a converter the position is reset, whereas the hide during a move below keeps
        // it.
        m_converterBar->remove();
    } else if (m_editor.movingSlot() == converter) {
        m_converterBar->hide();
    } else {
        m_converterBar->showBeside(circuit.component(converter).Left, circuit.component(converter).Top);
    }
}

void MainWindow::sendOnTerminal(const std::string& text)
{
    if (!m_run.running()) {
        return;
    }
    if (!m_bench.engine().sendOnTerminal(text)) {
        // A send the engine turns down ends the whole run; the terminal is refreshed in either
        // case.
        m_run.StopAll();
    }
    m_terminal->refresh();
}

// The display wraps but the chip's own count does not change: 10,000,003 cycles are shown as 2.
void MainWindow::showCounters()
{
    // The count starts again at 0 once it has passed 10,000,000.
    const std::uint64_t cycles = m_bench.engine().chip().cycles() % 10000001;
    m_cycleCount->setText(QString::number(cycles));
    m_wReg->setText(QString::number(m_bench.engine().chip().w()));
}

bool MainWindow::mayClose()
{
    // A run loop lives inside the Start handler: closing stops it (a sleep wait too) and is refused this time,
    // so the window never goes while the loop still runs.
    if (!m_run.idle()) {
        platform::showMessage("Stop simulation before closing", platform::MessageType::Error);
        m_run.StopAll();
        return false;
    }
    // An unchanged schematic closes without a question.
    if (!m_editor.schematicChanged()) {
        return true;
    }
    // Cancel matches neither test below and so refuses the close; the save runs only after Yes.
    const platform::Answer answer =
        platform::showMessage("Schematic has changed. Do you wish to save changes?", platform::MessageType::Information,
                              platform::MessageButtons::YesNoCancel);
    // A save that was cancelled or failed keeps the program open, so the changes are not lost.
    return answer == platform::Answer::No || (answer == platform::Answer::Yes && SaveSBClick());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!mayClose()) {
        event->ignore();
        return;
    }
    // Reached only once closing is settled, since a refused close must leave the port mirroring
    // and the help in use.
    m_portMirror.programClosing();
    platform::HelpSystem::instance().quit();
    event->accept();
}

} // namespace kivobench
