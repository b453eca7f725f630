#pragma once

#include "platform/core/Colours.h"
#include "platform/core/Raster.h"

#include <functional>
#include <optional>
#include <string>

namespace tutors {

struct TextStyle {
    int size = 10; // points of the tutors' narrow font
    bool bold = true;
    platform::Rgb colour = platform::colours::White;
    std::optional<platform::Rgb> brush; // the background behind the letters; none leaves it showing
};

// Writes text into the picture. The Qt side uses the tutors' bundled font; tests use a fake of fixed-width cells.
class TextPainter {
public:
    virtual ~TextPainter() = default;
    virtual void text(platform::Raster& canvas, int x, int y, const std::string& text, const TextStyle& style) = 0;
    // Word-wrapped into the rectangle; what does not fit is cut off.
    virtual void wrapped(platform::Raster& canvas, int left, int top, int right, int bottom, const std::string& text,
                         const TextStyle& style) = 0;
    virtual int width(const std::string& text, const TextStyle& style) = 0;
    virtual int height(const TextStyle& style) = 0;
};

// The program's pictures by name, looked up without regard to case; nullopt for a name it does not have.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual std::optional<platform::Raster> picture(const std::string& name) = 0;
};

// The tutors' media players, each named as the window names it ("MediaPlayer1", "Applause", ...). A player holds a
// file; play starts it from the beginning. A sound that cannot play reports its end at once, so nothing waits on it.
class SoundPort {
public:
    virtual ~SoundPort() = default;
    virtual bool available() = 0; // a wave-output device exists
    virtual void open(const std::string& player, const std::string& file) = 0;
    virtual void play(const std::string& player) = 0;
    virtual void stop(const std::string& player) = 0;
    void setOnFinished(std::function<void(const std::string& player)> handler) { m_onFinished = std::move(handler); }

protected:
    void finished(const std::string& player)
    {
        if (m_onFinished) {
            m_onFinished(player);
        }
    }

private:
    std::function<void(const std::string&)> m_onFinished;
};

} // namespace tutors
