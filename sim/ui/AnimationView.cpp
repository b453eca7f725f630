/*
 * Shows the step player's state by comparing it with what was last drawn. refresh() checks the
 * segment serial, the background serial and the sprite position in that order, changes the canvas
 * for the first difference, and asks for a repaint of the area touched. The status line is never
 * drawn into the canvas; paintEvent() and shown() lay it over the finished picture.
 */
#include "sim/ui/AnimationView.h"

#include "sim/core/StepPlayer.h"
#include "sim/ui/ChipArtwork.h"
#include "sim/ui/SpritePictures.h"

#include <QPaintEvent>
#include <QPainter>

namespace kivosim {

namespace {

// The status line below the ALU: yellow while flags are written into STATUS.
constexpr QPoint kStatusFrom{181, 414};
constexpr QPoint kStatusTo{259, 414};

void drawStatusLine(QPainter& p, bool on)
{
    p.setPen(QPen(on ? Qt::yellow : Qt::black, 1));
    p.drawLine(kStatusFrom, kStatusTo);
}

} // namespace

AnimationView::AnimationView(QWidget* parent, const StepPlayer& player) : QWidget(parent), m_player(player)
{
    setObjectName("AnimationView");
    setFixedSize(kWidth, kHeight);
    // paintEvent() covers the whole requested area from the canvas, so Qt need not clear it first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_canvas.setBackground(chipArtwork());
    // Taking over the current serials keeps the first refresh() from treating an old segment or
    // background as new.
    m_segmentSerial = player.motion().segmentSerial();
    m_backgroundSerial = player.display().backgroundSerial;
}

void AnimationView::setBackground(const QImage& background)
{
    m_canvas.setBackground(background);
    repaint(rect());
}

// Hides QWidget::repaint() and uses update() instead, so several requests within one tick are
// merged into one paint event.
void AnimationView::repaint(const QRect& area)
{
    if (!area.isEmpty()) {
        ++m_repaintsAsked;
        update(area);
    }
}

void AnimationView::refresh()
{
    const SpriteMotion& motion = m_player.motion();
    const AnimationDisplay& display = m_player.display();
    if (motion.segmentSerial() != m_segmentSerial) {
        m_segmentSerial = motion.segmentSerial();
        if (const Direction* dir = motion.direction()) {
            m_canvas.startSprite(spritePicture(dir->sprite), {motion.x(), motion.y()});
        } else {
            // A new segment without a direction has no sprite to show, so the bare picture is
            // restored.
            m_canvas.drawBackground();
        }
        repaint(rect());
    } else if (display.backgroundSerial != m_backgroundSerial) {
        m_canvas.drawBackground();
        repaint(rect());
    } else if (m_canvas.hasSprite() && m_canvas.spriteAt() != QPoint(motion.x(), motion.y())) {
        repaint(m_canvas.moveSprite({motion.x(), motion.y()}));
    }
    // Stored whichever branch ran: a new segment has already redrawn the picture, and the next
    // tick must not do it again.
    m_backgroundSerial = display.backgroundSerial;
    if (display.statusLine != m_statusLine) {
        m_statusLine = display.statusLine;
        // Gives x 181 to 260 and y 413 to 415, one pixel beyond the line above, below and to the
        // right.
        repaint(QRect(kStatusFrom, kStatusTo).adjusted(0, -1, 1, 1));
    }
}

QImage AnimationView::shown() const
{
    // QImage copies share their pixels until written to; painting here detaches the copy and
    // leaves the canvas as it was.
    QImage image = m_canvas.work();
    QPainter p(&image);
    drawStatusLine(p, m_statusLine);
    return image;
}

void AnimationView::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.drawImage(event->rect(), m_canvas.work(), event->rect());
    drawStatusLine(p, m_statusLine);
}

} // namespace kivosim
