#include "WavePlayer.h"

#include "WaveLength.h"
#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace kivoask {
namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace

std::string findBesideProgram(const std::string& fileName)
{
    const std::filesystem::path folder = platform::programFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (sameIgnoringCase(entry.path().filename().string(), fileName)) {
            return entry.path().string();
        }
    }
    return (folder / fileName).string();
}

WavePlayer::WavePlayer(std::string fileName) : m_fileName(std::move(fileName))
{
    m_endTimer.setOnTick([this] { ended(); });
}

void WavePlayer::play()
{
    if (m_fileName.empty() || platform::desktop().waveOutputCount() <= 0) {
        return;
    }
    platform::desktop().playSound(findBesideProgram(m_fileName));
}

void WavePlayer::playThenNotify(std::function<void()> onEnd)
{
    m_onEnd = std::move(onEnd);
    play();
    const auto length = waveLengthMs(std::filesystem::path(findBesideProgram(m_fileName)));
    m_endTimer.setInterval(std::max(1, length.value_or(0)));
    m_endTimer.setEnabled(true);
}

void WavePlayer::ended()
{
    m_endTimer.setEnabled(false);
    if (auto onEnd = std::exchange(m_onEnd, {})) {
        onEnd();
    }
}

} // namespace kivoask
