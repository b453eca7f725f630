#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace platform {

// A text a picture or a widget drew: the surface it went on, the room it had and the room its lines take, both
// in the surface's pixels.
struct DrawnText {
    const void* surface = nullptr; // the image's pixels, or the paint device
    QString text;
    QRect room;
    QRect extent;
};

// Every text the windows draw themselves goes through these two, so that a test sees each one and its room.
// Within a box, with Qt's alignment and word-wrap flags (the box is its room, the painter's clip included).
void drawText(QPainter& painter, const QRect& box, int flags, const QString& text);
// One line from its baseline's left end, as QPainter draws it; its room is `room`, or the whole surface.
void drawText(QPainter& painter, QPoint baseline, const QString& text, const QRect& room = {});

// Tests watch the texts drawn; an empty observer stops watching.
using TextObserver = std::function<void(const DrawnText&)>;
void setTextObserver(TextObserver observer);

} // namespace platform
