/*
 * Maps player names to wave sounds: open() prepares an effect, play() starts it, and finished()
 * reports the end, also when there is nothing to play. Built without KIVO_HAVE_MULTIMEDIA, a play
 * only reports its end and stop() does nothing.
 */
#include "QtSoundPort.h"

#include "platform/core/Desktop.h"
#include "platform/core/ProgramFolder.h"

#include <QUrl>
#include <filesystem>
#ifdef KIVO_HAVE_MULTIMEDIA
#include <QSoundEffect>
#endif

namespace tutors {

struct QtSoundPort::Player {
    std::string file;
#ifdef KIVO_HAVE_MULTIMEDIA
    std::unique_ptr<QSoundEffect> effect;
#endif
};

// Defined here because destroying the map needs the complete Player type.
QtSoundPort::QtSoundPort() = default;
QtSoundPort::~QtSoundPort() = default;

bool QtSoundPort::available()
{
    return platform::desktop().waveOutputCount() > 0;
}

void QtSoundPort::open(const std::string& player, const std::string& file)
{
    auto& slot = m_players[player];
    if (!slot) {
        slot = std::make_unique<Player>();
    }
    slot->file = file;
#ifdef KIVO_HAVE_MULTIMEDIA
    // The old effect goes before the checks, so a failed open leaves the player silent instead of
    // holding the previous sound.
    slot->effect.reset();
    const std::filesystem::path path = platform::fileInProgramFolder(file);
    if (!available() || !std::filesystem::exists(path)) {
        return;
    }
    slot->effect = std::make_unique<QSoundEffect>();
    slot->effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    QSoundEffect* effect = slot->effect.get();
    connect(effect, &QSoundEffect::playingChanged, this, [this, player, effect] {
        // The signal fires on start as well as on end; only the end is reported.
        if (!effect->isPlaying()) {
            finished(player);
        }
    });
#endif
}

void QtSoundPort::play(const std::string& player)
{
#ifdef KIVO_HAVE_MULTIMEDIA
    const auto it = m_players.find(player);
    if (it != m_players.end() && it->second->effect && it->second->effect->status() != QSoundEffect::Error) {
        it->second->effect->play();
        return;
    }
#endif
    // Runs inside play(), so the caller gets the end before play() returns, also for a player
    // never opened.
    finished(player);
}

void QtSoundPort::stop(const std::string& player)
{
#ifdef KIVO_HAVE_MULTIMEDIA
    const auto it = m_players.find(player);
    if (it != m_players.end() && it->second->effect) {
        it->second->effect->stop();
    }
#else
    (void)player;
#endif
}

} // namespace tutors
