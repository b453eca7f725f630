/*
 * Draws one text line per watch entry, composed on demand by asking the reader callback for the
 * cell's value. Both refresh and paintEvent use lines: the first compares the result with the
 * previous one to decide on a repaint, the second composes it again instead of using the stored
 * copy. A change of the list itself needs watchesChanged, as refresh does not resize the window.
 */
#include "WatchWindow.h"

#include "bench/core/WatchList.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/TextDrawing.h"
#include "platform/qt/Widgets.h"

#include <QPainter>

namespace kivobench {

namespace {
constexpr int kLineHeight = 13;
}

WatchWindow::WatchWindow(QWidget* mainWindow, const WatchList& watches, CellReader readCell)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_mainWindow(mainWindow),
      m_watches(watches), m_readCell(std::move(readCell))
{
    setObjectName("WatchForm");
    setWindowTitle("Watch Window");
    platform::makeStayOnTop(this);
    setFont(platform::fonts::arial(platform::fonts::pixelsForPoints(8)));
    setFixedSize(121, 35);
}

QStringList WatchWindow::lines() const
{
    QStringList out;
    for (int line = 0; line < m_watches.count(); ++line) {
        const WatchEntry& entry = m_watches.entry(line);
        out << QString::fromStdString(WatchList::lineText(entry, m_readCell(entry.cell)));
    }
    return out;
}

void WatchWindow::watchesChanged()
{
    // Two lines need 26 pixels and stay at the minimum of 35; three need 39.
    setFixedHeight(std::max(35, kLineHeight * m_watches.count()));
    update();
}

void WatchWindow::refresh()
{
    // Returning here also spares the cell reads. m_shown may go stale meanwhile, but painting does
    // not depend on it.
    if (!isVisible()) {
        return;
    }
    QStringList now = lines();
    if (now != m_shown) {
        m_shown = std::move(now);
        update();
    }
}

void WatchWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is placed anew at each showing, so a position the user dragged it to is not kept.
    move(m_mainWindow->pos() + QPoint(510, 155));
}

void WatchWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QStringList texts = lines();
    for (int line = 0; line < texts.size(); ++line) {
        platform::drawText(painter, QRect(0, kLineHeight * line, width(), kLineHeight),
                           Qt::AlignLeft | Qt::AlignVCenter, texts[line]);
    }
}

} // namespace kivobench
