/*
 * Turns clicks, keys and the start-up tick into disassembly runs and shows their results. The tick
 * loads the device list, openClick settles the input and output paths, merging a split pair first,
 * and startClick runs the disassembler on them with the selected device. The run is synchronous,
 * so progress reaches the screen through callbacks. m_fileReady lets Start act once per opened
 * file, and m_busy turns away Open, Start, Help and closing while a run is on.
 */
#include "DisasmWindow.h"

#include "HelpWindow.h"
#include "disasm/core/Disassembler.h"
#include "disasm/core/FieldReaders.h"
#include "disasm/core/ResultCodes.h"
#include "disasm/core/SplitHexMerge.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/PictureButton.h"
#include "platform/qt/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <algorithm>
#include <fstream>

namespace kivodisasm {
namespace {

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
    // Qt keeps override cursors on a stack, so each object must pop exactly the one it pushed.
    // That is why copying is ruled out, and the destructor does the pop even when an exception
    // leaves the scope.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

DisasmWindow::DisasmWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName("DisForm");
    setWindowTitle("KivoSim Disassembler");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    platform::setFixedClientSize(this, kWidth, kHeight);
    setMouseTracking(true);
    buildWidgets();
    platform::centreOnScreen(this);

    // The tick opens kDeviceFileName without adding a folder, so the program folder has to be
    // current by then.
    platform::makeProgramFolderCurrent();
    m_runModal = [](QWidget& window) {
        // A window that is not a QDialog is passed over without being shown.
        if (auto* dialog = qobject_cast<QDialog*>(&window)) {
            dialog->exec();
        }
    };
    m_licTimer.setOnTick([this] { licTimerTick(); });
    m_licTimer.setEnabled(true);
}

DisasmWindow::~DisasmWindow() = default;

void DisasmWindow::licTimerTick()
{
    // The load happens once: the timer is stopped first, so the early return below leaves it off
    // as well.
    m_licTimer.setEnabled(false);
    std::ifstream in(kDeviceFileName);
    if (!in) {
        return;
    }
    m_deviceFile = readDeviceFile(in);
    std::vector<std::string> names = m_deviceFile.names;
    // Sorted as the platform's sorted lists are: letter case aside.
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    {
        // Adding the first entry to an empty combo box selects it and signals a change, which
        // would run deviceChanged on a half-filled list and move the focus. selectDevice is called
        // once below instead.
        const QSignalBlocker quiet(m_devices);
        m_devices->clear();
        for (const std::string& name : names) {
            m_devices->addItem(QString::fromStdString(name));
        }
        if (!names.empty()) {
            m_devices->setCurrentIndex(0);
        }
    }
    selectDevice();
}

void DisasmWindow::deviceChanged()
{
    // Focus leaves the list after a choice, so the next key press does not change the device
    // again.
    m_inhx8m->setFocus();
    selectDevice();
}

void DisasmWindow::selectDevice()
{
    // Fills m_device from the section with the chosen name. A returned message is shown, and the
    // selection stands.
    if (const auto message = ExtractPICInfo(m_deviceFile.lines, m_devices->currentText().toStdString(), m_device)) {
        platform::showMessage(*message, platform::MessageType::Error, platform::MessageButtons::Ok);
    }
}

bool DisasmWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_devices || watched == m_devices->view()) && event->type() == QEvent::KeyPress) {
        // Typed characters are dropped; arrows, Enter, Escape and the keys that open the list still work.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // True swallows the key. Enter and Escape carry control characters as their text, which do
        // not count as printable, and arrows carry none, so these pass. A space is printable and
        // is dropped.
        return !text.isEmpty() && text.front().isPrint();
    }
    if (watched == m_buttonPanel && event->type() == QEvent::MouseMove) {
        allButtonsNormal();
    }
    return QWidget::eventFilter(watched, event);
}

// Called for moves over the bare window. Without the mouse tracking set in the constructor, moves
// would arrive only while a button is held down.
void DisasmWindow::mouseMoveEvent(QMouseEvent* event)
{
    allButtonsNormal();
    QWidget::mouseMoveEvent(event);
}

void DisasmWindow::buttonHovered(platform::PictureButton* button)
{
    for (platform::PictureButton* other : m_buttons) {
        other->setHighlighted(other == button);
    }
    button->setFocus();
    // The prompt is written on the first hover alone; later ones would wipe out a result.
    if (!m_greeted) {
        m_greeted = true;
        setStatus("Waiting for Filename", m_status->palette().color(QPalette::WindowText));
    }
}

void DisasmWindow::allButtonsNormal()
{
    for (platform::PictureButton* button : m_buttons) {
        button->setHighlighted(false);
    }
}

void DisasmWindow::setStatus(const QString& text, QColor colour)
{
    m_status->setText(text);
    setTextColour(m_status, colour);
}

