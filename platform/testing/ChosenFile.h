#pragma once

#include "platform/core/Desktop.h"

#include <optional>
#include <string>
#include <utility>

namespace platform::testing {

// The desktop of a timed run of a window: every file dialog gets the one file named on the command line, no
// document opens and nothing sounds.
class ChosenFile final : public Desktop {
public:
    explicit ChosenFile(std::string path) : m_path(std::move(path)) {}
    std::optional<std::string> chooseFile(const FileDialogRequest&) override { return m_path; }
    bool openDocument(const std::string&) override { return false; }
    int waveOutputCount() override { return 0; }
    void playSound(const std::string&) override {}
    void stopSound() override {}

private:
    std::string m_path;
};

} // namespace platform::testing
