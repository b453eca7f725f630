#pragma once

#include "tutors/engine/core/Ports.h"

#include <QObject>
#include <map>
#include <memory>

class QSoundEffect;

namespace tutors {

// The tutors' media players over Qt Multimedia, one sound effect per player, with wave files from the program's
// folder. Without an audio output, or for a file that is missing or cannot play, a play reports its end at once.
class QtSoundPort final : public QObject, public SoundPort {
    Q_OBJECT
public:
    QtSoundPort();
    ~QtSoundPort() override;

    bool available() override;
    void open(const std::string& player, const std::string& file) override;
    void play(const std::string& player) override;
    void stop(const std::string& player) override;

private:
    struct Player;
    std::map<std::string, std::unique_ptr<Player>> m_players;
};

} // namespace tutors
