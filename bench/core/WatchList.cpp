/*
 * Keeps the watch lines in order together with a reverse table from register cell to line, so a
 * changed cell finds its line without a search. insert() splits a port into latch and pins
 * entries, and add() updates both structures, which must stay in step.
 */
#include "WatchList.h"

#include "bench/core/NumberText.h"
#include "lib/numbers/NumberText.h"

namespace kivobench {
namespace {

constexpr int kPortA = 0x05;
constexpr int kPortB = 0x06;

// The register at the same place in the other bank, or -1 when each bank has its own.
int twinOf(int cell)
{
    const int f = cell & 0x7F;
    const bool mirrored =
        f == 0x00 || f == 0x02 || f == 0x03 || f == 0x04 || f == 0x0A || f == 0x0B || (f >= 0x0C && f <= 0x4F);
    // Flipping bit 7 gives the other bank's address: 0x20 and 0xA0 are twins, while 0x05 has none.
    // The limit matters for the port A pins cell, 256, whose low seven bits are 0 and would
    // otherwise yield 384, beyond the table.
    return mirrored && cell < 0x100 ? cell ^ 0x80 : -1;
}

std::string valueText(WatchRadix radix, int value)
{
    switch (radix) {
    case WatchRadix::Hex:
        return DecToByteHex(value) + "h";
    case WatchRadix::Binary:
        return "b" + kivosim::DecToBinary(std::to_string(value & 0xFF));
    case WatchRadix::Decimal:
        break;
    }
    return std::to_string(value) + " dec";
}

} // namespace

void WatchList::clear()
{
    m_entries.clear();
    m_lineOf.fill(-1);
}

bool WatchList::hasRoomFor(int cell) const
{
    const int needed = cell == kPortA || cell == kPortB ? 2 : 1;
    return count() + needed <= kMaxWatchLines;
}

void WatchList::insert(int cell, WatchRadix radix, const std::string& label)
{
    if (cell == kPortA || cell == kPortB) {
        add(cell, radix, cell == kPortA ? "PA Out" : "PB Out");
        add(cell == kPortA ? kPortAPinsCell : kPortBPinsCell, radix, cell == kPortA ? "PA In" : "PB In");
        return;
    }
    add(cell, radix, label.substr(0, 11));
}

void WatchList::add(int cell, WatchRadix radix, std::string name)
{
    // The count before the push is the new entry's index, so this has to come before push_back().
    m_lineOf[static_cast<std::size_t>(cell)] = count();
    if (const int twin = twinOf(cell); twin >= 0) {
        m_lineOf[static_cast<std::size_t>(twin)] = count();
    }
    m_entries.push_back({std::move(name), cell, radix});
}

std::string WatchList::lineText(const WatchEntry& entry, int value)
{
    // Thirteen characters hold a full 11-character name plus the colon and blank.
    std::string text = (entry.name + ": ").substr(0, 13) + valueText(entry.radix, value) + std::string(9, ' ');
    if (text.size() > 50) {
        text.resize(50);
    }
    return text;
}

} // namespace kivobench
