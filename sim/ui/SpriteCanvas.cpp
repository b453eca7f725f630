/*
 * Keeps one sprite over a background picture in memory. Each placement saves the pixels about to
 * be covered before drawing, so the next move can put them back first; saving after drawing would
 * store the sprite itself.
 */
#include "sim/ui/SpriteCanvas.h"

#include "sim/ui/SpritePictures.h"

#include <QPainter>

namespace kivosim {

SpriteCanvas::SpriteCanvas()
    : m_background(kWidth, kHeight, QImage::Format_RGB32), m_work(kWidth, kHeight, QImage::Format_RGB32)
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
    m_work = m_background.copy(0, 0, kWidth, kHeight);
    m_hasSprite = false;
}

QRect SpriteCanvas::spriteRect() const
{
    return {m_at, spritePicture(m_kind).image.size()};
}

void SpriteCanvas::saveUnder()
{
    // Outside the picture the work bitmap has nothing; copy() fills that part black, which restores as black.
    m_under = m_work.copy(spriteRect());
}

void SpriteCanvas::drawSprite()
{
    // ANDing the mask blackens the sprite's shape, while its white surround keeps the background.
    // ORing the image then fills the shape, its black surround adding nothing.
    const SpritePicture& picture = spritePicture(m_kind);
    QPainter p(&m_work);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(m_at, picture.mask);
    p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    p.drawImage(m_at, picture.image);
}

void SpriteCanvas::startSprite(SpriteKind kind, QPoint at)
{
    drawBackground();
    m_kind = kind;
    m_at = at;
    saveUnder();
    drawSprite();
    m_hasSprite = true;
}

QRect SpriteCanvas::moveSprite(QPoint to)
{
    if (!m_hasSprite) {
        return {};
    }
    const QRect before = spriteRect();
    {
        // This painter must end before drawSprite() opens its own, as an image takes one active
        // painter at a time.
        QPainter p(&m_work);
        p.drawImage(m_at, m_under);
    }
    m_at = to;
    saveUnder();
    drawSprite();
    return before.united(spriteRect()).intersected(m_work.rect());
}

} // namespace kivosim
