#pragma once

#include "tutors/engine/core/Ports.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tutors::testing {

// Text as solid cells of a fixed width per character, so that tests can probe where text went and how wide it is.
// Records every text drawn.
class FakeTextPainter final : public TextPainter {
public:
    struct Written {
        int x;
        int y;
        std::string text;
        TextStyle style;
    };
    static int cellWidth(int size) { return size / 2 + 1; }

    void text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style) override;
    void wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                 const TextStyle& style) override;
    int width(const std::string& text, const TextStyle& style) override;
    int height(const TextStyle& style) override { return style.size + 3; }

    const std::vector<Written>& written() const { return m_written; }
    bool wrote(const std::string& text) const;
    void clear() { m_written.clear(); }

private:
    std::vector<Written> m_written;
};

// Pictures of given sizes, each a white block with a one-pixel red corner at (0, 0).
class FakePictures final : public PictureSource {
public:
    void add(const std::string& name, int width, int height) { m_sizes[name] = {width, height}; }
    std::optional<platform::Raster> picture(const std::string& name) override;
    const std::vector<std::string>& requested() const { return m_requested; }

private:
    std::map<std::string, std::pair<int, int>> m_sizes;
    std::vector<std::string> m_requested;
};

// Records what each player opened and played. With `endsAtOnce` every play reports its end straight away.
class FakeSound final : public SoundPort {
public:
    bool deviceExists = false;
    bool endsAtOnce = false;

    bool available() override { return deviceExists; }
    void open(const std::string& player, const std::string& file) override { m_files[player] = file; }
    void play(const std::string& player) override;
    void stop(const std::string& player) override { m_stops.push_back(player); }
    void finish(const std::string& player) { finished(player); }

    std::string file(const std::string& player) const;
    const std::vector<std::pair<std::string, std::string>>& plays() const { return m_plays; }
    int playCount(const std::string& player) const;
    void clear() { m_plays.clear(); }

private:
    std::map<std::string, std::string> m_files;
    std::vector<std::pair<std::string, std::string>> m_plays; // player, file at the time
    std::vector<std::string> m_stops;
};

} // namespace tutors::testing
