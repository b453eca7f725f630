#pragma once

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

#include <QString>
#include <memory>

class QSoundEffect;

namespace platform {

// "Text|*.txt|All files|*.*" -> "Text (*.txt);;All files (*.*)"
QString qtFileFilter(const std::string& filter);

// The real desktop: Qt message boxes, the system beep, Qt file dialogs, the desktop's document opener
// and Qt Multimedia for wave files.
class QtDesktop final : public MessageSink, public Desktop {
public:
    QtDesktop();
    ~QtDesktop() override;

    Answer show(const Message& message) override;
    void beep(BeepKind kind) override;

    std::optional<std::string> chooseFile(const FileDialogRequest& request) override;
    bool openDocument(const std::string& path) override;
    int waveOutputCount() override;
    void playSound(const std::string& path) override;
    void stopSound() override;

private:
    std::unique_ptr<QSoundEffect> m_sound;
};

} // namespace platform
