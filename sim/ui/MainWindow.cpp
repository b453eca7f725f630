#include "MainWindow.h"

#include "EepromWindow.h"
#include "EnterDataDialog.h"
#include "ImageHolderWindow.h"
#include "PictureBox.h"
#include "RamWindow.h"
#include "SideWindow.h"
#include "StackWindow.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/Widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRadioButton>
#include <QScrollBar>

namespace kivosim {
namespace {

const QColor kSilver(192, 192, 192);

void run(const std::function<void()>& step)
{
    if (step) {
        step();
    }
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      m_board(std::make_unique<BoardPort>())
{
    setObjectName("Tmapform");
    setWindowTitle("KivoSim Simulator");
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    setFont(f);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setAutoFillBackground(true);
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, kSilver);
    client->setPalette(palette);
    setCentralWidget(client);
    client->installEventFilter(this);

    m_paintBox = new PictureBox(client, "PaintBox1", QRect(4, 0, 537, 441));
    m_panels = std::make_unique<RegisterPanels>(client);
    auto* aluIns = new QLabel(client);
    aluIns->setObjectName("AluIns");
    aluIns->setGeometry(118, 368, 54, 12);
    aluIns->setAlignment(Qt::AlignCenter);
    QFont small = aluIns->font();
    small.setPixelSize(8);
    aluIns->setFont(small);
    aluIns->setStyleSheet("color: yellow;");
    buildRunColumn(client);

    m_menu = buildMainMenu(menuBar());
    connectMenu();
    connectPanels();

    client->setFixedSize(kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    platform::centreOnScreen(this);

    SetStartUpVariables();
    platform::makeProgramFolderCurrent();

    m_timer1.setOnTick([this] { Timer1Timer(); });
    m_timer1.setEnabled(true);
}

MainWindow::~MainWindow() = default;

void MainWindow::buildRunColumn(QWidget* client)
{
    auto* scale = new platform::Panel(client, "ScalePan", QRect(549, 14, 84, 21), "10000000");
    auto* pre = new platform::Panel(client, "PrePan", QRect(549, 35, 84, 21), "00000000");
    for (platform::Panel* panel : {scale, pre}) {
        panel->setColours(Qt::white, Qt::black);
        panel->setFontPixelSize(11, true);
    }
    new platform::SpeedButton(client, "RunSB", QRect(549, 70, 84, 25), "Run");
    m_pauseButton = new platform::SpeedButton(client, "PauseSB", QRect(549, 98, 84, 25), "Pause");
    m_pauseButton->setCheckable(true);
    new platform::SpeedButton(client, "StopSB", QRect(549, 126, 84, 25), "Stop");
    new platform::SpeedButton(client, "SpeedButton1", QRect(549, 154, 84, 25), "Step");
    auto* speed = new QScrollBar(Qt::Horizontal, client);
    speed->setObjectName("ScrollBar1");
    speed->setGeometry(549, 188, 84, 16);
    speed->setRange(2, 20);
    speed->setValue(6);
    auto* mismatch = new QLabel("MISMATCH", client);
    mismatch->setObjectName("MismatchLabel");
    mismatch->setGeometry(549, 212, 84, 16);
    mismatch->setStyleSheet("color: red;");
    mismatch->hide();
}

void MainWindow::connectMenu()
{
    connect(m_menu.Exit1, &QAction::triggered, this, &QWidget::close);
    connect(m_menu.Open1, &QAction::triggered, this, &MainWindow::Open1Click);
}

void MainWindow::attach(const SimWindows& windows)
{
    m_windows = windows;
    bindSideWindow(m_menu.RAM1, windows.ram);
    bindSideWindow(m_menu.EEPROM1, windows.eeprom);
    bindSideWindow(m_menu.Stack1, windows.stack);
}

// The entry is checked while its window shows; closing the window by its close box unchecks it.
void MainWindow::bindSideWindow(QAction* entry, SideWindow* window)
{
    if (!window) {
        return;
    }
    connect(entry, &QAction::triggered, window, [window](bool show) {
        if (show) {
            window->show();
            window->raise();
        } else {
            window->close();
        }
    });
    connect(window, &SideWindow::closed, entry, [entry] { entry->setChecked(false); });
}

void MainWindow::connectPanels()
{
    for (const PanelSpec& spec : registerPanelSpecs()) {
        platform::Panel* panel = (*m_panels)[spec.name];
        switch (spec.edit) {
        case PanelEdit::None:
            break;
        case PanelEdit::Register:
            connect(panel, &platform::Panel::doubleClicked, this, [this, row = spec.row] { RegisterPanDblClick(row); });
            break;
        case PanelEdit::W:
            connect(panel, &platform::Panel::doubleClicked, this, [this] { WRegPanDblClick(); });
            break;
        case PanelEdit::Stack:
            connect(panel, &platform::Panel::doubleClicked, m_menu.Stack1, &QAction::trigger);
            break;
        }
    }
}

void MainWindow::SetStartUpVariables()
{
    m_chip.SetStartUpVariables();
    m_runState = 'S';
    m_nonVisualLoop = false;
    m_editPending = false;
}

void MainWindow::Timer1Timer()
{
    if (m_startUpDone) {
        run(m_animationTick);
        return;
    }
    finishStartUp();
}

void MainWindow::finishStartUp()
{
    m_timer1.setEnabled(false);
    run(m_startUp.readPortSettings);
    run(m_startUp.probeSound);
    run(m_startUp.setNewImages);
    if (m_windows.ram) {
        m_windows.ram->ClearRadix();
        m_windows.ram->ResetRAMNames();
        m_windows.ram->InitialiseAll();
    }
    run(m_startUp.setPrescale);
    if (m_startUp.drawBackground) {
        m_startUp.drawBackground();
    } else if (m_windows.images) {
        m_paintBox->picture() = m_windows.images->background().copy();
        m_paintBox->update();
    }
    run(m_startUp.clearLines);
    std::error_code error;
    m_programFolder = std::filesystem::current_path(error);
    m_lastListFolder = m_programFolder;
    m_board->open();
    m_menu.Project1->menuAction()->setEnabled(m_board->isOpen());
    m_menu.Tutorial->setEnabled(true);
    m_startUpDone = true;
}

void MainWindow::RegisterPanDblClick(int row)
{
    m_windows.ram->setSelectedRow(row);
    m_windows.ram->AlterPanData();
}

void MainWindow::WRegPanDblClick()
{
    EnterDataDialog& input = *m_windows.input;
    input.Edit1()->setText((*m_panels)["WRegPan"]->text());
    input.setWindowTitle("W Reg Data");
    input.DatRB()->setChecked(true);
    m_windows.ram->setSelectedRow(RamWindow::kWRow);
    input.SetDataMode();
    m_windows.ram->AlterPanData();
}

bool MainWindow::FormCloseQuery()
{
    if (m_runState != 'S') {
        platform::showMessage("Please stop animation before closing", platform::MessageType::Error);
        return false;
    }
    if (m_menu.RealWorld2->isChecked() || m_menu.Analog2->isChecked()) {
        // Leave the board mode; no reply is awaited.
        m_board->clearReplies();
        m_board->sendChar('Q');
    }
    return true;
}

void MainWindow::FormClose()
{
    platform::HelpSystem::instance().quit();
    m_nonVisualLoop = false;
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(false);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        FormPaint(centralWidget());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FormPaint(QWidget* canvas)
{
    QPainter p(canvas);
    p.fillRect(canvas->rect(), kSilver);
    // These join the two prescaler panels to the picture.
    p.setPen(Qt::black);
    p.drawLine(541, 24, 549, 24);
    p.drawLine(541, 45, 549, 45);
    p.setPen(Qt::gray);
    p.drawLine(541, 26, 549, 26);
    p.drawLine(541, 47, 549, 47);
}

} // namespace kivosim
