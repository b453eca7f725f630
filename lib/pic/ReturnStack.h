#pragma once

#include <array>
#include <cstdint>

namespace kivosim {

// The eight-level return stack, entry 0 the top. Unlike the chip's circular stack, a ninth push and a pop
// from an empty stack are refused, so the simulator can stop the run and say so.
class ReturnStack {
public:
    static constexpr int kLevels = 8;

    void clear() { m_depth = 0; }
    int depth() const { return m_depth; }
    bool full() const { return m_depth == kLevels; }
    bool empty() const { return m_depth == 0; }
    // Entry by level from the top (0 = top); only levels below depth() hold an address.
    std::uint16_t entry(int level) const { return m_entries[static_cast<std::size_t>(m_depth - 1 - level)]; }

    bool push(std::uint16_t address)
    {
        if (full()) {
            return false;
        }
        m_entries[static_cast<std::size_t>(m_depth++)] = address;
        return true;
    }
    bool pop(std::uint16_t& address)
    {
        if (empty()) {
            return false;
        }
        address = m_entries[static_cast<std::size_t>(--m_depth)];
        return true;
    }

private:
    std::array<std::uint16_t, kLevels> m_entries{}; // bottom first
    int m_depth = 0;
};

} // namespace kivosim
