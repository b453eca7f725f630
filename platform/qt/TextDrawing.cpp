#include "TextDrawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

namespace platform {

namespace {

TextObserver& observer()
{
    static TextObserver theObserver;
    return theObserver;
}

const void* surfaceOf(const QPainter& painter)
{
    QPaintDevice* device = painter.device();
    // Pictures over a raster wrap the same pixels in a fresh image at each text: the pixels are the surface.
    if (device && device->devType() == QInternal::Image) {
        return static_cast<const QImage*>(device)->constBits();
    }
    return device;
}

void report(const QPainter& painter, const QString& text, QRect room, const QRect& extent)
{
    if (!observer() || text.isEmpty()) {
        return;
    }
    if (painter.hasClipping()) {
        room &= painter.clipBoundingRect().toAlignedRect();
    }
    const QTransform& toDevice = painter.worldTransform();
    observer()(DrawnText{surfaceOf(painter), text, toDevice.mapRect(room), toDevice.mapRect(extent)});
}

// A line box is a fraction of a pixel taller than its font's whole pixels: what lies past a pixel's middle counts.
QRect toNearestPixels(const QRectF& extent)
{
    return QRect(QPoint(qRound(extent.left()), qRound(extent.top())),
                 QPoint(qRound(extent.right()) - 1, qRound(extent.bottom()) - 1));
}

QRect surfaceRect(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

} // namespace

void drawText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    QRectF extent;
    painter.drawText(QRectF(box), flags, text, &extent);
    report(painter, text, box, toNearestPixels(extent));
}

void drawText(QPainter& painter, QPoint baseline, const QString& text, const QRect& room)
{
    painter.drawText(baseline, text);
    const QFontMetricsF metrics(painter.font());
    const QRect extent = toNearestPixels(QRectF(baseline.x(), baseline.y() - metrics.ascent(),
                                                metrics.horizontalAdvance(text), metrics.ascent() + metrics.descent()));
    report(painter, text, room.isNull() ? painter.worldTransform().inverted().mapRect(surfaceRect(painter)) : room,
           extent);
}

void setTextObserver(TextObserver observer)
{
    platform::observer() = std::move(observer);
}

} // namespace platform
