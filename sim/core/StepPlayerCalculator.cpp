/*
 * Shows an arithmetic or logic result on a panel that runs on its own timer while the 50 ms
 * animation stands still. doAluDisplay fills the panel from the current plan, stops the animation
 * timer and starts the calculator timer. calculatorTick then reveals one phase per tick and swaps
 * the timers back at phase 20, so the script's next step waits until the panel has closed.
 */
#include "sim/core/StepPlayer.h"

#include "platform/core/Desktop.h"

// The calculator panel that opens over the ALU for an arithmetic or logic result, phase by phase.
namespace kivosim {

namespace {

constexpr int kCalcIntervalMs = 200;
constexpr int kCalcSlowIntervalMs = 350;

void playWhenSoundOn(const RunFlags& flags, const char* wave)
{
    if (flags.soundOn) {
        platform::playWave(wave);
    }
}

} // namespace

void StepPlayer::doAluDisplay()
{
    if (!m_aluShow || !m_flags.visual || !m_flags.alu) {
        return;
    }
    m_animation.setEnabled(false);
    CalculatorLook& calc = m_display.calculator;
    // A negative plan value leaves its line blank, while 0 is a real value and shows as "0".
    calc.top = m_plan.calcTop < 0 ? "" : std::to_string(m_plan.calcTop);
    calc.bottom = m_plan.calcBottom < 0 ? "" : std::to_string(m_plan.calcBottom);
    calc.answer = m_plan.calcAnswer < 0 ? "" : std::to_string(m_plan.calcAnswer);
    calc.destinationMark = m_plan.destinationMark;
    calc.z = m_plan.zCaption;
    calc.dc = m_plan.dcCaption;
    calc.c = m_plan.cCaption;
    calc.picture = 1;
    calc.answerVisible = calc.destinationVisible = calc.flagsVisible = false;
    calc.visible = true;
    m_calcPhase = 0;
    m_calcTimer.setInterval(kCalcIntervalMs);
    m_calcTimer.setEnabled(true);
}

// Phases without a case just hold the picture: 13 to 19 keep the finished sum readable. Only the
// wait after phase 1 is long, so one opening takes about 20 x 200 + 350 = 4350 ms.
void StepPlayer::calculatorTick()
{
    CalculatorLook& calc = m_display.calculator;
    m_display.clockPhase += 2;
    if (m_display.clockPhase > 10) {
        m_display.clockPhase = 0;
    }
    switch (m_calcPhase) {
    case 0:
        playWhenSoundOn(m_flags, "calc.wav");
        break;
    case 1:
        calc.picture = 2;
        m_calcTimer.setInterval(kCalcSlowIntervalMs);
        break;
    case 2:
        calc.picture = 3;
        m_calcTimer.setInterval(kCalcIntervalMs);
        break;
    case 3:
    case 4:
    case 5:
    case 6:
        calc.picture = m_calcPhase + 1;
        break;
    case 7:
        calc.answerVisible = true;
        break;
    case 9:
        calc.destinationVisible = true;
        break;
    case 12:
        calc.flagsVisible = true;
        break;
    case 20:
        m_calcTimer.setEnabled(false);
        m_animation.setEnabled(true);
        calc.visible = calc.answerVisible = calc.destinationVisible = calc.flagsVisible = false;
        break;
    default:
        break;
    }
    ++m_calcPhase;
    changed();
}

} // namespace kivosim
