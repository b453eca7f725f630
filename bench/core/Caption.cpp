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

std::string Caption::part(const std::string& lead, const std::string& path)
{
    std::string text = lead + std::filesystem::path(path).stem().string() + "    ";
    if (text.size() > 40) {
        text.resize(40);
    }
    return text;
}

} // namespace kivobench
