/*
 * Turns the configured help name into a document in the program's folder, hands it to the desktop
 * and remembers whether that worked.
 */
#include "Help.h"

#include "Desktop.h"
#include "Messages.h"
#include "ProgramFolder.h"

#include <algorithm>
#include <cctype>

namespace platform {

HelpSystem& HelpSystem::instance()
{
    static HelpSystem help;
    return help;
}

std::filesystem::path HelpSystem::document() const
{
    // With no help file set the path is empty, which openHelpDocument turns down without showing a
    // message.
    if (m_helpFile.empty()) {
        return {};
    }
    std::string stem = std::filesystem::path(m_helpFile).stem().string();
    std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
    // Help names come as on Windows, in any case: the document is found as sounds are.
    return fileInProgramFolder(stem + ".html");
}

bool openHelpDocument(const std::filesystem::path& path)
{
    if (path.empty()) {
        return false;
    }
    // With an error_code, exists() reports trouble by returning false instead of throwing, so a
    // path that cannot be checked counts as missing.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        showMessage("There is no help document " + path.string() + ".", MessageType::Information);
        return false;
    }
    if (!desktop().openDocument(path.string())) {
        showMessage("The help document " + path.string() + " could not be opened.", MessageType::Error);
        return false;
    }
    return true;
}

bool HelpSystem::showContents()
{
    // A failed attempt also clears the open state left by an earlier success.
    m_open = openHelpDocument(document());
    return m_open;
}

} // namespace platform
