#pragma once

#include <array>
#include <string>
#include <vector>

namespace kivobench {

// Register file cells a watch can show: 0..255 the registers by bank-1 address (80h.. for bank 1), then the
// pins of port A and port B.
constexpr int kPortAPinsCell = 256;
constexpr int kPortBPinsCell = 257;
constexpr int kWatchCells = 258;
constexpr int kMaxWatchLines = 23;

enum class WatchRadix { Decimal = 0, Hex = 1, Binary = 2 };

struct WatchEntry {
    std::string name; // at most 11 characters
    int cell = 0;
    WatchRadix radix = WatchRadix::Decimal;
};

// The registers the Watch window shows, one line each, filled from a List File's watch lines. PORTA and PORTB
// take two lines: the latch ("PA Out", "PB Out") and the pins ("PA In", "PB In").
class WatchList {
public:
    WatchList() { clear(); }

    void clear();
    // Whether the lines a register needs still fit.
    bool hasRoomFor(int cell) const;
    // Adds the line (or two) for a register 0..255; the caller checks hasRoomFor first.
    void insert(int cell, WatchRadix radix, const std::string& label);

    int count() const { return static_cast<int>(m_entries.size()); }
    const WatchEntry& entry(int line) const { return m_entries[static_cast<std::size_t>(line)]; }
    // The line that shows a cell (mirrored registers share their twin's line), or -1.
    int lineOf(int cell) const { return m_lineOf[static_cast<std::size_t>(cell)]; }

    // name + ": " + the value in the line's radix + nine blanks, cut to 50 characters.
    static std::string lineText(const WatchEntry& entry, int value);

private:
    void add(int cell, WatchRadix radix, std::string name);

    std::vector<WatchEntry> m_entries;
    std::array<int, kWatchCells> m_lineOf{};
};

} // namespace kivobench
