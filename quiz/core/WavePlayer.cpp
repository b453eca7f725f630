/*
 * Plays a wave file and tells a caller when it should have ended, using a one-shot timer set to
 * the file's playing time.
 */
#include "WavePlayer.h"

#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"
#include "platform/core/WaveLength.h"

#include <algorithm>
#include <filesystem>
#include <utility>

namespace kivoask {
WavePlayer::WavePlayer(std::string fileName) : m_fileName(std::move(fileName))
{
    m_endTimer.setOnTick([this] { ended(); });
}

void WavePlayer::play()
{
    if (m_fileName.empty() || platform::desktop().waveOutputCount() <= 0) {
        return;
    }
    platform::desktop().playSound(platform::fileInProgramFolder(m_fileName).string());
}

void WavePlayer::playThenNotify(std::function<void()> onEnd)
{
    m_onEnd = std::move(onEnd);
    play();
    const auto length = platform::waveLengthMs(platform::fileInProgramFolder(m_fileName));
    // An unreadable length counts as 0 and is raised to 1 ms, so onEnd still runs.
    m_endTimer.setInterval(std::max(1, length.value_or(0)));
    m_endTimer.setEnabled(true);
}

void WavePlayer::ended()
{
    m_endTimer.setEnabled(false);
    // Emptied before the call, so the callback may itself start playThenNotify and keep its new
    // onEnd.
    if (auto onEnd = std::exchange(m_onEnd, {})) {
        onEnd();
    }
}

} // namespace kivoask
