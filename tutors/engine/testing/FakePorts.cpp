#include "FakePorts.h"

#include <algorithm>

namespace tutors::testing {

void FakeTextPainter::text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style)
{
    m_written.push_back({x, y, text, style});
    const int right = x + width(text, style);
    if (style.brush) {
        canvas.fillRect(x, y, right, y + height(style), *style.brush);
    }
    // Leaves two rows free above and below, so a probe there sees the brush, or the old canvas
    // when there is none.
    canvas.fillRect(x, y + 2, right, y + height(style) - 2, style.colour);
}

void FakeTextPainter::wrapped(platform::Raster& canvas, int left, int top, int, int, const std::string& text,
                              const TextStyle& style)
{
    this->text(canvas, left, top, text, style);
}

int FakeTextPainter::width(const std::string& text, const TextStyle& style)
{
    return static_cast<int>(text.size()) * cellWidth(style.size);
}

bool FakeTextPainter::wrote(const std::string& text) const
{
    return std::any_of(m_written.begin(), m_written.end(), [&](const Written& w) { return w.text == text; });
}

std::optional<platform::Raster> FakePictures::picture(const std::string& name)
{
    // Recorded before the lookup, so requests for unknown names are listed too.
    m_requested.push_back(name);
    const auto it = m_sizes.find(name);
    if (it == m_sizes.end()) {
        return std::nullopt;
    }
    platform::Raster raster(it->second.first, it->second.second, platform::colours::White);
    raster.setPixel(0, 0, platform::colours::Red);
    return raster;
}

void FakeSound::play(const std::string& player)
{
    // Keeps the file open at this moment; a later open() does not alter earlier entries. The play
    // is recorded before its end is reported.
    m_plays.emplace_back(player, file(player));
    if (endsAtOnce) {
        finished(player);
    }
}

std::string FakeSound::file(const std::string& player) const
{
    const auto it = m_files.find(player);
    return it == m_files.end() ? std::string{} : it->second;
}

int FakeSound::playCount(const std::string& player) const
{
    return static_cast<int>(
        std::count_if(m_plays.begin(), m_plays.end(), [&](const auto& play) { return play.first == player; }));
}

} // namespace tutors::testing
