#pragma once

#include <functional>

namespace kivosim {

// Steps of the first tick that other parts of the simulator fill in; each does nothing until it is set.
struct StartUpSteps {
    std::function<void()> readPortSettings; // com.dat
    std::function<void()> probeSound;       // enables the sound item when a wave output exists
    std::function<void()> setNewImages;     // the animation's pictures
    std::function<void()> setPrescale;      // prescaler from OPTION
    std::function<void()> drawBackground;
    std::function<void()> clearLines; // TMR0 clock wiring highlight
};

} // namespace kivosim
