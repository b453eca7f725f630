/*
 * Keeps each picture as a drawing function under a lower-case name and runs it anew for each
 * request, so no pixels are cached.
 */
#include "PictureBook.h"

#include "RasterImage.h"

#include <algorithm>
#include <cctype>

namespace tutors {
namespace {
std::string lower(std::string text)
{
    // tolower is undefined for negative values, so each char passes through unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

void PictureBook::add(const std::string& name, int width, int height, Artwork artwork)
{
    // Adding a name again, even in another case, replaces the earlier picture.
    m_entries[lower(name)] = {width, height, std::move(artwork)};
}

std::optional<QImage> PictureBook::image(const std::string& name) const
{
    const auto it = m_entries.find(lower(name));
    if (it == m_entries.end()) {
        return std::nullopt;
    }
    QImage image(it->second.width, it->second.height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::black);
    QPainter painter(&image);
    it->second.artwork(painter);
    return image;
}

std::optional<platform::Raster> PictureBook::picture(const std::string& name)
{
    const std::optional<QImage> drawn = image(name);
    if (!drawn) {
        return std::nullopt;
    }
    return toRaster(*drawn);
}

// The names come out in lower case and sorted, as the map keeps them.
std::vector<std::string> PictureBook::names() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : m_entries) {
        names.push_back(name);
    }
    return names;
}

} // namespace tutors
