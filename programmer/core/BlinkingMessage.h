#pragma once

#include "platform/core/Timer.h"

#include <functional>

namespace kivoburner {

// The board set-up pages' message that blinks once a second until their button is pressed. It borrows the board
// dialogue's timer, which the set-up pages do not otherwise run before the button.
class BlinkingMessage {
public:
    BlinkingMessage(platform::Timer& timer, std::function<void()> show, std::function<void()> hide);

    // Shows the message; the next tick hides it.
    void start();
    // The timer goes back to the dialogue's 300 ms, stopped.
    void stop();
    bool blinking() const { return m_phase != Phase::Off; }
    void tick();

private:
    enum class Phase { Off, Hidden, Shown };

    platform::Timer& m_timer;
    std::function<void()> m_show;
    std::function<void()> m_hide;
    Phase m_phase = Phase::Off;
};

} // namespace kivoburner
