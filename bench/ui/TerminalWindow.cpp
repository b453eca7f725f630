/*
 * Builds the fixed-size terminal window and mirrors the link model in it. The constructor only
 * lays out widgets; model state arrives through refresh, which fills the received text and asks
 * for a repaint when lamps or statuses differ from those last noted, and paintEvent then draws
 * them straight from the model. Typed text leaves through the send callback. The model is held by
 * reference and must outlive the window.
 */
#include "TerminalWindow.h"

#include "bench/core/AsyncLinkModel.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace kivobench {
namespace {

// The bold font must be set before adjustSize, which sizes the label for the font it has at that
// moment.
QLabel* addLabel(QWidget* parent, const char* name, const char* text, int x, int y, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(x, y);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    label->adjustSize();
    return label;
}

// A box frame paints only its outline, so the status texts that paintEvent draws on the window
// itself show through it.
void addBevel(QWidget* parent, int x, int y, int width, int height)
{
    auto* bevel = new QFrame(parent);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    bevel->setGeometry(x, y, width, height);
}

} // namespace

TerminalWindow::TerminalWindow(QWidget* mainWindow, const AsyncLinkModel& link,
                               std::function<void(const std::string&)> send)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      m_mainWindow(mainWindow), m_link(link)
{
    setObjectName("SinkFm");
    setWindowTitle("Asynchronous Serial Data Transfer");
    platform::setFixedClientSize(this, 355, 65);
    addBevel(this, 8, 8, 153, 49);
    addBevel(this, 248, 8, 97, 50);
    addLabel(this, "Label1", "Tx", 17, 12, true);
    addLabel(this, "Label2", "Rx", 257, 12, true);
    // The lamp captions stand 12 pixels apart between the lamps and the Rx frame: a step smaller than the
    // window's font, so each fits its row.
    const struct {
        const char* name;
        const char* text;
    } lampCaptions[] = {
        {"Label4", "Transmit"}, {"Label5", "Receive"}, {"Label6", "Parity Error"}, {"Label3", "Frame Error"}};
    // The captions start at 6, 18, 30 and 42, and paintEvent draws the lamps at 10, 22, 34 and 46:
    // a new start or step here needs the same change there.
    int y = 6;
    for (const auto& caption : lampCaptions) {
        QLabel* label = addLabel(this, caption.name, caption.text, 184, y);
        label->setFont(platform::fonts::msSansSerif(10));
        // The width of 63 ends the caption one pixel before the Rx frame at 248; it replaces the
        // size addLabel found for the window's own font.
        label->setGeometry(184, y, 248 - 1 - 184, 12);
        y += 12;
    }
    m_transmit = new QLineEdit(this);
    m_transmit->setObjectName("TransEdit");
    m_transmit->setGeometry(16, 28, 81, 21);
    m_transmit->setMaxLength(static_cast<int>(AsyncLinkModel::kSendLength));
    // Received text keeps growing: only typing is limited, and it is read-only.
    m_receive = new QLineEdit(this);
    m_receive->setObjectName("RecEdit");
    m_receive->setGeometry(256, 28, 81, 21);
    m_receive->setReadOnly(true);
    m_send = new QPushButton("Send", this);
    m_send->setObjectName("SendBT");
    m_send->setGeometry(104, 28, 49, 21);
    // The lambda owns the callback. The field keeps its text after a send, until the next circuit
    // set-up is noticed.
    connect(m_send, &QPushButton::clicked, this,
            [this, send = std::move(send)] { send(m_transmit->text().toLatin1().toStdString()); });
}

void TerminalWindow::showBesideMainWindow()
{
    move(m_mainWindow->x() + 268, m_mainWindow->y() + 66);
    show();
    refresh();
}

void TerminalWindow::refresh()
{
    // Comparing counts also catches a set-up that happened between two refreshes; several of them
    // clear the field once.
    if (m_link.setUps() != m_setUpsSeen) {
        m_setUpsSeen = m_link.setUps();
        m_transmit->clear(); // a circuit set-up empties both fields
    }
    const QString received = QString::fromLatin1(m_link.received());
    // Setting the text only when it differs leaves cursor and selection alone between arrivals;
    // end(false) then brings the newest characters into view.
    if (m_receive->text() != received) {
        m_receive->setText(received);
        m_receive->end(false);
    }
    const AsyncLinkModel::Lamps& lamps = m_link.lamps();
    // Each lamp becomes one character of value 0 or 1. The '|' keeps the statuses apart: without
    // it, "ab" with "c" and "a" with "bc" would compare equal and the change would go undrawn.
    const std::string shown = std::string{lamps.transmit, lamps.receive, lamps.parityError, lamps.frameError} +
                              m_link.transmitStatus() + '|' + m_link.receiveStatus();
    if (shown != m_shown) {
        m_shown = shown;
        update();
    }
}

void TerminalWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AsyncLinkModel::Lamps& lamps = m_link.lamps();
    const std::array<bool, 4> lit{lamps.transmit, lamps.receive, lamps.parityError, lamps.frameError};
    for (std::size_t i = 0; i < lit.size(); ++i) {
        const int y = 10 + 12 * static_cast<int>(i);
        painter.fillRect(170, y, 6, 6, lit[i] ? QColor(255, 0, 0) : QColor(128, 0, 0));
    }
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    // Each status stands inside its frame, above the frame's edit box.
    platform::drawText(painter, QPoint(40, 12 + metrics.ascent()), QString::fromLatin1(m_link.transmitStatus()),
                       QRect(40, 9, 120, 19));
    platform::drawText(painter, QPoint(280, 12 + metrics.ascent()), QString::fromLatin1(m_link.receiveStatus()),
                       QRect(280, 9, 64, 19));
}

} // namespace kivobench
