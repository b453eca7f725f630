#pragma once

#include "platform/qt/TextDrawing.h"
#include "tutors/engine/ui/Artwork.h"

#include <QPainter>
#include <functional>
#include <map>
#include <string>

// What KivoPins's pictures are drawn with: the platform's colours the lessons recolour, and labels in the tutors'
// font.
namespace kivopins::art {

using tutors::labelFont;
using tutors::Painter;

inline const QColor kTeal(0, 128, 128);
inline const QColor kSilver(192, 192, 192);
inline const QColor kMaroon(128, 0, 0);
inline const QColor kOlive(128, 128, 0);
inline const QColor kLime(0, 255, 0);
inline const QColor kGreen(0, 128, 0);

inline void label(QPainter& p, const QRect& box, const QString& text, QColor colour = Qt::white, int pixels = 10)
{
    p.setPen(colour);
    p.setFont(labelFont(pixels));
    platform::drawText(p, box, Qt::AlignCenter | Qt::TextWordWrap, text);
}

// The pictures of the timer, interrupt and pull-up lessons (SpecialFunctionArtwork.cpp).
std::map<std::string, Painter> specialFunctionArtwork();

// The single latch and the gates the latch lessons open and close on it (LatchGateArtwork.cpp).
std::map<std::string, Painter> latchGateArtwork();

} // namespace kivopins::art
