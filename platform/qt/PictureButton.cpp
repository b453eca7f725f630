/*
 * Draws both faces of the button once, in the constructor, and afterwards only picks one of the
 * two pixmaps when painting. The mouse does not change the highlight itself: entering or moving
 * emits hovered(), and the face changes only through setHighlighted(), which is left to the owner.
 * picture() lays out plate, glyph and caption and has drawGlyph() draw the symbol.
 */
#include "PictureButton.h"

#include "Fonts.h"
#include "TextDrawing.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

// Both pixmaps are made for this caption and size; a later setText() or resize does not redraw
// them.
PictureButton::PictureButton(QWidget* parent, const QString& objectName, const QString& caption, Art art,
                             QRect geometry)
    : QAbstractButton(parent), m_normal(picture(art, caption, geometry.size(), false)),
      m_bright(picture(art, caption, geometry.size(), true))
{
    setObjectName(objectName);
    setText(caption);
    setGeometry(geometry);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a mouse button is held, and plain hovering
    // would go unseen.
    setMouseTracking(true);
}

void PictureButton::setHighlighted(bool highlighted)
{
    if (m_highlighted != highlighted) {
        m_highlighted = highlighted;
        update();
    }
}

void PictureButton::enterEvent(QEnterEvent* event)
{
    QAbstractButton::enterEvent(event);
    emit hovered();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractButton::mouseMoveEvent(event);
    // Kept here: passed on, the move would reach the panel below, which turns every button back to normal.
    event->accept();
    // The highlight may be taken away while the mouse stays inside. No new enter event follows
    // then, so the next move asks for it again.
    if (!m_highlighted) {
        emit hovered();
    }
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!isEnabled()) {
        painter.setOpacity(0.4);
    }
    // A disabled button shows the normal face, faded, even if it is still marked as highlighted.
    painter.drawPixmap(0, 0, m_highlighted && isEnabled() ? m_bright : m_normal);
    if (isDown()) {
        painter.fillRect(rect(), QColor(0, 0, 0, 40));
    }
}

namespace {

// Leaves its own pen, brush and, for Help, font on the painter, so picture() has to set font and
// pen again before it draws the caption.
void drawGlyph(QPainter& p, PictureButton::Art art, QRectF box, QColor ink)
{
    p.setPen(QPen(ink, 2));
    p.setBrush(Qt::NoBrush);
    switch (art) {
    case PictureButton::Art::Open: {
        QPainterPath folder;
        folder.moveTo(box.left(), box.bottom());
        folder.lineTo(box.left(), box.top() + 3);
        folder.lineTo(box.left() + box.width() * 0.4, box.top() + 3);
        folder.lineTo(box.left() + box.width() * 0.5, box.top() + 7);
        folder.lineTo(box.right(), box.top() + 7);
        folder.lineTo(box.right(), box.bottom());
        folder.closeSubpath();
        p.setBrush(ink.lighter(160));
        p.drawPath(folder);
        break;
    }
    case PictureButton::Art::Start: {
        const QPointF play[3] = {box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()};
        p.setBrush(ink);
        p.drawPolygon(play, 3);
        break;
    }
    case PictureButton::Art::Help: {
        p.setFont(fonts::msSansSerif(static_cast<int>(box.height()) + 4, true));
        // A glyph as tall as its box; its line's room is the plate's height over the box's column, the box
        // standing at the plate's middle.
        const QRectF column(box.left(), 0, box.width(), 2 * box.center().y());
        drawText(p, column.toRect(), Qt::AlignCenter, "?");
        break;
    }
    case PictureButton::Art::Close:
        p.setPen(QPen(ink, 3));
        p.drawLine(box.topLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomLeft());
        break;
    }
}

} // namespace

QPixmap PictureButton::picture(Art art, const QString& caption, QSize size, bool highlighted)
{
    QPixmap pixmap(size);
    // Keeps the corners outside the rounded plate see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in by a pixel on each side: half of the 1.5-pixel outline falls outside the plate's
    // edge and would otherwise be cut off.
    const QRectF plate = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    QLinearGradient shade(plate.topLeft(), plate.bottomLeft());
    shade.setColorAt(0, highlighted ? QColor(255, 240, 150) : QColor(200, 210, 230));
    shade.setColorAt(1, highlighted ? QColor(230, 160, 20) : QColor(90, 110, 150));
    p.setPen(QPen(highlighted ? QColor(120, 60, 0) : QColor(30, 40, 70), 1.5));
    p.setBrush(shade);
    p.drawRoundedRect(plate, 6, 6);

    const QColor ink = highlighted ? QColor(110, 20, 0) : QColor(20, 30, 60);
    // On a button 40 high the glyph is 18 square, 8 from the left and 11 from the top. The
    // caption's room then starts at 30, four pixels past the glyph, and ends 2 short of the right
    // edge.
    const qreal glyph = size.height() * 0.45;
    drawGlyph(p, art, QRectF(8, (size.height() - glyph) / 2, glyph, glyph), ink);

    p.setFont(fonts::msSansSerif(13, true));
    p.setPen(highlighted ? Qt::black : Qt::white);
    drawText(p, QRectF(glyph + 12, 0, size.width() - glyph - 14, size.height()).toRect(), Qt::AlignCenter, caption);
    return pixmap;
}

} // namespace platform
