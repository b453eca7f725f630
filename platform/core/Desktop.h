#pragma once

#include <optional>
#include <string>

namespace platform {

struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    std::string filter; // "Text|*.txt|All files|*.*", as the Parts write it
    std::string initialDir;
    std::string fileName;   // proposed name
    std::string defaultExt; // added to a name typed without one
};

// What the desktop does for a program besides message boxes: file dialogs, opening documents, sound.
// The Qt layer supplies the real one; tests install a recorder.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual std::optional<std::string> chooseFile(const FileDialogRequest& request) = 0;
    virtual bool openDocument(const std::string& path) = 0;
    virtual int waveOutputCount() = 0;
    virtual void playSound(const std::string& path) = 0;
    virtual void stopSound() = 0;
};

void setDesktop(Desktop* desktop); // nullptr: no dialogs (they return nothing), no documents, no sound
Desktop& desktop();

std::optional<std::string> askOpenFileName(const std::string& title, const std::string& filter,
                                           const std::string& initialDir = {}, const std::string& fileName = {});
std::optional<std::string> askSaveFileName(const std::string& title, const std::string& filter,
                                           const std::string& initialDir = {}, const std::string& fileName = {},
                                           const std::string& defaultExt = {});

// Plays a wave file from the program's folder when a wave-output device exists; never blocks, never fails loudly.
void playWave(const std::string& fileName);

} // namespace platform
