#pragma once

#include "tutors/engine/core/Ports.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <map>
#include <string>

namespace tutors {

// The program's pictures, drawn in code at their fixed sizes on black. Names are matched without regard to case.
class PictureBook final : public PictureSource {
public:
    using Artwork = std::function<void(QPainter&)>;

    void add(const std::string& name, int width, int height, Artwork artwork);
    std::optional<platform::Raster> picture(const std::string& name) override;
    std::optional<QImage> image(const std::string& name) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        int width;
        int height;
        Artwork artwork;
    };
    std::map<std::string, Entry> m_entries; // by lower-case name
};

// The pictures every tutor uses: "blank", "multy", the arrows, the bug and question mode's board and teacher.
void addEnginePictures(PictureBook& book, int blankSize = 10);

} // namespace tutors
