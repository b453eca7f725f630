#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace kivoask {

// The platform's standard colours the pictures and the lamp chase rely on.
inline const QColor kOlive{0x80, 0x80, 0x00};
inline const QColor kYellow{0xFF, 0xFF, 0x00};
inline const QColor kNavy{0x00, 0x00, 0x80};
inline const QColor kSilver{0xC0, 0xC0, 0xC0};
inline const QColor kLime{0x00, 0xFF, 0x00};
inline const QColor kAqua{0x00, 0xFF, 0xFF};
inline const QColor kGreen{0x00, 0x80, 0x00};

// The quiz's pictures by name, our own art drawn in code. An image of a mask and image pair is drawn on black (its
// black lets the background show); its mask, named with a trailing "m" (or "choicm", "soffm" ...), is white where
// the background shows and black under the picture. A null image for an unknown name.
QImage quizPicture(const QString& name);

} // namespace kivoask
