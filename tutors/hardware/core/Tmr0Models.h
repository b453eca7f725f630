#pragma once

namespace tutors {
class LessonEngine;
}

namespace kivohardware::tmr0 {

// The clock models the TMR0 - B lesson runs beside its narration, one tick of the lesson clock at a time.
struct Tmr0Models {
    bool InternalClockOn = false;
    bool RA4WaveOn = false;
    int ClockThroughPrescaler = 0;
    int Osc1Level = 0;
    int OscTickCount = 0;
    int Fosc4Level = 0;
    int Tmr0Value = 0;
    int PrescaleCount = 0;
    int PrescaleRatio = 0;
    int EdgeSelect = 1;
    int WaveCount = 0;
    int EdgeHighlight = 0;
    int Fosc4Phase = 0;
    // The RA4 signal's picture: its left edge scrolls from 0 to -25, and the panel shows it while visible.
    int WaveLeft = 0;
    bool WavePanVisible = false;
    // TMR0 steps counted at 1:4, which end the 1:4 demonstration.
    int StepsAtRatio4 = 0;
    // The lesson steps the models' events move on from: an overflow, ten counted edges, enough steps at 1:4.
    int OverflowWaitSteps[2] = {35, 53};
    int WaveWaitStep = 150;
    int RatioWaitStep = 116;
    int StepsToShowAtRatio4 = 4;
};

// Runs the wave and the internal clock models for one tick, as the lesson's state says.
void runModels(tutors::LessonEngine& e, Tmr0Models& m);
// The RA4 signal's panel at 55, 165, drawn from the wave's left edge.
void drawWavePanel(tutors::LessonEngine& e, const Tmr0Models& m);
void hideWavePanel(tutors::LessonEngine& e, Tmr0Models& m);

} // namespace kivohardware::tmr0
