#pragma once

#include "programmer/core/Canvas.h"

#include <QImage>

namespace kivoburner {

// The programmer's drawing surface on a QImage. Named pictures come from BurnerArt; "icon:NAME" is a fuse icon file
// from the current folder, or the default icon when the file is missing or unreadable.
class ImageCanvas final : public Canvas {
public:
    ImageCanvas();
    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

    void paste(const std::string& name, int x, int y) override;
    void fill(int left, int top, int right, int bottom, Colour colour) override;
    void frame(int left, int top, int right, int bottom, Colour pen, int width) override;
    void text(int x, int y, const std::string& text, Font font, Colour colour, Colour background) override;
    void textCentred(int left, int top, int right, int bottom, const std::string& text, Font font, Colour colour,
                     Colour background) override;
    void floodFill(int x, int y, Colour colour, Colour surface) override;

    static QColor qColour(Colour colour);
    static QFont qFont(Font font);

private:
    QImage m_image;
};

} // namespace kivoburner
