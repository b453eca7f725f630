/*
 * Builds the tabbed parts bar and turns clicks on it, and mouse events on the board, into steps of
 * the board editor. A part button starts a placement, the board's mouse events then go to the same
 * editor, and a release ends in a redraw unless it has just begun a move. The run state gates
 * this: placing, moving and releasing need an idle run, while presses also pass during a run that
 * is not paused. The port interface part takes its own path through ExPrtClick(), and
 * followPortInterface() compares the circuit with the port mirror after changes, so it has to be
 * called once the circuit is already up to date.
 */
#include "BreadboardView.h"
#include "ListWindow.h"
#include "MainWindow.h"
#include "OptionsDialog.h"
#include "bench/core/PartCatalogue.h"
#include "bench/core/PartPictures.h"
#include "bench/core/parts/PartBehaviour.h"
#include "platform/core/Messages.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/Widgets.h"

#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace kivobench {

namespace {

// The tool bar's pages and their buttons, in order, each with the short name it shows under its picture.
struct Tool {
    PartKind kind;
    const char* name;
};
// An initializer_list does not own its elements. It works here because kPages is a namespace-scope
// constant initialised in braces, which keeps the lists alive for the whole program; a Page filled
// in later from a temporary list would be left pointing at nothing.
struct Page {
    const char* caption;
    std::initializer_list<Tool> tools;
};
// The order here is the order on screen. A caption is used twice, as the tab's text and as the end
// of the sheet's object name, so "Power" also gives "ComponentPagePower".
const Page kPages[] = {
    {"Power", {{PartKind::FiveVolt, "5 Volt"}, {PartKind::Ground, "Ground"}, {PartKind::Stepper, "Stepper"}}},
    {"Gate",
     {{PartKind::And, "And"},
      {PartKind::Nand, "Nand"},
      {PartKind::Or, "Or"},
      {PartKind::Nor, "Nor"},
      {PartKind::Inverter, "Inv"},
      {PartKind::Xor, "Xor"},
      {PartKind::Xnor, "Xnor"}}},
    {"Display",
     {{PartKind::SevenSegment, "7 Seg"},
      {PartKind::SevenSegmentResistors, "7 Seg R"},
      {PartKind::MultiSevenSegment, "4 Digit"},
      {PartKind::DotMatrix, "Dots"},
      {PartKind::Led, "Led"},
      {PartKind::LcdModule, "LCD"}}},
    {"Switch",
     {{PartKind::Keypad, "Keypad"}, {PartKind::ElectronicSwitch, "E Switch"}, {PartKind::PushButton, "Button"}}},
    {"Resistor",
     {{PartKind::ResistorUpright, "Upright"},
      {PartKind::ResistorLying, "Lying"},
      {PartKind::PullUp, "Pull Up"},
      {PartKind::PullDown, "Pull Dn"}}},
    {"Chip",
     {{PartKind::Processor, "PIC"},
      {PartKind::SerialToParallel, "Ser-Par"},
      {PartKind::Converter, "A/D"},
      {PartKind::Decoder, "BCD"},
      {PartKind::SerialEeprom, "EEPROM"},
      {PartKind::AsyncLink, "Async"},
      {PartKind::Maze, "Maze"}}},
    {"Tool",
     {{PartKind::LogicAnalyser, "Analyser"},
      {PartKind::LogicState, "State"},
      {PartKind::SquareWave, "Sig Gen"},
      {PartKind::PortInterface, "Port"}}},
};

constexpr int kBarHeight = 55;
constexpr int kBarFontPixels = 11;
// The largest picture an icon can hold; a part of another shape keeps its proportions and leaves
// part of this area transparent.
constexpr QSize kIconSize(22, 14);

// The part as the board shows it (its mask cut out of the silver board, then its picture), shrunk to the icon.
QIcon toolIcon(PartKind kind)
{
    const PartPicture& part = partPicture(kind);
    platform::Raster board(part.picture.width(), part.picture.height(), platform::colours::Silver);
    // The order matters: And keeps the silver where the mask's bits are 1 and clears it where they
    // are 0, then Or puts the picture into the cleared places. The other way round, the mask would
    // cut away the picture as well.
    board.draw(part.mask, 0, 0, platform::CopyMode::And);
    board.draw(part.picture, 0, 0, platform::CopyMode::Or);
    // The image borrows the raster's pixels without copying them, so board must stay alive until
    // the drawing below is done. It also counts on 32 bits per pixel and rows without padding.
    const QImage image(reinterpret_cast<const uchar*>(board.bits()), board.width(), board.height(),
                       QImage::Format_RGB32);
    const QImage shrunk = image.scaled(kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred on an icon of one size, so the names under the pictures line up.
    QPixmap icon(kIconSize);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // A square part of 40 by 40 shrinks to 14 by 14 and is drawn at x = (22 - 14) / 2 = 4, y = 0.
    painter.drawImage((kIconSize.width() - shrunk.width()) / 2, (kIconSize.height() - shrunk.height()) / 2, shrunk);
    // The painter has to let go of the pixmap before the icon takes it.
    painter.end();
    return QIcon(icon);
}

// Lays a page's buttons out from the left, each as wide as its name or its picture; returns the right edge.
int layOutPage(const QList<QToolButton*>& buttons, const QFont& font)
{
    const QFontMetrics metrics(font);
    int x = 1;
    for (QToolButton* button : buttons) {
        button->setFont(font);
        // A name 10 pixels wide gives max(18, 28) = 28, so the picture decides; one of 30 gives
        // 38, so the name does. One pixel is left between buttons.
        const int width = std::max(metrics.horizontalAdvance(button->text()) + 8, kIconSize.width() + 6);
        button->setGeometry(x, 1, width, kIconSize.height() + metrics.height() + 6);
        x += width + 1;
    }
    return x;
}

} // namespace

// Fills the strip from left up to x = 529, just short of the counters that addCounters() puts at
// 530. It must run before followPortInterface(), which uses m_componentBar without a check.
void MainWindow::addComponentBar(int left)
{
    const QFont font = platform::fonts::msSansSerif(kBarFontPixels);
    auto* bar = new QTabWidget(this);
    bar->setObjectName("ComponentBar");
    bar->setFont(font);
    bar->setStyleSheet("QTabBar::tab { padding: 1px 3px; }");
    bar->setGeometry(left, 0, 529 - left, kBarHeight);
    const int pageWidth = bar->width() - 4;
    for (const Page& page : kPages) {
        // Made without a parent: addTab() below hands the sheet to the bar, which then owns it and
        // its buttons.
        auto* sheet = new QWidget;
        sheet->setObjectName(QString("ComponentPage") + page.caption);
        QList<QToolButton*> buttons;
        for (const Tool& tool : page.tools) {
            const PartInfo& info = partInfo(tool.kind);
            // The name is built from data and size, so it does not rely on a closing zero. The
            // empty rectangle is a placeholder until layOutPage() sets the real one.
            auto* button = new platform::SpeedButton(sheet, QString::fromUtf8(info.button.data(), info.button.size()),
                                                     {}, tool.name);
            button->setToolTip(QString::fromUtf8(info.hint.data(), info.hint.size()));
            button->setIcon(toolIcon(tool.kind));
            button->setIconSize(kIconSize);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setAutoRaise(true);
            // The kind is copied into the handler, which runs long after this loop is over. The
            // port interface skips the idle check here because ExPrtClick() makes its own checks
            // before placing it.
            connect(button, &QToolButton::clicked, this, [this, kind = tool.kind] {
                if (kind == PartKind::PortInterface) {
                    ExPrtClick();
                } else if (m_run.idle()) {
                    m_editor.startPlacing(kind);
                    m_boardView->update();
                }
            });
            buttons << button;
        }
        // A page whose names are too wide for the bar shrinks them a step at a time.
        QFont pageFont = font;
        // layOutPage() both measures and places the buttons, so it has to stand first in the
        // condition: the last call leaves them laid out in the final font. From 11 pixels it tries
        // 10, 9 and 8, then stops even if the page is still too wide. With the tests swapped, the
        // step to 8 would never be laid out.
        while (layOutPage(buttons, pageFont) > pageWidth && pageFont.pixelSize() > 8) {
            pageFont.setPixelSize(pageFont.pixelSize() - 1);
        }
        bar->addTab(sheet, page.caption);
    }
    // Every page's tab shows whole: the captions shrink a step at a time until the row fits the bar.
    QFont tabFont = font;
    // The font is set inside the loop because the size hint follows the tab bar's current font.
    // Here too 8 pixels is the floor.
    while (bar->tabBar()->sizeHint().width() > bar->width() - 2 && tabFont.pixelSize() > 8) {
        tabFont.setPixelSize(tabFont.pixelSize() - 1);
        bar->tabBar()->setFont(tabFont);
    }
    m_componentBar = bar;
}

void MainWindow::circuitStep()
{
    // When solveNow() returns false, a run in progress is stopped; without a run there is nothing
    // to stop. The states are shown in either case.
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
    // Whatever is neither left nor right counts as the middle button, a mouse's side buttons
    // included.
    const BoardEditor::Button which = button == Qt::LeftButton    ? BoardEditor::Button::Left
                                      : button == Qt::RightButton ? BoardEditor::Button::Right
                                                                  : BoardEditor::Button::Middle;
    // Read before mouseUp(), which can change it; the test below needs both the old and the new
    // state.
    const bool wasBusy = m_editor.busy();
    m_editor.mouseUp(at.x(), at.y(), which, modifiers.testFlag(Qt::ShiftModifier),
                     modifiers.testFlag(Qt::ControlModifier));
    // Of the four combinations only "not busy before, busy now" means that a move has begun. In
    // the other three the circuit may have changed, so the port mirror is brought in line before
    // the redraw.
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
    // A negative slot means that no part was found under the mouse.
    const int slot = m_editor.foundComponent();
    // The bare board opens the General page; a part its own page, if it has one.
    const char* page = slot >= 0 ? partBehaviour(m_bench.circuit().component(slot).Kind).optionsPage : "General";
    if (page) {
        // The name must equal a tab caption of the dialog, since showPage() compares the texts. A
        // part whose optionsPage is null opens nothing. exec() returns only after the dialog has
        // closed and written its settings back.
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
    // Clearing comes first, because followPortInterface() looks through the circuit: with the
    // board empty it ends a mirroring that was on. The file name goes too, as the board no longer
    // shows that file.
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
    // Tested before the question below, so that the board is not cleared for a part that cannot be
    // placed.
    if (!m_boardPort.isOpen()) {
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
    // This only starts the placement. Mirroring starts later, when boardReleased() calls
    // followPortInterface() and the part is found in the circuit.
    m_editor.startPlacing(PartKind::PortInterface);
    m_boardView->update();
}

// The callbacks capture this window, so whoever keeps the hooks must not call them after the
// window is gone.
PortMirrorHooks MainWindow::portMirrorHooks()
{
    PortMirrorHooks hooks;
    hooks.runActive = [this] { return !m_run.idle(); };
    hooks.stopAll = [this] {
        m_run.StopAll();
        showCaption();
    };
    hooks.viewChanged = [this] {
        // The picture may not exist, hence the test. It stands 88 pixels further left while the
        // board is shown.
        if (m_boardPicture) {
            m_boardPicture->move(m_portMirror.boardShown() ? 562 : 650, 48);
        }
    };
    hooks.pinsArrived = [this](std::uint8_t a, std::uint8_t b) { m_bench.engine().boardPins(a, b); };
    return hooks;
}

// Brings the port mirror in line with the circuit. byLoader matters only when the mirror is left,
// where it is passed on.
void MainWindow::followPortInterface(bool byLoader)
{
    bool onBoard = false;
    for (int slot = 0; slot < m_bench.circuit().ComponentTotal(); ++slot) {
        onBoard = onBoard || m_bench.circuit().component(slot).Kind == PartKind::PortInterface;
    }
    // Acts only when circuit and mirror disagree, so calls without a change in between neither
    // enter nor leave. An empty circuit counts as one without the part.
    if (onBoard && !m_portMirror.present()) {
        m_portMirror.enter();
    } else if (!onBoard && m_portMirror.present()) {
        m_portMirror.leave(byLoader);
    }
    // Asks the mirror again, since enter() or leave() may just have changed the answer.
    m_componentBar->setEnabled(!m_portMirror.present());
}

} // namespace kivobench
