/*
 * Draws the parts that the tutors' pictures share and registers tables of sized drawings in a
 * PictureBook.
 */
#include "Artwork.h"

#include "QtTextPainter.h"

namespace tutors {

QFont labelFont(int pixels)
{
    QFont font(QtTextPainter::fontFamily());
    font.setPixelSize(pixels);
    font.setBold(true);
    return font;
}

void chipBody(QPainter& p, int w, int h, int pins)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(6, 0, w - 12, h);
    p.setBrush(Qt::lightGray);
    // Whole pixels, and pins must be at least 1: a height of 100 with 9 pins gives a pitch of 11
    // and leaves one pixel over.
    const int pitch = h / pins;
    for (int i = 0; i < pins; ++i) {
        p.drawRect(0, i * pitch + pitch / 3, 6, 3);
        p.drawRect(w - 6, i * pitch + pitch / 3, 6, 3);
    }
}

void addSizedPictures(PictureBook& book, const std::vector<PictureSize>& sizes,
                      const std::map<std::string, Painter>& drawings)
{
    for (const PictureSize& size : sizes) {
        const auto it = drawings.find(size.name);
        if (it == drawings.end()) {
            continue;
        }
        const Painter draw = it->second;
        const int w = size.width;
        const int h = size.height;
        // Captured by copy, so the callback does not depend on the map or the loop's variables.
        book.add(size.name, w, h, [draw, w, h](QPainter& p) { draw(p, w, h); });
    }
}

} // namespace tutors
