/*
 * Composes one masked sprite over a background in an off-screen image. startSprite() resets that
 * image, saves the pixels the sprite will cover and draws it; moveSprite() puts those pixels back,
 * then saves and draws at the new place.
 */
#include "SpriteCanvas.h"

#include <QPainter>

namespace platform {

SpriteCanvas::SpriteCanvas(QSize size)
    : m_size(size), m_background(size, QImage::Format_RGB32), m_work(size, QImage::Format_RGB32)
{
    m_background.fill(Qt::black);
    m_work.fill(Qt::black);
}

void SpriteCanvas::setBackground(const QImage& background)
{
    m_background = background.convertToFormat(QImage::Format_RGB32);
    drawBackground();
}

void SpriteCanvas::drawBackground()
{
    // Cutting to m_size keeps the work image's size even when the background has another.
    m_work = m_background.copy(QRect(QPoint(0, 0), m_size));
    m_picture = nullptr;
}

QRect SpriteCanvas::spriteRect() const
{
    return m_picture ? QRect(m_at, m_picture->image.size()) : QRect();
}

void SpriteCanvas::saveUnder()
{
    // Outside the picture the work bitmap has nothing; copy() fills that part black, which restores as black.
    m_under = m_work.copy(spriteRect());
}

void SpriteCanvas::drawSprite()
{
    QPainter p(&m_work);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(m_at, m_picture->mask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(m_at, m_picture->image);
}

void SpriteCanvas::startSprite(const SpritePicture& picture, QPoint at)
{
    drawBackground();
    m_picture = &picture;
    m_at = at;
    // Saving must precede drawing, or the next move would restore the sprite itself.
    saveUnder();
    drawSprite();
}

QRect SpriteCanvas::moveSprite(QPoint to)
{
    if (!m_picture) {
        return {};
    }
    const QRect before = spriteRect();
    {
        QPainter p(&m_work);
        p.drawImage(m_at, m_under);
    }
    m_at = to;
    saveUnder();
    drawSprite();
    // A 10x10 sprite moved from (0,0) to (5,0) gives (0,0) sized 15x10.
    return before.united(spriteRect()).intersected(m_work.rect());
}

} // namespace platform
