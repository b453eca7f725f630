#pragma once

#include <QImage>

namespace kivosim {

// The background picture `bkd` (537 x 441): the chip's blocks with the buses laid over them. Used when the
// window brings no picture of its own.
QImage animationBackground();

// The background with the buses laid over a picture the window supplies (scaled to 537 x 441 if needed).
QImage animationBackground(const QImage& chipPicture);

} // namespace kivosim
