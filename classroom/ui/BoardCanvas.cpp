/*
 * Composes chalk pictures in a buffer with bitwise raster operations, copies the touched rectangle
 * to the screen image and reports it to the view. Frames and underlines go on the screen image
 * alone, so copying from the buffer wipes them. The pictures have to be loaded before the board is
 * cleaned or erased, and a sprite has to be begun before it is moved.
 */
#include "BoardCanvas.h"

#include "ChalkPictures.h"

#include <QPainter>

namespace kivoclass {
namespace {

// The furthest a sprite may move in one step along either axis: MoveImage refreshes only this much
// beyond the sprite, so a longer step would leave a trace on the screen.
constexpr int kChalkStep = 8;

} // namespace

BoardCanvas::BoardCanvas(std::function<void(QRect)> changed)
    : m_changed(std::move(changed)), m_buffer(kWidth, kHeight, QImage::Format_RGB32),
      m_screen(kWidth, kHeight, QImage::Format_RGB32)
{
    // A new QImage holds undefined pixels, so both are filled before the view can paint one.
    m_buffer.fill(Qt::black);
    m_screen.fill(Qt::black);
}

void BoardCanvas::loadPictures()
{
    m_cleanBoard = chalkPicture(QStringLiteral("bbd"));
}

void BoardCanvas::CleanBackground()
{
    // The temporary painter ends with this statement, before the buffer is copied.
    QPainter(&m_buffer).drawImage(0, 0, m_cleanBoard);
    m_screen = m_buffer;
    m_changed(m_screen.rect());
}

void BoardCanvas::showFromBuffer(QRect rect)
{
    // Clipped so that a picture reaching over the edge reports only pixels that exist.
    rect = rect.intersected(m_buffer.rect());
    QPainter painter(&m_screen);
    painter.drawImage(rect.topLeft(), m_buffer, rect);
    painter.end();
    m_changed(rect);
}

void BoardCanvas::DrawImage(const std::string& picture, int x, int y)
{
    const QImage image = chalkPicture(QString::fromStdString(picture));
    if (image.isNull()) {
        return;
    }
    QPainter painter(&m_buffer);
    // Black is neutral under a bitwise or, so only the chalk of a picture changes the board.
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(x, y, image);
    painter.end();
    showFromBuffer(QRect(QPoint(x, y), image.size()));
}

void BoardCanvas::beginSprite(const std::string& sprite, const std::string& mask, int x, int y, bool keepBehind)
{
    m_sprite = chalkPicture(QString::fromStdString(sprite));
    m_mask = chalkPicture(QString::fromStdString(mask));
    // A copy that slides away leaves what is on the screen; a digit that moves leaves empty board.
    m_back = keepBehind ? m_screen.copy(x, y, m_sprite.width(), m_sprite.height())
                        : m_cleanBoard.copy(20, 50, m_sprite.width(), m_sprite.height());
}

void BoardCanvas::MoveImage(int fromX, int fromY, int toX, int toY)
{
    QPainter painter(&m_buffer);
    // The order matters: the old place is restored before the new one is saved. The two usually
    // overlap, and saving first would keep a piece of the sprite as background.
    painter.drawImage(fromX, fromY, m_back);
    m_back = m_buffer.copy(toX, toY, m_sprite.width(), m_sprite.height());
    // The mask's black clears the digit's shape and its white keeps the board; the sprite then
    // lights the cleared pixels in its own colour.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawImage(toX, toY, m_mask);
    painter.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
    painter.drawImage(toX, toY, m_sprite);
    painter.end();
    showFromBuffer(QRect(std::min(fromX, toX), std::min(fromY, toY), m_sprite.width() + kChalkStep,
                         m_sprite.height() + kChalkStep));
}

void BoardCanvas::EraseImage(int x, int y)
{
    QPainter(&m_buffer).drawImage(QPoint(x, y), m_cleanBoard, QRect(112, 136, 30, 50));
    showFromBuffer(QRect(x, y, 30, 50));
}

void BoardCanvas::outline(int x, int top, int bottom, QColor colour)
{
    QPainter painter(&m_screen);
    painter.setPen(colour);
    // An outline drawn with a thin pen is one pixel larger than the size given, hence the two
    // subtractions; the frame fills exactly 34 columns.
    painter.drawRect(x, top, 34 - 1, bottom - top - 1);
    painter.end();
    m_changed(QRect(x, top, 34, bottom - top));
}

void BoardCanvas::DrawRectangle(int x, int top, int bottom, bool aqua)
{
    outline(x, top, bottom, aqua ? Qt::cyan : Qt::yellow);
}

void BoardCanvas::EraseRectangle(int x, int top, int bottom)
{
    // The frame lives on the screen only: its edges take back the board beneath them.
    const int height = bottom - top;
    // Four thin strips instead of the whole box, so underlines inside the frame stay on the
    // screen.
    for (const QRect edge :
         {QRect(x, top, 34, 1), QRect(x, bottom - 1, 34, 1), QRect(x, top, 1, height), QRect(x + 33, top, 1, height)}) {
        showFromBuffer(edge);
    }
}

void BoardCanvas::drawUnderscore(int x, int y, bool green)
{
    QPainter painter(&m_screen);
    // A bright green: the darker one of the platform's palette hardly shows on the green slate.
    painter.setPen(QPen(green ? QColor(0x00, 0xFF, 0x00) : Qt::red, 2));
    painter.drawLine(x, y, x + 30, y);
    painter.end();
    // Two pixels of margin take in the pen's width around the line.
    m_changed(QRect(x - 2, y - 2, 34, 5));
}

void BoardCanvas::drawChalkLine(int y)
{
    // Drawn on both images, so that later copies from the buffer do not wipe the line.
    for (QImage* image : {&m_buffer, &m_screen}) {
        QPainter painter(image);
        painter.setPen(QPen(Qt::red, 3));
        painter.drawLine(100, y, 430, y);
    }
    m_changed(QRect(98, y - 2, 335, 5));
}

void BoardCanvas::restoreCleanBoard(int left, int top, int right, int bottom)
{
    // The right and bottom limits are exclusive, while a QRect made from two corners includes
    // both: 100 to 130 covers 30 columns. Only the buffer changes until it is shown.
    const QRect rect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    QPainter(&m_buffer).drawImage(rect.topLeft(), m_cleanBoard, rect);
}

void BoardCanvas::showBuffer()
{
    // Replaces the screen as a whole, so frames and underlines disappear as well.
    m_screen = m_buffer;
    m_changed(m_screen.rect());
}

} // namespace kivoclass
