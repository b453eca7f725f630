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
    if (!observer()) {
        return;
    }
    if (painter.hasClipping()) {
        room &= painter.clipBoundingRect().toAlignedRect();
    }
    const QTransform& toDevice = painter.worldTransform();
    observer()(DrawnText{surfaceOf(painter), text, toDevice.mapRect(room), toDevice.mapRect(extent)});
}

QRect surfaceRect(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    return device ? QRect(0, 0, device->width(), device->height()) : QRect();
}

} // namespace

void drawText(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    QRect extent;
    painter.drawText(box, flags, text, &extent);
    report(painter, text, box, extent);
}

void drawText(QPainter& painter, QPoint baseline, const QString& text, const QRect& room)
{
    painter.drawText(baseline, text);
    const QFontMetrics metrics(painter.font());
    const QRect extent(baseline.x(), baseline.y() - metrics.ascent(), metrics.horizontalAdvance(text),
                       metrics.ascent() + metrics.descent());
    report(painter, text, room.isNull() ? painter.worldTransform().inverted().mapRect(surfaceRect(painter)) : room,
           extent);
}

void setTextObserver(TextObserver observer)
{
    platform::observer() = std::move(observer);
}

} // namespace platform
