#pragma once

#include "tutors/engine/core/Ports.h"

#include <QFont>

class QPainter;

namespace tutors {

// Text in the suite's face for the lessons' MS Sans Serif, at the pixels of the lessons' point sizes.
class QtTextPainter final : public TextPainter {
public:
    static QString fontFamily();
    static QFont fontFor(const TextStyle& style);
    // The text with its top-left corner at (x, y) in the pen's colour, as `text` lays it out: a picture that a
    // lesson later writes into draws its digits through this.
    static void draw(QPainter& painter, int x, int y, const QString& text, const QFont& font);

    void text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style) override;
    void wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                 const TextStyle& style) override;
    int width(const std::string& text, const TextStyle& style) override;
    int height(const TextStyle& style) override;
};

} // namespace tutors
