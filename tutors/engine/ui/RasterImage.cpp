/*
 * Bridges platform rasters and Qt images: one direction shares the pixels, the other copies them.
 */
#include "RasterImage.h"

namespace tutors {

QImage imageOver(platform::Raster& raster)
{
    // Rows are width * 4 bytes long, with no padding between them.
    return QImage(reinterpret_cast<uchar*>(raster.bits()), raster.width(), raster.height(), raster.width() * 4,
                  QImage::Format_RGB32);
}

platform::Raster toRaster(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    platform::Raster raster(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Drops the top byte, which QRgb uses for alpha: 0xFFC0C0C0 is stored as 0xC0C0C0.
            raster.setPixel(x, y, row[x] & 0xFFFFFF);
        }
    }
    return raster;
}

QColor toQColor(platform::Rgb colour)
{
    return QColor::fromRgb(static_cast<QRgb>(colour | 0xFF000000u));
}

} // namespace tutors
