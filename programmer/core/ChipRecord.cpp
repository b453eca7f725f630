#include "ChipRecord.h"

#include <charconv>

namespace kivoburner {

int ChipRecord::number(int line, int fallback) const
{
    const std::string& text = lines[static_cast<std::size_t>(line)];
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end && !text.empty() ? value : fallback;
}

ChipRecord::BitTest ChipRecord::bitTest(int slot) const
{
    return {number(kBitTests + 2 * slot, -1), lines[static_cast<std::size_t>(kBitTests + 2 * slot + 1)] != "False"};
}

// A hand-edited record may name a file elsewhere ("..\\x.bmp", "/etc/x"): only its base name is looked up, in the
// program's folder.
std::string iconBaseName(const std::string& file)
{
    const std::size_t cut = file.find_last_of("/\\");
    std::string base = cut == std::string::npos ? file : file.substr(cut + 1);
    return base == "." || base == ".." ? std::string{} : base;
}

ChipRecord::IconSlot ChipRecord::iconSlot(int slot) const
{
    return {number(kIconSlots + 2 * slot, -1),
            iconBaseName(lines[static_cast<std::size_t>(kIconSlots + 2 * slot + 1)])};
}

} // namespace kivoburner
