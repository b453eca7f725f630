#pragma once

#include "PictureBook.h"

#include "tutors/engine/core/PictureSize.h"

#include <QFont>
#include <QPainter>
#include <functional>
#include <map>
#include <string>
#include <vector>

// What the tutors draw their pictures with.
namespace tutors {

// Draws a picture of the given width and height.
using Painter = std::function<void(QPainter&, int, int)>;

// The bold tutors' font at a pixel size, for the words a picture carries.
QFont labelFont(int pixels);

// A chip's dark body with `pins` light pins down each side, six pixels out.
void chipBody(QPainter& p, int w, int h, int pins);

// Adds each picture of a tutor's table that has a drawing, at the table's size; a name without one is the
// engine's own.
void addSizedPictures(PictureBook& book, const std::vector<PictureSize>& sizes,
                      const std::map<std::string, Painter>& drawings);

} // namespace tutors
