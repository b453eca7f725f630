#pragma once

#include "platform/core/Timer.h"

#include <functional>
#include <string>

namespace kivoask {

// One of the quiz's media players: a wave file beside the program, played when a wave-output device exists.
// Its end is told by a timer of the file's playing time, so a sound that cannot play, or plays without reporting
// its end, still ends on time.
class WavePlayer {
public:
    explicit WavePlayer(std::string fileName = {});

    void setFileName(std::string fileName) { m_fileName = std::move(fileName); }
    const std::string& fileName() const { return m_fileName; }

    void play();
    void playThenNotify(std::function<void()> onEnd);

    platform::Timer& endTimer() { return m_endTimer; }

private:
    void ended();

    std::string m_fileName;
    platform::Timer m_endTimer{1};
    std::function<void()> m_onEnd;
};

} // namespace kivoask
