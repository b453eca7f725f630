#pragma once

#include "lib/pic/RegisterFile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kivosim {

enum class PortBModuleKind { None, SevenSeg, RbChange, Rb0Int };

// The circuits that plug onto port B. Models: a seven-segment display with a lamp per pin, whose inputs it loads
// to 0; a key that pulls the input pins RB7..RB4 high (the port change interrupt); a key that pulls an input RB0
// high (the INT pin). Leaves out: the display's currents and multiplexing.
class ModulePortB {
public:
    static constexpr int kWidth = 92;
    static constexpr int kHeight = 147;

    explicit ModulePortB(RegisterFile& registers);

    void setChangeHandler(std::function<void()> handler) { m_changed = std::move(handler); }

    PortBModuleKind kind() const { return m_kind; }
    void choose(PortBModuleKind kind);

    // The pins with this module, given the latch and TRISB.
    std::uint8_t pins(std::uint8_t latch, std::uint8_t tris);

    // A press on the picture at (x, y); true when it hit the key of the module shown.
    bool press(int x, int y);

    std::string picture() const;
    // The pins the display shows: lamp i is bit i, segment k (1..8) is bit k - 1.
    std::uint8_t displayPins() const { return m_displayPins; }
    bool RbChangeKey() const { return m_rbChangeKey; }
    bool Rb0Key() const { return m_rb0Key; }

private:
    void notify();

    RegisterFile& m_registers;
    std::function<void()> m_changed;
    PortBModuleKind m_kind = PortBModuleKind::None;
    bool m_rbChangeKey = false;
    bool m_rb0Key = false;
    std::uint8_t m_displayPins = 0;
};

} // namespace kivosim
