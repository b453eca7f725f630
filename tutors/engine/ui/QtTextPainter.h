#pragma once

#include "tutors/engine/core/Ports.h"

#include <QFont>

namespace tutors {

// Text in the suite's face for the lessons' MS Sans Serif, at the pixels of the lessons' point sizes.
class QtTextPainter final : public TextPainter {
public:
    static QString fontFamily();
    static QFont fontFor(const TextStyle& style);

    void text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style) override;
    void wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                 const TextStyle& style) override;
    int width(const std::string& text, const TextStyle& style) override;
    int height(const TextStyle& style) override;
};

} // namespace tutors
