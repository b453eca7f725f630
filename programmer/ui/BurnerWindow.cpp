/*
 * Turns mouse, key, timer and serial events into calls on the programmer screen, which draws into
 * an in-memory picture, and then brings the widgets into line with the screen's new state.
 * refresh() is that second step, so the handlers here that pass an event to the screen call it
 * afterwards. The screen is built from the canvas, the dialogs and the port, so those three must
 * exist first. The spec sheet lies over the same area and shows itself only on the editor page.
 */
#include "BurnerWindow.h"

#include "SpecSheetView.h"

#include "platform/core/Help.h"
#include "platform/core/ProgramFolder.h"
#include "platform/qt/Widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace kivoburner {
namespace {

// The drawing surface: paints the canvas image; its mouse events are the hit boxes.
class BgView final : public QWidget {
public:
    BgView(QWidget* parent, const QImage& image) : QWidget(parent), m_image(image)
    {
        setObjectName(QStringLiteral("Bg"));
        setGeometry(0, 0, 634, 452);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, m_image);
    }

private:
    // Held by reference, so each paint shows the canvas's current pixels; the canvas must exist
    // for as long as this widget can be painted.
    const QImage& m_image;
};

QLabel* label(QWidget* parent, const char* name, const QString& text, QPoint at, const QString& style)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(at);
    l->setStyleSheet(style);
    // Sized after the style sheet is set, because bold text is wider.
    l->adjustSize();
    l->hide();
    return l;
}

} // namespace

SerialBoardPort::SerialBoardPort(std::shared_ptr<serial::LineDriver> lines)
    : m_serial(serial::EventQueue::userInterface(), std::move(lines))
{
    m_serial.SetDataBits(serial::d8bit);
    m_serial.SetParity(serial::paNone);
    m_serial.SetCheckParity(false);
    m_serial.SetRxQueueSize(50);
    m_serial.SetTxQueueSize(50);
    m_serial.SetNotifyErrors(serial::neEvent);
    m_serial.SetPort(2);
    // The public callback is looked up when data arrives, not now, so it can be set or wrapped
    // after construction.
    m_serial.OnRxData = [this](serial::TSerial&) {
        if (onRxData) {
            onRxData();
        }
    };
    m_serial.OnError = [this](serial::TSerial&) {
        if (onError) {
            onError();
        }
    };
}

// Gives no result: after a failed open the two signals are left alone, and the caller learns of it
// from isOpen() or openError().
void SerialBoardPort::open(int port, int baudrate)
{
    m_serial.SetPort(port);
    m_serial.SetBaudrate(baudrate);
    m_serial.SetPortOpen(true);
    if (m_serial.PortOpen()) {
        m_serial.SetSignal(0, true);
        m_serial.SetSignal(1, true);
    }
}

// Drains the receive queue and returns what was in it, or an empty string when nothing is waiting.
// A read that yields no character also ends the loop, so it cannot spin on a count that stays
// above zero.
std::string SerialBoardPort::receive()
{
    std::string text;
    char c = 0;
    while (m_serial.RxWaiting() > 0 && m_serial.ReceiveChar(c) > 0) {
        text += c;
    }
    return text;
}

// The dialog object is reused, so prepare() loads it before every run; cancelling gives an empty
// optional rather than the old value.
std::optional<std::string> QtScreenDialogs::oscalValue(const std::string& prefix, const std::string& value)
{
    m_cal.prepare(prefix, value);
    if (exec(m_cal) != QDialog::Accepted) {
        return std::nullopt;
    }
    return m_cal.value();
}

std::optional<int> QtScreenDialogs::chooseChip(DeviceTable& table, bool& eepromChoice,
                                               const std::filesystem::path& tableFile)
{
    m_chip.prepare(table, eepromChoice, tableFile);
    const int result = exec(m_chip);
    // The memory-type choice is handed back even when the dialog is cancelled; only the chip
    // itself depends on acceptance.
    eepromChoice = m_chip.eepromChoice();
    return result == QDialog::Accepted ? m_chip.chosen() : std::nullopt;
}

std::optional<std::pair<int, int>> QtScreenDialogs::saveRange(int from, int to, const ChipRecord* device)
{
    m_save.prepare(from, to, device);
    if (exec(m_save) != QDialog::Accepted) {
        return std::nullopt;
    }
    return std::make_pair(m_save.from(), m_save.to());
}

