#include "DisasmWindow.h"

#include "HelpWindow.h"
#include "PictureButton.h"
#include "disasm/core/Disassembler.h"
#include "disasm/core/FieldReaders.h"
#include "disasm/core/ResultCodes.h"
#include "disasm/core/SplitHexMerge.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QProgressBar>
#include <QRadioButton>
#include <algorithm>
#include <fstream>

namespace kivodisasm {
namespace {

constexpr int kWidth = 543;
constexpr int kHeight = 251;

QLabel* label(QWidget* parent, const QString& name, QRect geometry, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

void setTextColour(QLabel* l, QColor colour)
{
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
}

// Shows the wait cursor for as long as it lives.
class WaitCursor {
public:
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

    platform::makeProgramFolderCurrent();
    m_runModal = [](QWidget& window) {
        if (auto* dialog = qobject_cast<QDialog*>(&window)) {
            dialog->exec();
        }
    };
    m_licTimer.setOnTick([this] { licTimerTick(); });
    m_licTimer.setEnabled(true);
}

DisasmWindow::~DisasmWindow() = default;

void DisasmWindow::buildWidgets()
{
    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setGeometry(8, 8, kWidth - 16, 150);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);

    m_status = label(panel, "StatusLabel", QRect(8, 6, kWidth - 32, 18));
    m_fileLine = label(panel, "FileLabel", QRect(8, 26, kWidth - 32, 18));

    auto* format = new QGroupBox("Format", panel);
    format->setObjectName("FormatGroup");
    format->setGeometry(8, 50, 150, 62);
    m_inhx8m = new QRadioButton("INHX8M", format);
    m_inhx8m->setObjectName("INHX8MButton");
    m_inhx8m->setGeometry(10, 18, 120, 18);
    m_inhx8m->setChecked(true);
    m_inhx8s = new QRadioButton("INHX8S", format);
    m_inhx8s->setObjectName("INHX8SButton");
    m_inhx8s->setGeometry(10, 38, 120, 18);

    label(panel, "DeviceLabel", QRect(176, 52, 150, 16), "Device");
    m_devices = new QComboBox(panel);
    m_devices->setObjectName("ComboBox1");
    m_devices->setGeometry(176, 70, 150, 24);
    m_devices->setEditable(false);
    m_devices->setStyleSheet("QComboBox { background: black; color: yellow; }"
                             "QComboBox QAbstractItemView { background: black; color: yellow; }");
    m_devices->installEventFilter(this);
    m_devices->view()->installEventFilter(this);
    connect(m_devices, &QComboBox::currentIndexChanged, this, [this] { deviceChanged(); });

    m_progress = new QProgressBar(panel);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setGeometry(8, 120, kWidth - 32, 18);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    m_errorPanel = new QFrame(this);
    m_errorPanel->setObjectName("ErrPan");
    m_errorPanel->setGeometry(8, 160, kWidth - 16, 42);
    m_errorPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_errorPanel->setAutoFillBackground(true);
    m_errorPanel->hide();
    m_lineLab = label(m_errorPanel, "LineLab", QRect(4, 3, 130, 16));
    setTextColour(m_lineLab, Qt::red);
    const struct {
        const char* name;
        const char* text;
        int width;
    } fields[6] = {{"ColonLab", ":", 8},
                   {"BBLab", "BB", 20},
                   {"AAAALab", "AAAA", 38},
                   {"TTLab", "TT", 20},
                   {"DataLab", "HHHHHH. . . . . . . . . . . . . . . HHHHHH", 250},
                   {"CCLab", "CC", 20}};
    int x = 140;
    for (int i = 0; i < 6; ++i) {
        m_template[i] = label(m_errorPanel, fields[i].name, QRect(x, 3, fields[i].width, 16), fields[i].text);
        x += fields[i].width + 2;
    }
    m_lineData = label(m_errorPanel, "LineData", QRect(4, 21, kWidth - 28, 16));
    QFont fixed("Monospace");
    fixed.setStyleHint(QFont::TypeWriter);
    m_lineData->setFont(fixed);

    m_buttonPanel = new QFrame(this);
    m_buttonPanel->setObjectName("ButtonPanel");
    m_buttonPanel->setGeometry(0, kHeight - 46, kWidth, 46);
    m_buttonPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_buttonPanel->setMouseTracking(true);
    m_buttonPanel->installEventFilter(this);
    const struct {
        const char* name;
        const char* caption;
        PictureButton::Art art;
    } buttons[4] = {{"OpenButton", "Open", PictureButton::Art::Open},
                    {"StartButton", "Start", PictureButton::Art::Start},
                    {"HelpButton", "Help", PictureButton::Art::Help},
                    {"CloseButton", "Close", PictureButton::Art::Close}};
    for (int i = 0; i < 4; ++i) {
        auto* button = new PictureButton(m_buttonPanel, buttons[i].name, buttons[i].caption, buttons[i].art,
                                         QRect(8 + i * 88, 5, 82, 36));
        connect(button, &PictureButton::hovered, this, [this, button] { buttonHovered(button); });
        m_buttons[i] = button;
    }
    m_buttons[1]->setEnabled(false);
    connect(m_buttons[0], &QAbstractButton::clicked, this, [this] { openClick(); });
    connect(m_buttons[1], &QAbstractButton::clicked, this, [this] { startClick(); });
    connect(m_buttons[2], &QAbstractButton::clicked, this, [this] { helpClick(); });
    connect(m_buttons[3], &QAbstractButton::clicked, this, [this] { close(); });

    auto* logo = label(m_buttonPanel, "LogoStrip", QRect(370, 6, kWidth - 378, 34));
    QPixmap strip(logo->size());
    strip.fill(QColor(20, 30, 60));
    QPainter p(&strip);
    p.setPen(QColor(255, 220, 0));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(strip.rect(), Qt::AlignCenter, "KivoDisasm  PIC");
    p.end();
    logo->setPixmap(strip);
}

void DisasmWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(30, 60, 110));
    sky.setColorAt(1, QColor(10, 20, 40));
    p.fillRect(rect(), sky);
    p.setPen(QColor(255, 255, 255, 30));
    for (int x = -kHeight; x < kWidth; x += 16) {
        p.drawLine(x, kHeight, x + kHeight, 0);
    }
}

