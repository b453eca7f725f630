#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

namespace platform {

// A sprite drawn over a picture with a mask: the mask is ANDed in (white where the picture shows through, black
// where the sprite goes), then the image ORed in (black around the sprite).
struct SpritePicture {
    QImage image;
    QImage mask;
};

// The off-screen drawing of a picture with one sprite on it: the background, the work bitmap that holds the
// background with the sprite drawn in, and the piece of the work bitmap the sprite covers. A move restores that
// piece first, so a sprite never leaves a trail, and reports the one rectangle the screen must take.
class SpriteCanvas {
public:
    explicit SpriteCanvas(QSize size);

    QSize size() const { return m_size; }
    void setBackground(const QImage& background);
    const QImage& background() const { return m_background; }
    // The work bitmap becomes the bare background (any sprite is gone).
    void drawBackground();
    // A fresh background with the sprite laid over it at its place. The picture must outlive the sprite.
    void startSprite(const SpritePicture& picture, QPoint at);
    // The sprite moves from where it stands to `to`. Returns the rectangle covering both places.
    QRect moveSprite(QPoint to);

    const QImage& work() const { return m_work; }
    bool hasSprite() const { return m_picture != nullptr; }
    QPoint spriteAt() const { return m_at; }
    QRect spriteRect() const;

private:
    void saveUnder();
    void drawSprite();

    QSize m_size;
    QImage m_background;
    QImage m_work;
    QImage m_under;
    const SpritePicture* m_picture = nullptr;
    QPoint m_at;
};

} // namespace platform
