/*
 * Animates the clock signals on the timer 0 diagram, one tick per call of runModels. The external
 * wave scrolls past RA4 and counts its chosen edges; the internal clock divides ticks down to a
 * slower level whose rises step TMR0 directly or through the prescaler count. The lesson switches
 * either on through Tmr0Models, which holds the state between ticks, and the results show as wire
 * colours and binary digits. Some events also move the script on from a step named in the model.
 */
#include "Tmr0Models.h"

#include "Tmr0Circuit.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "tutors/engine/core/LessonEngine.h"

namespace kivohardware::tmr0 {

using namespace platform::colours;
using tutors::LessonEngine;

namespace {

constexpr int kWavePeriod = 26;
constexpr int kPanX = 55;
constexpr int kPanY = 165;
constexpr int kPanWidth = 20;
constexpr int kPanHeight = 15;

void drawValue(LessonEngine& e, int x, int y, int value)
{
    digits(e, x, y, tutors::DecToBinary(std::to_string(value % 256), 8), Aqua);
}

void processWave(LessonEngine& e, Tmr0Models& m, int level)
{
    // With EdgeSelect 1 the falling edge counts, because the wave's new level is then 0; with 0
    // the rising edge does.
    if (level != m.EdgeSelect) {
        paint(e, kEdgeWire, Red);
        paint(e, kTmr0InputWire, Red);
        ++m.WaveCount;
        drawValue(e, 489, 243, m.WaveCount);
        m.EdgeHighlight = 2;
    }
    paint(e, kRa4Wire, level ? Red : Lime);
}

void runWave(LessonEngine& e, Tmr0Models& m)
{
    if (++m.Fosc4Phase == 2) {
        paint(e, kFoscWire, Red);
    } else if (m.Fosc4Phase == 4) {
        m.Fosc4Phase = 0;
        paint(e, kFoscWire, Olive);
    }
    if (--m.WaveLeft == -kWavePeriod) {
        m.WaveLeft = 0;
    }
    // WaveLeft runs from 0 to -25 and wraps, so these two points are 13 ticks apart, half a
    // period.
    if (m.WaveLeft == -20) {
        processWave(e, m, 0);
    } else if (m.WaveLeft == -7) {
        processWave(e, m, 1);
    }
    if (m.WavePanVisible) {
        drawWavePanel(e, m);
    }
    // An edge sets 2 and the same tick already takes it to 1, so the wires stay red for one more
    // tick. The tenth edge moves the script only after they are olive again.
    if (m.EdgeHighlight != 0 && --m.EdgeHighlight == 0) {
        paint(e, kEdgeWire, Olive);
        paint(e, kTmr0InputWire, Olive);
        if (m.WaveCount == 10) {
            e.advanceFrom(m.WaveWaitStep);
        }
    }
}

void incrementTmr0(LessonEngine& e, Tmr0Models& m)
{
    if (m.Fosc4Level == 0) {
        paint(e, kFoscWire, Olive);
        paint(e, kTmr0InputWire, Olive);
        return;
    }
    if (++m.Tmr0Value > 255) {
        m.Tmr0Value = 0;
        // The overflow moves the script only from a step that waits for it.
        for (int step : m.OverflowWaitSteps) {
            if (e.advanceFrom(step)) {
                e.setDelay(50);
            }
        }
        digits(e, 528, 277, "1", Aqua);
        paint(e, kOverflowWire, Red);
        e.cue();
    }
    // The overflow wire was painted red at 0, so it stays lit for one whole count.
    if (m.Tmr0Value == 1) {
        paint(e, kOverflowWire, Olive);
    }
    paint(e, kFoscWire, Red);
    paint(e, kTmr0InputWire, Red);
    drawValue(e, 489, 243, m.Tmr0Value);
}

void incrementPrescale(LessonEngine& e, Tmr0Models& m)
{
    if (m.Fosc4Level == 1) {
        // At 1:4 the count shows 1, 2, 3, 4 and TMR0 steps on the 4; the count is cleared on the
        // following low level, so the match stays visible. The test is for equality, so the ratio
        // must not drop below the running count.
        if (++m.PrescaleCount == m.PrescaleRatio) {
            m.Tmr0Value = (m.Tmr0Value + 1) % 256;
            drawValue(e, 489, 243, m.Tmr0Value);
            paint(e, kPrescalerOutputWire, Red);
            paint(e, kTmr0InputWire, Red);
            if (m.PrescaleRatio == 4 && ++m.StepsAtRatio4 >= m.StepsToShowAtRatio4) {
                e.advanceFrom(m.RatioWaitStep);
            }
        }
        drawValue(e, 284, 320, m.PrescaleCount);
        paint(e, kFoscWire, Red);
        return;
    }
    for (const Seed seed : {kFoscWire, kPrescalerOutputWire, kTmr0InputWire, kOverflowWire}) {
        paint(e, seed, Olive);
    }
    if (m.PrescaleCount == m.PrescaleRatio) {
        digits(e, 284, 320, "00000000", Aqua);
        m.PrescaleCount = 0;
    }
}

void runInternalClock(LessonEngine& e, Tmr0Models& m)
{
    m.Osc1Level ^= 1;
    paint(e, kOsc1Wire, m.Osc1Level ? Lime : Olive);
    // The level flips on every eighth tick and only its high half counts, so a count comes once in
    // 16 ticks.
    if (++m.OscTickCount < 8) {
        return;
    }
    m.OscTickCount = 0;
    m.Fosc4Level ^= 1;
    if (m.ClockThroughPrescaler) {
        incrementPrescale(e, m);
    } else {
        incrementTmr0(e, m);
    }
}

} // namespace

void runModels(LessonEngine& e, Tmr0Models& m)
{
    if (m.RA4WaveOn) {
        runWave(e, m);
    }
    if (m.InternalClockOn) {
        runInternalClock(e, m);
    }
}

void drawWavePanel(LessonEngine& e, const Tmr0Models& m)
{
    platform::Raster& bg = e.canvas();
    bg.fillRect(kPanX, kPanY, kPanX + kPanWidth, kPanY + kPanHeight, Black);
    int previous = -1;
    for (int column = 0; column < kPanWidth; ++column) {
        // Folds the column into 0 to 25 even if the difference is negative. At WaveLeft -7 the
        // first column has phase 7, high; at -20 it has phase 20, low.
        const int phase = ((column - m.WaveLeft) % kWavePeriod + kWavePeriod) % kWavePeriod;
        const int level = phase < kWavePeriod / 2 ? 1 : 0;
        const int y = kPanY + (level ? 2 : kPanHeight - 3);
        if (previous >= 0 && previous != level) {
            bg.line(kPanX + column, kPanY + 2, kPanX + column, kPanY + kPanHeight - 3, White);
        }
        bg.setPixel(kPanX + column, y, White);
        previous = level;
    }
}

void hideWavePanel(LessonEngine& e, Tmr0Models& m)
{
    m.WavePanVisible = false;
    e.canvas().fillRect(kPanX, kPanY, kPanX + kPanWidth, kPanY + kPanHeight, Black);
}

} // namespace kivohardware::tmr0