void DisasmWindow::licTimerTick()
{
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
    m_inhx8m->setFocus();
    selectDevice();
}

void DisasmWindow::selectDevice()
{
    if (const auto message = ExtractPICInfo(m_deviceFile.lines, m_devices->currentText().toStdString(), m_device)) {
        platform::showMessage(*message, platform::MessageType::Error, platform::MessageButtons::Ok);
    }
}

bool DisasmWindow::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_devices || watched == m_devices->view()) && event->type() == QEvent::KeyPress) {
        // Typing is ignored; a device is chosen with the mouse or the arrow keys.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
        return !(arrow || key == Qt::Key_Tab || key == Qt::Key_Backtab);
    }
    if (watched == m_buttonPanel && event->type() == QEvent::MouseMove) {
        allButtonsNormal();
    }
    return QWidget::eventFilter(watched, event);
}

void DisasmWindow::mouseMoveEvent(QMouseEvent* event)
{
    allButtonsNormal();
    QWidget::mouseMoveEvent(event);
}

void DisasmWindow::buttonHovered(PictureButton* button)
{
    for (PictureButton* other : m_buttons) {
        other->setHighlighted(other == button);
    }
    button->setFocus();
    if (!m_greeted) {
        m_greeted = true;
        setStatus("Waiting for Filename", m_status->palette().color(QPalette::WindowText));
    }
}

void DisasmWindow::allButtonsNormal()
{
    for (PictureButton* button : m_buttons) {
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
    m_buttons[1]->setEnabled(true);
    std::filesystem::path input = *chosen;
    if (split) {
        const MergeResult merge = ConvertSplitHexToHex(input);
        if (merge.ioError) {
            platform::showMessage(*merge.ioError, platform::MessageType::Error);
            return;
        }
        if (!merge.merged) {
            setStatus(kMergeFailed, m_status->palette().color(QPalette::WindowText));
            return;
        }
        m_mergedFileName = merge.mergedFileName;
        input = m_mergedFileName;
    }
    const std::string stem = ExtractFileName(input.string());
    m_input = input;
    m_output = input.parent_path() / (stem + ".dis");
    m_fileReady = true;
    m_fileLine->setText(QString::fromStdString("Disassemble Filename: ...\\" + stem + ".dis"));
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
    repaint();

    RunCallbacks callbacks;
    callbacks.building = [this](int wordCount) {
        setStatus("Building file.", m_status->palette().color(QPalette::WindowText));
        repaint();
        m_progress->setRange(0, std::max(wordCount, 1));
    };
    callbacks.progress = [this](int wordCount) { m_progress->setValue(std::min(wordCount, m_progress->maximum())); };

    std::optional<RunResult> run;
    std::string failure;
    {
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
    }
}

void DisasmWindow::finishRun()
{
    m_fileReady = false;
    m_buttons[1]->setEnabled(false);
    m_busy = false;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

void DisasmWindow::ProcessErrorMessage(int code, int lineIndex, const std::string& lineData)
{
    const QString status = QString::fromStdString(statusText(code, lineIndex));
    if (code == kOk) {
        m_lineLab->setText(QString::number(lineIndex));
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
    if (m_busy) {
        event->ignore();
        return;
    }
    while (QApplication::overrideCursor()) {
        QApplication::restoreOverrideCursor();
    }
    m_deviceFile = {};
    m_device.section.clear();
    event->accept();
}

} // namespace kivodisasm
