#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The program's help file. A Windows help name such as "KIVOSIM.HLP" maps to an HTML document of the same
// stem beside the program (kivosim.html, Kivosim.html: the name's case does not matter).
// Opens a help document beside the program through the desktop: a missing document is said in an information
// box, one the desktop cannot open in an error box.
bool openHelpDocument(const std::filesystem::path& path);

class HelpSystem {
public:
    static HelpSystem& instance();

    void setHelpFile(const std::string& name) { m_helpFile = name; }
    const std::string& helpFile() const { return m_helpFile; }
    std::filesystem::path document() const;

    bool showContents();
    void quit() { m_open = false; }
    bool isOpen() const { return m_open; }

private:
    std::string m_helpFile;
    bool m_open = false;
};

} // namespace platform
