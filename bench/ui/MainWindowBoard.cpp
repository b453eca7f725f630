#include "BreadboardView.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "bench/core/PartCatalogue.h"
#include "platform/core/Messages.h"
#include "platform/qt/Widgets.h"

#include <QTabWidget>

namespace kivobench {

namespace {

// The tool bar's pages and their buttons, in order.
struct Page {
    const char* caption;
    std::initializer_list<int> kinds;
};
const Page kPages[] = {
    {"Power", {FiveVolt, Ground, Stepper}},
    {"Gate", {And, Nand, Or, Nor, Inverter, Xor, Xnor}},
    {"Display", {SevenSegment, SevenSegmentResistors, MultiSevenSegment, DotMatrix, Led, LcdModule}},
    {"Switch", {Keypad, ElectronicSwitch, PushButton}},
    {"Resistor", {ResistorUpright, ResistorLying, PullUp, PullDown}},
    {"Chip", {Processor, SerialToParallel, Converter, Decoder, SerialEeprom, AsyncLink, Maze}},
    {"Tool", {LogicAnalyser, LogicState, SquareWave}},
};

} // namespace

void MainWindow::addComponentBar()
{
    auto* bar = new QTabWidget(this);
    bar->setObjectName("ComponentBar");
    bar->setGeometry(300, 0, 230, 54);
    for (const Page& page : kPages) {
        auto* sheet = new QWidget;
        int x = 4;
        for (int kind : page.kinds) {
            const PartInfo& info = partInfo(kind);
            auto* button = new platform::SpeedButton(sheet, QString::fromUtf8(info.button.data(), info.button.size()),
                                                     {x, 2, 20, 20}, QString::number(kind));
            button->setToolTip(QString::fromUtf8(info.hint.data(), info.hint.size()));
            connect(button, &QToolButton::clicked, this, [this, kind] {
                if (m_run.idle()) {
                    m_editor.startPlacing(kind);
                    m_boardView->update();
                }
            });
            x += 30;
        }
        bar->addTab(sheet, page.caption);
    }
    m_componentBar = bar;
}

void MainWindow::circuitStep()
{
    if (!m_bench.engine().solveNow() && !m_run.idle()) {
        m_run.StopAll();
    }
    showBoardStates();
}

void MainWindow::boardMoved(QPoint at)
{
    if (m_run.idle()) {
        m_editor.mouseMove(at.x(), at.y());
    }
}

void MainWindow::boardPressed(QPoint at)
{
    // Keys and push buttons work during a run too, but not while it is paused.
    if (!m_run.paused()) {
        m_editor.mouseDown(at.x(), at.y());
    }
}

void MainWindow::boardReleased(QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (!m_run.idle()) {
        return;
    }
    const BoardEditor::Button which = button == Qt::LeftButton    ? BoardEditor::Button::Left
                                      : button == Qt::RightButton ? BoardEditor::Button::Right
                                                                  : BoardEditor::Button::Middle;
    const bool wasBusy = m_editor.busy();
    m_editor.mouseUp(at.x(), at.y(), which, modifiers.testFlag(Qt::ShiftModifier),
                     modifiers.testFlag(Qt::ControlModifier));
    if (wasBusy || !m_editor.busy()) {
        followPortInterface();
        redrawBoard();
    } else {
        followSinglePartWindows(); // a move has begun
    }
}

void MainWindow::FormDblClick()
{
    if (!mayEdit()) {
        return;
    }
    const int slot = m_editor.foundComponent();
    const int kind = slot >= 0 ? m_bench.circuit().component(slot).Kind : -1;
    const char* page = kind < 0 || kind == Stepper ? "General"
                       : kind == AsyncLink         ? "Async"
                       : kind == LogicAnalyser     ? "Logic Analyzer"
                       : kind == SquareWave        ? "Sig Gen"
                       : kind == SerialEeprom      ? "Serial Eeprom"
                                                   : nullptr;
    if (page) {
        m_options->showPage(page);
        m_options->exec();
    }
}

void MainWindow::CWindSBClick()
{
    if (!m_run.running() && !m_editor.busy()) {
        m_list->show();
    }
}

void MainWindow::ClrSBClick()
{
    if (!mayEdit()) {
        return;
    }
    platform::messageBeep(platform::BeepKind::Warning);
    if (platform::showMessage("Do you really want to clear the screen?", platform::MessageType::Confirmation,
                              platform::MessageButtons::OkCancel) != platform::Answer::Ok) {
        return;
    }
    m_editor.ClearEverything();
    followPortInterface();
    m_bench.caption().clearCircuitFile();
    showCaption();
    redrawBoard();
}

void MainWindow::ExPrtClick()
{
    if (!mayEdit()) {
        return;
    }
    if (!m_serial.PortOpen()) {
        platform::showMessage("The Com Port could not be activated", platform::MessageType::Information,
                              platform::MessageButtons::Ok);
        return;
    }
    if (m_bench.circuit().ComponentTotal() > 0) {
        platform::messageBeep(platform::BeepKind::Warning);
        if (platform::showMessage("This action will clear the screen. Continue?", platform::MessageType::Confirmation,
                                  platform::MessageButtons::YesNo) != platform::Answer::Yes) {
            return;
        }
        // The board is only emptied for the part: mirroring, if on, goes on with the part about to come.
        m_editor.ClearEverything();
        redrawBoard();
    }
    m_editor.startPlacing(PortInterface);
    m_boardView->update();
}

PortMirrorHooks MainWindow::portMirrorHooks()
{
    PortMirrorHooks hooks;
    hooks.runActive = [this] { return !m_run.idle(); };
    hooks.stopAll = [this] {
        m_run.StopAll();
        showCaption();
    };
    hooks.viewChanged = [this] {
        if (m_boardPicture) {
            m_boardPicture->move(m_portMirror.boardShown() ? 562 : 650, 48);
        }
    };
    hooks.pinsArrived = [this](std::uint8_t a, std::uint8_t b) { m_bench.engine().boardPins(a, b); };
    return hooks;
}

void MainWindow::followPortInterface(bool byLoader)
{
    bool onBoard = false;
    for (int slot = 0; slot < m_bench.circuit().ComponentTotal(); ++slot) {
        onBoard = onBoard || m_bench.circuit().component(slot).Kind == PortInterface;
    }
    if (onBoard && !m_portMirror.present()) {
        m_portMirror.enter();
    } else if (!onBoard && m_portMirror.present()) {
        m_portMirror.leave(byLoader);
    }
    m_componentBar->setEnabled(!m_portMirror.present());
}

} // namespace kivobench
