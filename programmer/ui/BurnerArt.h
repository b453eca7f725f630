#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace kivoburner {

// The programmer's pictures, drawn in code at the sizes and with the surfaces the window relies on: the link pads
// that the board pages flood-fill are maroon at the seed points, the buttons cover their hit boxes.
// An unknown name gives a null image.
QImage burnerPicture(const QString& name);
QSize burnerPictureSize(const QString& name);

// The 32 x 32 pictures of the fuse icons (code.bmp, osc.bmp, wdte.bmp, ...) that picps.ini names, and the default
// icon shown for a missing file.
QImage fuseIconPicture(const QString& fileName);

} // namespace kivoburner
