/*
 * Alternates the show and hide callbacks on each tick, using a borrowed timer that start sets to
 * the blink interval and stop hands back, disabled, at the dialogue's own.
 */
#include "BlinkingMessage.h"

#include "BoardDialogue.h"

#include <utility>

namespace kivoburner {
namespace {

constexpr int kBlinkMs = 1000;

} // namespace

BlinkingMessage::BlinkingMessage(platform::Timer& timer, std::function<void()> show, std::function<void()> hide)
    : m_timer(timer), m_show(std::move(show)), m_hide(std::move(hide))
{
}

void BlinkingMessage::start()
{
    m_show();
    m_phase = Phase::Shown;
    m_timer.setInterval(kBlinkMs);
    m_timer.setEnabled(true);
}

void BlinkingMessage::stop()
{
    m_timer.setEnabled(false);
    m_timer.setInterval(BoardDialogue::kTickMs);
    m_phase = Phase::Off;
}

void BlinkingMessage::tick()
{
    // Off would hide too and leave the phase Hidden, so ticks belong between start and stop.
    if (m_phase == Phase::Hidden) {
        m_show();
        m_phase = Phase::Shown;
    } else {
        m_hide();
        m_phase = Phase::Hidden;
    }
}

} // namespace kivoburner
