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
        book.add(size.name, w, h, [draw, w, h](QPainter& p) { draw(p, w, h); });
    }
}

} // namespace tutors
