#pragma once

#include "sim/core/BusRoutes.h"

#include <QImage>
#include <QRect>

namespace kivosim {

// The off-screen drawing of the picture with one sprite on it: the background, the work bitmap that holds the
// background with the sprite drawn in, and the piece of the work bitmap the sprite covers. A move restores that
// piece first, so a sprite never leaves a trail, and reports the one rectangle the screen must take.
class SpriteCanvas {
public:
    static constexpr int kWidth = 537;
    static constexpr int kHeight = 441;

    SpriteCanvas();

    void setBackground(const QImage& background);
    const QImage& background() const { return m_background; }
    // DrawBackground: the work bitmap becomes the bare background (any sprite is gone).
    void drawBackground();
    // InitialiseBusPos' drawing: a fresh background with the sprite laid over it at its place.
    void startSprite(SpriteKind kind, QPoint at);
    // AnimateBus' drawing: the sprite moves from where it stands to `to`. Returns the rectangle covering both places.
    QRect moveSprite(QPoint to);

    const QImage& work() const { return m_work; }
    bool hasSprite() const { return m_hasSprite; }
    QPoint spriteAt() const { return m_at; }
    QRect spriteRect() const;

private:
    void saveUnder();
    void drawSprite();

    QImage m_background;
    QImage m_work;
    QImage m_under;
    SpriteKind m_kind = SpriteKind::DataRight;
    QPoint m_at;
    bool m_hasSprite = false;
};

} // namespace kivosim
