#pragma once

#include "platform/core/Raster.h"

#include <QColor>
#include <QImage>

namespace tutors {

// A QImage that draws straight into the raster's pixels; it must not outlive the raster or its resizing.
QImage imageOver(platform::Raster& raster);
platform::Raster toRaster(const QImage& image);
QColor toQColor(platform::Rgb colour);

} // namespace tutors