void DisasmWindow::openClick()
{
    if (m_busy) {
        return;
    }
    const bool split = m_inhx8s->isChecked();
    const auto chosen =
        split ? platform::askOpenFileName("Open INHX8S File",
                                          "Hex Files (*.hxl)|*.hxl|Obj Files (*.obl)|*.obl|All Files (*.*)|*.*", {},
                                          "*.hxl")
              : platform::askOpenFileName("Open INHX8M File",
                                          "Hex Files (*.hex)|*.hex|Obj Files (*.obj)|*.obj|All Files (*.*)|*.*", {},
                                          "*.hex");
    if (!chosen) {
        return;
    }
    // Index 1 is Start; a failed merge below disables it again.
    m_buttons[1]->setEnabled(true);
    std::filesystem::path input = *chosen;
    if (split) {
        const MergeResult merge = ConvertSplitHexToHex(input);
        if (!merge.merged) {
            // A failed merge leaves nothing to start, not even the file opened before.
            m_fileReady = false;
            m_buttons[1]->setEnabled(false);
        }
        // A file that cannot be read or written gets a message box, while a pair that does not fit
        // together is reported in the status line.
        if (merge.ioError) {
            platform::showMessage(*merge.ioError, platform::MessageType::Error);
            return;
        }
        if (!merge.merged) {
            setStatus(QString(kMergeFailed) + " " + QString::fromStdString(merge.problem),
                      m_status->palette().color(QPalette::WindowText));
            return;
        }
        m_mergedFileName = merge.mergedFileName;
        input = m_mergedFileName;
    }
    // The stem comes from the merged file for a split pair, so both prog.hex and prog.hxl lead to
    // prog.dis in the input's folder.
    const std::string stem = ExtractFileName(input.string());
    m_input = input;
    m_output = input.parent_path() / (stem + ".dis");
    m_fileReady = true;
    m_fileLine->setText(QString::fromStdString("Disassemble Filename: .../" + stem + ".dis"));
    setStatus("Waiting for Start", Qt::black);
    m_lineData->hide();
    m_lineLab->hide();
    m_errorPanel->hide();
    m_buttons[0]->setHighlighted(false);
}

void DisasmWindow::startClick()
{
    if (!m_fileReady || m_busy) {
        return;
    }
    m_busy = true;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    setStatus("Checking file data.", m_status->palette().color(QPalette::WindowText));
    // The run keeps the event loop waiting, so the new text is painted at once.
    repaint();

    RunCallbacks callbacks;
    callbacks.building = [this](int wordCount) {
        setStatus("Building file.", m_status->palette().color(QPalette::WindowText));
        repaint();
        // The lower limit of 1 matters: a range of 0 to 0 would turn the bar into a busy
        // indicator.
        m_progress->setRange(0, std::max(wordCount, 1));
    };
    // QProgressBar ignores a value beyond its range, so a larger count is cut to the maximum.
    callbacks.progress = [this](int wordCount) { m_progress->setValue(std::min(wordCount, m_progress->maximum())); };

    // Stays empty if disassembleFile throws, in which case failure holds the text.
    std::optional<RunResult> run;
    std::string failure;
    {
        // The inner scope gives the normal cursor back before a message box opens.
        WaitCursor wait;
        try {
            run = disassembleFile(m_device, m_devices->currentText().toStdString(), m_input, m_output, callbacks);
        } catch (const std::exception& error) {
            failure = error.what();
        }
    }
    // Whatever happened, the window is idle again and a file must be opened anew.
    finishRun();
    if (!run) {
        platform::showMessage(failure, platform::MessageType::Error);
    } else if (run->ioError) {
        platform::showMessage(*run->ioError, platform::MessageType::Error);
    } else {
        ProcessErrorMessage(run->pass.code, run->pass.lineIndex, run->pass.lineData);
        // The warning uses the same panel as a record error, so it is shown after a successful run
        // only.
        if (run->pass.code == kOk && !run->pass.badChecksumLines.empty()) {
            showChecksumWarning(run->pass.badChecksumLines);
        }
    }
}

void DisasmWindow::showChecksumWarning(const std::vector<int>& lineIndexes)
{
    // Names the first line and counts the rest: indexes 1, 4 and 7 give "LineNumber  1 and 2
    // more". The list must not be empty, which startClick checks.
    QString text = QString(kBadChecksumWarning) + "  LineNumber  " + QString::number(lineIndexes.front());
    if (lineIndexes.size() > 1) {
        text += " and " + QString::number(lineIndexes.size() - 1) + " more";
    }
    m_lineData->setText(text);
    m_lineData->show();
    m_lineLab->hide();
    // The last flag is the checksum field, CC.
    SetLabelColor({false, false, false, false, false, true});
    m_errorPanel->show();
}

void DisasmWindow::finishRun()
{
    m_fileReady = false;
    m_buttons[1]->setEnabled(false);
    m_busy = false;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

// An empty file and a success change the status line and leave the panel hidden as openClick left
// it; other codes fill the panel with the record and its line.
void DisasmWindow::ProcessErrorMessage(int code, int lineIndex, const std::string& lineData)
{
    const QString status = QString::fromStdString(statusText(code, lineIndex));
    if (code == kEmptyFile) {
        setStatus(status, Qt::red);
        return;
    }
    if (code == kOk) {
        m_lineLab->setText(QString::number(lineIndex));
        // Only the text changes here; the colour remains the black that openClick set.
        m_status->setText(status);
        return;
    }
    m_lineData->setText(QString::fromStdString(lineData));
    m_lineLab->setText("LineNumber  " + QString::number(lineIndex));
    m_lineData->show();
    m_lineLab->show();
    setStatus(status, Qt::red);
    SetLabelColor(resultText(code).red);
    m_errorPanel->show();
}

// The flags follow the order of m_template: colon, byte count, address, type, data, checksum.
// Fields not at fault go back to black, so marks from an earlier run do not linger.
void DisasmWindow::SetLabelColor(const std::array<bool, 6>& red)
{
    for (std::size_t i = 0; i < m_template.size(); ++i) {
        setTextColour(m_template[i], red[i] ? Qt::red : Qt::black);
    }
}

void DisasmWindow::helpClick()
{
    if (m_busy || !m_help) {
        return;
    }
    m_runModal(*m_help);
}

void DisasmWindow::closeEvent(QCloseEvent* event)
{
    // The run still uses this window's device and widgets, so closing has to wait for it.
    if (m_busy) {
        event->ignore();
        return;
    }
    // Empties the whole stack of override cursors, which belongs to the application and not to
    // this window.
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    m_deviceFile = {};
    m_device.section.clear();
    event->accept();
}

} // namespace kivodisasm
