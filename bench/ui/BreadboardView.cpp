/*
 * Shows the canvas's pixels in a widget and turns mouse events into signals. showChanges compares
 * the canvas with a copy of what was last shown and asks for repaints of the differing squares;
 * paintEvent then draws the canvas with the editor's drag box and unfinished wire on top. That
 * overlay is not part of the canvas, so the mouse handlers request a full repaint after their
 * signal.
 */
#include "BreadboardView.h"

#include "bench/core/BoardCanvas.h"
#include "bench/core/BoardEditor.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

namespace kivobench {

BreadboardView::BreadboardView(QWidget* mainWindow, const BoardCanvas& canvas, const BoardEditor& editor)
    : QWidget(mainWindow), m_canvas(canvas), m_editor(editor)
{
    setObjectName("Breadboard");
    setGeometry(0, 0, BoardCanvas::kWidth, BoardCanvas::kHeight);
    // Without tracking, moves arrive only while a button is held, and the box or wire would not
    // follow the pointer.
    setMouseTracking(true);
    // Puts the board beneath its sibling widgets, so they are drawn over it and get their own
    // clicks.
    lower();
}

QImage BreadboardView::image() const
{
    const platform::Raster& raster = m_canvas.raster();
    // A QImage built on foreign pixels does not own them; the deep copy stays valid when the
    // canvas is drawn again.
    return QImage(reinterpret_cast<const uchar*>(raster.bits()), raster.width(), raster.height(), QImage::Format_RGB32)
        .copy();
}

void BreadboardView::showChanges()
{
    constexpr int kSquare = 32;
    const platform::Raster& raster = m_canvas.raster();
    const int width = raster.width();
    const int height = raster.height();
    const std::uint32_t* pixels = raster.bits();
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // On the first call, or after a change of size, there is nothing to compare with, so
    // everything is copied and repainted.
    if (m_shown.size() != count) {
        m_shown.assign(pixels, pixels + count);
        update();
        return;
    }
    for (int top = 0; top < height; top += kSquare) {
        // The last row of squares is cut at the edge: a height of 100 gives tops 0, 32, 64 and 96,
        // the last only 4 high.
        const int bottom = std::min(top + kSquare, height);
        for (int left = 0; left < width; left += kSquare) {
            const int right = std::min(left + kSquare, width);
            const auto rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);
            bool changed = false;
            for (int y = top; y < bottom; ++y) {
                const std::size_t at =
                    static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left);
                // The loop goes on after the first difference, because every changed row must
                // reach the copy or it would count as changed again next time.
                if (std::memcmp(pixels + at, m_shown.data() + at, rowBytes) != 0) {
                    std::memcpy(m_shown.data() + at, pixels + at, rowBytes);
                    changed = true;
                }
            }
            if (changed) {
                update(left, top, right - left, bottom - top);
            }
        }
    }
}

void BreadboardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // The canvas's own pixels, only where the screen needs them.
    const platform::Raster& raster = m_canvas.raster();
    // Wraps the pixels without copying, which is enough for the length of this paint.
    const QImage board(reinterpret_cast<const uchar*>(raster.bits()), raster.width(), raster.height(),
                       QImage::Format_RGB32);
    painter.drawImage(event->rect(), board, event->rect());
    painter.setPen(Qt::black);
    if (m_editor.placing()) {
        const DragBox& box = m_editor.dragBox();
        painter.drawRect(box.left, box.top, box.right - box.left, box.bottom - box.top);
    }
    if (m_editor.wiring()) {
        const std::string& path = m_editor.newWire().Path;
        QPolygon points;
        // The path holds six digits a point, three for x and three for y: "126441168442" gives
        // (126,441) and (168,442). A shorter tail is left out.
        for (std::size_t i = 0; i + 6 <= path.size(); i += 6) {
            points << QPoint(std::stoi(path.substr(i, 3)), std::stoi(path.substr(i + 3, 3)));
        }
        points << QPoint(m_editor.wireEnd().x, m_editor.wireEnd().y);
        painter.drawPolyline(points);
    }
}

void BreadboardView::followCursor()
{
    switch (m_editor.cursor()) {
    case BoardEditor::Cursor::Crosshair:
        setCursor(Qt::CrossCursor);
        break;
    case BoardEditor::Cursor::Wire:
        setCursor(Qt::PointingHandCursor);
        break;
    case BoardEditor::Cursor::Cutter:
        setCursor(Qt::SplitHCursor);
        break;
    case BoardEditor::Cursor::Arrow:
        setCursor(Qt::ArrowCursor);
        break;
    }
}

void BreadboardView::mouseMoveEvent(QMouseEvent* event)
{
    emit moved(event->position().toPoint());
    // Read after the signal, so that directly connected slots have already updated the editor.
    followCursor();
    update();
}

void BreadboardView::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->position().toPoint());
    update();
}

void BreadboardView::mouseReleaseEvent(QMouseEvent* event)
{
    emit released(event->position().toPoint(), event->button(), event->modifiers());
    followCursor();
    update();
}

void BreadboardView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class passes a double click on to mousePressEvent, so pressed is emitted before
    // doubleClicked.
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace kivobench