// m_dialogs dereferences the dialog pointers, so they have to stay declared before it in the
// class. The dialogs are children of the window and Qt deletes them.
BurnerWindow::BurnerWindow(std::shared_ptr<serial::LineDriver> lines)
    : m_iconDialog(new IconDialog(this)), m_chipDialog(new ChipDialog(this)), m_calDialog(new CalDialog(this)),
      m_saveDialog(new SaveRangeDialog(this)), m_dialogs(*m_chipDialog, *m_saveDialog, *m_calDialog),
      m_port(std::move(lines))
{
    setObjectName(QStringLiteral("ProjFm"));
    setWindowTitle(QStringLiteral("KivoBurner"));
    platform::setFixedClientSize(this, 634, 452);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    m_bg = new BgView(this, m_canvas.image());
    m_bg->installEventFilter(this);
    m_portLabel = label(this, "PortLab", QString(), QPoint(496, 388), "color: #FF00FF; font-weight: bold;");
    m_linkWarning = label(this, "Label3", "Make sure there is nothing connected to the Port Interface Pins",
                          QPoint(120, 432), "color: red; font-weight: bold; font-style: italic;");
    m_bootChip = label(this, "Label4", "Boot Chip = 74", QPoint(387, 388), "color: #00FFFF; font-weight: bold;");
    m_bootChip->installEventFilter(this);
    // Icon files are looked up in the current folder, so it is set before the screen exists and
    // can draw.
    platform::makeProgramFolderCurrent();
    m_screen = std::make_unique<ProgrammerScreen>(m_canvas, m_dialogs, m_port);
    m_screen->startUpTimer().setOnTick([this] {
        m_screen->StartUpTimer();
        refresh();
    });
    m_screen->waitTimer().setOnTick([this] {
        m_screen->WaitTimerTimer();
        refresh();
    });
    // Wraps the handler present at this point, so this must follow the screen's construction. rx()
    // is called unchecked and therefore has to hold a function.
    m_port.onRxData = [this, rx = m_port.onRxData] {
        rx();
        refresh();
    };
    m_screen->onOpenHelp = [] { platform::HelpSystem::instance().showContents(); };
    m_screen->onRepaint = [this] {
        refresh();
        // repaint() paints at once, so a change shows even while the screen is still busy inside a
        // call; update() would wait for the event loop.
        m_bg->repaint();
    };
    // Created after the picture and labels, so it is stacked above them. refresh() uses m_spec, so
    // it must not run before this line.
    m_spec = new SpecSheetView(this, *m_screen, *m_iconDialog);
    m_activationPause.setSingleShot(true);
    m_activationPause.setInterval(500);
    connect(qApp, &QApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) {
            m_activationPause.start();
        }
    });
    setFocusPolicy(Qt::StrongFocus);
    platform::centreOnScreen(this);
}

BurnerWindow::~BurnerWindow() = default;

void BurnerWindow::refresh()
{
    const bool shown = m_screen->labelsShown();
    m_portLabel->setText(QString::fromStdString(m_screen->portLabel()));
    m_portLabel->adjustSize();
    m_bootChip->setText(QString::fromStdString(m_screen->bootChipLabel()));
    m_bootChip->adjustSize();
    m_portLabel->setVisible(shown);
    m_linkWarning->setVisible(shown);
    m_bootChip->setVisible(shown);
    m_bg->setEnabled(m_screen->enabled());
    m_bg->update();
    // The sheet is reloaded when its visibility disagrees with the current page, which covers
    // entering and leaving the editor. While it stays open, this function leaves its boxes alone.
    if (m_spec->isVisible() != (m_screen->currentPage() == ProgrammerScreen::EditorPage)) {
        m_spec->refresh();
    }
}

void BurnerWindow::closeEvent(QCloseEvent* event)
{
    if (m_screen->canClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

void BurnerWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys without a character, such as arrows, have empty text and are skipped. A character
    // outside Latin-1 reaches the screen as 0.
    if (!pausing() && event->text().size() == 1) {
        m_screen->keyPress(event->text().at(0).toLatin1());
        refresh();
    }
    QWidget::keyPressEvent(event);
}

bool BurnerWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Tested before the pause, so the boot chip label can be clicked while picture input is being
    // held back.
    if (watched == m_bootChip && event->type() == QEvent::MouseButtonRelease) {
        m_screen->toggleBootChip();
        refresh();
        return true;
    }
    if (watched == m_bg && !pausing() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
        // The position is relative to the picture widget, which sits at the window's origin, so it
        // is also a canvas pixel.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress) {
            m_screen->mouseDown(at.x(), at.y());
        } else {
            m_screen->mouseUp(at.x(), at.y());
        }
        refresh();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kivoburner
