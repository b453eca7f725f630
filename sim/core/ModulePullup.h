#pragma once

#include <string>

namespace kivosim {

// The pull-up mark's flash while OPTION's RBPU is 0: a short flash and a beep every 15 s of Timer2 ticks.
class ModulePullup {
public:
    // Timer2's part; true when the picture changed.
    bool tick(bool pullupOn, bool soundOn);
    std::string picture() const { return m_flash ? "pupb" : "pupa"; }
    int PullupTicks() const { return m_ticks; }

private:
    int m_ticks = 50;
    bool m_flash = false;
};

} // namespace kivosim
