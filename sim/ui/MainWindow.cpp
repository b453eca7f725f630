#include "MainWindow.h"

#include "AnimationLink.h"
#include "AnimationView.h"
#include "AnimationWidgets.h"
#include "EepromWindow.h"
#include "EnterDataDialog.h"
#include "EnterDataPageView.h"
#include "ImageHolderWindow.h"
#include "ModulePortAView.h"
#include "ModulePortBView.h"
#include "ModuleViews.h"
#include "RamWindow.h"
#include "SideWindowPlace.h"
#include "StackWindow.h"
#include "TutorialMode.h"
#include "platform/core/Desktop.h"
#include "platform/core/Help.h"
#include "platform/core/Messages.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/SideWindow.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>

namespace kivosim {
namespace {

const QColor kSilver(192, 192, 192);

} // namespace

// Red while an unlock sequence is under way, fuchsia while the write runs.
QString eepromGaugeStyle(bool writing)
{
    return QString(
               "QProgressBar { background: white; border: 1px solid gray; } QProgressBar::chunk { background: %1; }")
        .arg(writing ? "fuchsia" : "red");
}

namespace {

void run(const std::function<void()>& step)
{
    if (step) {
        step();
    }
}

QLabel* label(QWidget* parent, const char* name, QRect geometry, const QString& text = {})
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

// The watchdog's dog, DogA sitting and DogB barking.
QPixmap dogPicture(bool barking)
{
    QPixmap dog(46, 36);
    dog.fill(QColor(24, 40, 72));
    QPainter p(&dog);
    p.setPen(Qt::black);
    p.setBrush(QColor(170, 110, 50));
    p.drawEllipse(4, 18, 26, 14); // body
    p.drawEllipse(22, 8, 14, 12); // head
    p.drawEllipse(21, 6, 5, 9);   // ear
    p.drawRect(8, 28, 3, 7);      // legs
    p.drawRect(24, 28, 3, 7);
    p.drawLine(4, 22, 0, 14); // tail
    if (barking) {
        p.setPen(Qt::yellow);
        // A step small enough for the bark to fit the corner above the dog's head.
        p.setFont(platform::fonts::msSansSerif(7, true));
        platform::drawText(p, QRect(24, 0, 22, 10), Qt::AlignCenter, "WOOF");
        p.drawLine(37, 14, 44, 12);
        p.drawLine(37, 16, 44, 18);
    }
    return dog;
}

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowCloseButtonHint),
      m_board(std::make_unique<BoardPort>())
{
    createBoardSession();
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

    m_paintBox = new platform::PictureBox(client, "PaintBox1", QRect(4, 0, 537, 441));
    m_view = new AnimationView(m_paintBox, m_run.player());
    m_view->move(0, 0);
    m_panels = std::make_unique<RegisterPanels>(client);
    auto* aluIns = label(client, "AluIns", QRect(118, 368, 54, 12));
    aluIns->setAlignment(Qt::AlignCenter);
    QFont small = aluIns->font();
    small.setPixelSize(8);
    aluIns->setFont(small);
    aluIns->setStyleSheet("color: yellow;");
    // The run column first: the overlays add only the run controls the window has not laid out itself.
    buildRunColumn(client);
    buildOverlays(client);

    m_menu = buildMainMenu(menuBar());
    connectMenu();
    connectPanels();
    connectRun();
    buildBoardSession(client);
    m_tutorialMode = std::make_unique<TutorialMode>(*this);
    connect(m_menu.Tutorial, &QAction::triggered, this, [this] { m_tutorialMode->TutorialClick(); });
    m_runChip.setRunEndTest(
        [this](int nextAddress, bool pcSet) { return m_tutorialMode->instructionDone(nextAddress, pcSet); });

    client->setFixedSize(kClientWidth, kClientHeight);
    setFixedSize(kClientWidth, kClientHeight + menuBar()->sizeHint().height());
    platform::centreOnScreen(this);

    defaultStartUpSteps();
    platform::makeProgramFolderCurrent();

    timer1().setInterval(StepPlayer::kAnimationIntervalMs);
    timer1().setOnTick([this] { Timer1Timer(); });
    timer1().setEnabled(true);
}

MainWindow::~MainWindow()
{
    // The run's hooks reach into this window: nothing may tick them while it is taken apart.
    m_run.setHooks({});
    m_runChip.setRunEndTest({});
    m_run.stopAll();
    // The children that hold on to the modules and the run go before the members they refer to.
    delete m_moduleViews;
    delete m_link;
    delete m_view;
}

void MainWindow::buildRunColumn(QWidget* client)
{
    m_scalePan = new platform::Panel(client, "ScalePan", QRect(549, 14, 84, 21), "10000000");
    m_prePan = new platform::Panel(client, "PrePan", QRect(549, 35, 84, 21), "00000000");
    for (platform::Panel* panel : {m_scalePan, m_prePan}) {
        panel->setColours(Qt::white, Qt::black);
        panel->setFontPixelSize(11, true);
    }
    m_prescaleLabel = label(client, "Label1", QRect(549, 0, 84, 14), "WDT-128");
    m_prescaleLabel->setFont(platform::fonts::msSansSerif(11, true)); // a step down: the form's 13 px needs 16
    auto* run = new platform::SpeedButton(client, "RunSB", QRect(549, 58, 40, 22), "Run");
    m_pauseButton = new platform::SpeedButton(client, "PauseSB", QRect(593, 58, 40, 22), "Pause");
    m_pauseButton->setCheckable(true);
    auto* stop = new platform::SpeedButton(client, "StopSB", QRect(549, 82, 40, 22), "Stop");
    auto* step = new platform::SpeedButton(client, "SpeedButton1", QRect(593, 82, 40, 22), "Step");
    // A smaller face, so that "Pause" fits its 40-pixel button.
    const QFont runFont = platform::fonts::msSansSerif(11);
    for (QWidget* button : std::initializer_list<QWidget*>{run, m_pauseButton, stop, step}) {
        button->setFont(runFont);
    }
    new platform::SpeedButton(client, "rstbut", QRect(549, 106, 84, 20), "Reset");
    auto* speed = new QScrollBar(Qt::Horizontal, client);
    speed->setObjectName("ScrollBar1");
    speed->setGeometry(549, 128, 84, 14);
    speed->setRange(2, 20);
    speed->setValue(6);
    speed->setToolTip("Animation speed");
    m_mismatch = label(client, "MismatchLabel", QRect(549, 143, 84, 12), "MISMATCH");
    m_mismatch->setStyleSheet("color: red;");
    m_mismatch->setFont(platform::fonts::msSansSerif(9, true)); // the 12-pixel row between the speed bar and PORTA
    m_mismatch->hide();

    // The watchdog count and the EEPROM write's progress, in the free corner of the picture.
    const auto gauge = [client](const char* name, const char* caption, int y, int maximum, const char* tip) {
        auto* text = label(client, (std::string(name) + "Label").c_str(), QRect(10, y - 2, 40, 12), caption);
        text->setStyleSheet("color: white;");
        QFont small = text->font();
        small.setPixelSize(8);
        text->setFont(small);
        auto* bar = new QProgressBar(client);
        bar->setObjectName(name);
        bar->setToolTip(tip);
        bar->setGeometry(50, y, 88, 8);
        bar->setRange(0, maximum);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    };
    m_wdtGauge = gauge("WdtGage", "WDT", 10, 1000, "Watchdog timer count");
    m_eepGauge = gauge("Eepgage", "EEPROM", 24, 100, "EEPROM write unlock, then the write time");
    m_eepGauge->setProperty("writing", false);
    m_eepGauge->setStyleSheet(eepromGaugeStyle(false));
}

// The pictures and panels that appear over the chip picture during a run.
void MainWindow::buildOverlays(QWidget* client)
{
    // The start-up gauges, the power mark, the oscillator strip, the sleep cap, the indirect marker and the
    // calculator come with the animation; the gauges and marks go to the foot of the run column.
    addAnimationWidgets(client);
    const struct {
        const char* name;
        QRect at;
        const char* tip;
    } places[] = {
        {"PWRTgage", {549, 397, 84, 7}, "Power-up timer"},
        {"OSTgage", {549, 405, 84, 7}, "Oscillator start-up timer"},
        {"OstPanel", {549, 414, 40, 18}, "Oscillator start-up count"},
        {"CycPan", {593, 414, 40, 12}, "Oscillator running"},
        {"vccPan", {593, 427, 40, 13}, "Power on"},
    };
    for (const auto& place : places) {
        if (auto* widget = client->findChild<QWidget*>(place.name)) {
            widget->setGeometry(place.at);
            widget->setToolTip(place.tip);
        }
    }
    // The power mark is small at the foot of the column: its "VCC" a size that fits it.
    if (auto* power = client->findChild<platform::Panel*>("vccPan")) {
        power->setFontPixelSize(9, true);
    }

    m_moduleViews = new ModuleViews(client, m_modules);
    m_moduleViews->portAView()->move(541, 156);
    m_moduleViews->gauge()->move(529, 156);
    m_moduleViews->gauge()->setToolTip("RA4 capacitor charge");
    m_moduleViews->portBView()->move(541, 248);
    m_moduleViews->pullupMark()->move(480, 392);
    m_dog = label(client, "DogPan", QRect(8, 62, 46, 36));
    m_dog->hide();
    m_runChip.setOnDogChange([this] { refreshDog(); });

    m_page = new EnterDataPageView(client);
    m_page->setObjectName("page");
    m_page->move(350, 394);
    m_moduleViews->setSoundOn([this] { return m_run.flags().soundOn; });
    m_moduleViews->setOnChange([this] { refreshPanels(); });
}

void MainWindow::refreshDog()
{
    m_dog->setVisible(m_runChip.dogShown());
    if (m_dog->property("barking").toBool() != m_runChip.dogBarking() || m_dog->pixmap().isNull()) {
        m_dog->setProperty("barking", m_runChip.dogBarking());
        m_dog->setPixmap(dogPicture(m_runChip.dogBarking()));
    }
}

void MainWindow::connectMenu()
{
    connect(m_menu.Exit1, &QAction::triggered, this, &QWidget::close);
    connect(m_menu.Open1, &QAction::triggered, this, &MainWindow::Open1Click);
    m_moduleViews->bindMenu({m_menu.RA4LED1, m_menu.RA4In1, m_menu.Signal1, m_menu.Switch1, m_menu.N7Seg1,
                             m_menu.PortBIRQ1, m_menu.RB0Int1});
    connect(m_menu.WDT1, &QAction::toggled, this, [this](bool on) { m_chip.setWatchdogEnabled(on); });
    connect(m_menu.Tutorial, &QAction::toggled, this, [this](bool on) { m_run.menus().tutorialLock = on; });
    // While the board drives the pins, no module and no floating input may change them.
    const auto boardModeChanged = [this] {
        const bool realWorld = m_menu.RealWorld2->isChecked();
        const bool boardMode = realWorld || m_menu.Analog2->isChecked();
        if (boardMode) {
            m_modules.uncheckAll();
        }
        m_modules.setRealWorld(realWorld);
        m_chip.registers().setBoardMode(boardMode);
    };
    connect(m_menu.RealWorld2, &QAction::toggled, this, boardModeChanged);
    connect(m_menu.Analog2, &QAction::toggled, this, boardModeChanged);
}

void MainWindow::attach(const SimWindows& windows)
{
    m_windows = windows;
    // Beside the main window, side by side: RAM, then EEPROM, then the stack.
    bindSideWindow(m_menu.RAM1, windows.ram, {});
    bindSideWindow(m_menu.EEPROM1, windows.eeprom, {windows.ram});
    bindSideWindow(m_menu.Stack1, windows.stack, {windows.ram, windows.eeprom});
}

// The entry is checked while its window shows; closing the window by its close box unchecks it. The first
// showing places the window right of the main window, past the side windows to its left, inside the screen.
void MainWindow::bindSideWindow(QAction* entry, platform::SideWindow* window, std::vector<QWidget*> leftOfIt)
{
    if (!window) {
        return;
    }
    connect(entry, &QAction::triggered, window, [this, window, leftOfIt, placed = false](bool show) mutable {
        if (show) {
            window->show(); // its size is final once it shows
            if (!placed) {
                placeSideWindow(*window, leftOfIt);
                placed = true;
            }
            window->raise();
        } else {
            window->close();
        }
    });
    connect(window, &platform::SideWindow::closed, entry, [entry] { entry->setChecked(false); });
}

void MainWindow::placeSideWindow(QWidget& window, const std::vector<QWidget*>& leftOfIt)
{
    std::vector<PlacedSideWindow> others;
    for (const QWidget* other : leftOfIt) {
        if (other) {
            others.push_back({other->frameGeometry(), other->isVisible()});
        }
    }
    // A frame the window manager has not drawn yet is taken to be as thick as the main window's.
    QSize size = window.frameGeometry().size();
    if (window.frameGeometry() == window.geometry()) {
        size += frameGeometry().size() - geometry().size();
    }
    const QRect place = sideWindowPlace(frameGeometry(), size, others, screen()->availableGeometry(), kSideWindowGap);
    window.move(place.topLeft());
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
    connect((*m_panels)["RamAdPan"], &platform::Panel::doubleClicked, this, &MainWindow::RamAdPanDblClick);
}

void MainWindow::Timer1Timer()
{
    if (!m_startUpDone) {
        finishStartUp();
        return;
    }
    // An animated program waits for the converter's answer; the non-visual run does not.
    if (m_boardSession->awaitingConverter()) {
        return;
    }
    m_run.animationTick();
}

void MainWindow::defaultStartUpSteps()
{
    m_startUp.probeSound = [this] { m_run.setSoundAvailable(platform::desktop().waveOutputCount() > 0); };
    m_startUp.setPrescale = [this] {
        m_chip.timer0().SetPrescale(m_chip.registers().value(Row::OPTION));
        refreshPrescaler();
    };
    m_startUp.drawBackground = [this] {
        if (m_windows.images) {
            m_paintBox->picture() = m_windows.images->background().copy();
            m_view->setBackground(m_windows.images->background());
        }
    };
}

void MainWindow::finishStartUp()
{
    timer1().setEnabled(false);
    run(m_startUp.readPortSettings);
    run(m_startUp.probeSound);
    run(m_startUp.setNewImages);
    if (m_windows.ram) {
        m_windows.ram->ClearRadix();
        m_windows.ram->ResetRAMNames();
        m_windows.ram->InitialiseAll();
        m_moduleViews->refresh(); // the pull-up mark follows OPTION's power-on value
    }
    run(m_startUp.setPrescale);
    run(m_startUp.drawBackground);
    run(m_startUp.clearLines);
    std::error_code error;
    m_programFolder = std::filesystem::current_path(error);
    m_lastListFolder = m_programFolder;
    OpenBoardPort();
    m_startUpDone = true;
    refreshMenus();
}

void MainWindow::RegisterPanDblClick(int row)
{
    m_windows.ram->setSelectedRow(row);
    m_windows.ram->AlterPanData();
}

// The dialog is set up for W only when it really opens (RamWindow::ChangeData): an edit that waits for the
// instruction boundary, or is refused, leaves nothing behind for the next one.
void MainWindow::WRegPanDblClick()
{
    m_windows.ram->setSelectedRow(RamWindow::kWRow);
    m_windows.ram->AlterPanData();
}

// Shows or hides the RAM window, as "&RAM" does.
void MainWindow::RamAdPanDblClick()
{
    m_menu.RAM1->trigger();
}

bool MainWindow::FormCloseQuery()
{
    if (RunState() != RunState::Stopped) {
        platform::showMessage("Please stop animation before closing", platform::MessageType::Error);
        return false;
    }
    m_boardSession->windowClosing();
    return true;
}

void MainWindow::FormClose()
{
    platform::HelpSystem::instance().quit();
    // A non-visual loop still running ends with the window.
    m_run.flags().nonVisualLoop = false;
    m_run.nonVisualTimer().setEnabled(false);
    timer1().setEnabled(false);
    timer2().setEnabled(false);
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
