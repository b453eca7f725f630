/*
 * Forwards file dialogs, document opening and wave playback to the installed desktop, or to a
 * headless one while none is set. Callers therefore never test for null: the headless desktop
 * answers as if the user had cancelled and no sound device existed. The installed pointer is
 * borrowed and must stay valid until it is replaced.
 */
#include "Desktop.h"

#include "ProgramFolder.h"

namespace platform {
namespace {

class HeadlessDesktop final : public Desktop {
public:
    std::optional<std::string> chooseFile(const FileDialogRequest&) override { return std::nullopt; }
    bool openDocument(const std::string&) override { return false; }
    int waveOutputCount() override { return 0; }
    void playSound(const std::string&) override {}
    void stopSound() override {}
};

HeadlessDesktop g_headless;
Desktop* g_desktop = nullptr;

} // namespace

void setDesktop(Desktop* desktop)
{
    g_desktop = desktop;
}

Desktop& desktop()
{
    return g_desktop ? *g_desktop : g_headless;
}

std::optional<std::string> askOpenFileName(const std::string& title, const std::string& filter,
                                           const std::string& initialDir, const std::string& fileName)
{
    // The last field, the default extension, stays empty because this function takes none.
    return desktop().chooseFile({FileDialogRequest::Kind::Open, title, filter, initialDir, fileName, {}});
}

std::optional<std::string> askSaveFileName(const std::string& title, const std::string& filter,
                                           const std::string& initialDir, const std::string& fileName,
                                           const std::string& defaultExt)
{
    return desktop().chooseFile({FileDialogRequest::Kind::Save, title, filter, initialDir, fileName, defaultExt});
}

void playWave(const std::string& fileName)
{
    // The headless desktop reports 0 devices, so without an installed desktop no path is built.
    if (desktop().waveOutputCount() > 0) {
        desktop().playSound((programFolder() / fileName).string());
    }
}

} // namespace platform
