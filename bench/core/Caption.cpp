/*
 * Builds the main window's title from a fixed program name and two stored pieces, each replaced
 * whole by its own setter, and adds the run state only when asked.
 */
#include "Caption.h"

#include <filesystem>

namespace kivobench {

std::string Caption::withTag(Tag tag) const
{
    switch (tag) {
    case Tag::Running:
        return base() + "    < RUNNING >";
    case Tag::Paused:
        return base() + "    < PAUSED >";
    case Tag::SingleStep:
        return base() + "    < SINGLE STEP >";
    case Tag::None:
        break;
    }
    return base();
}

std::string DeleteExtension(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    // Without a dot, find gives npos and the whole name stays. "a.b.cir" becomes "a", where the
    // stem() used for the list file would keep "a.b".
    return name.substr(0, name.find('.'));
}

void Caption::setListFile(const std::string& path)
{
    m_listPart = part("List File = ", std::filesystem::path(path).stem().string());
}

void Caption::setCircuitFile(const std::string& path)
{
    m_circuitPart = part("Circuit File = ", DeleteExtension(path));
}

std::string Caption::part(const std::string& lead, const std::string& name)
{
    std::string text = lead + name + "    ";
    if (text.size() > 40) {
        text.resize(40);
    }
    return text;
}

} // namespace kivobench
