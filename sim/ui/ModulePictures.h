#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>

namespace kivosim {

// The port modules' pictures, drawn in code: port A's at 92 x 91, port B's at 92 x 147, the pull-up mark at
// 33 x 25. An unknown name gives a null image.
QImage modulePicture(const QString& name);

// Colours the seven-segment display's fills rely on.
namespace ModuleColour {
inline const QColor LampOff{0, 0, 0};
inline const QColor LampOn{255, 0, 0};
inline const QColor SegmentOff{128, 128, 128};
inline const QColor SegmentOn{0, 255, 0};
inline const QColor Dot{128, 128, 0};
} // namespace ModuleColour

// Where the fills start: pin lamp i at (27, kLampY[i]); segment k (1..8) at kSegmentPoint[k - 1].
inline constexpr int kLampX = 27;
inline constexpr int kLampY[8] = {9, 27, 45, 61, 80, 99, 117, 135};
inline const QPoint kSegmentPoint[8] = {{60, 43}, {73, 57}, {73, 82}, {60, 98}, {42, 82}, {42, 57}, {60, 70}, {80, 97}};

// Fills the area of one colour around a point with another, as a flood fill of a surface does: nothing happens
// when the point does not show that colour.
void floodSurface(QImage& image, QPoint at, QColor surface, QColor fill);

// Shows port B's pins on the display picture: the lamps red for 1 and black for 0, segment k lime when bit k - 1
// is set and grey when it is clear.
void SetSeg7(QImage& display, unsigned pins);

} // namespace kivosim
