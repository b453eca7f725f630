#pragma once

namespace kivohardware::irq {

// What the interrupt lessons keep besides the engine's counters: the blink pacing, the TMR0 model and EEPROM
// dissolve of lesson B, the program loop and fast repeat of lesson C, the LED and wake-up of lesson D. Start and a
// full stop set it back, so a lesson played again starts from the same state.
struct InterruptModels {
    int TickCounter = 0;
    int BlinkCount = 0;
    bool Tmr0On = false;
    int Tmr0Value = 0;
    int Tmr0Countdown = 0;
    int InstructionCount = 0;
    bool DissolveOn = false;
    int DissolveCount = 0;
    bool ProgramLoopOn = false;
    int LoopPlace = 16;
    int LoopPace = 0;
    int LoopPaceReload = 0;
    bool Tmr0Step = false;
    bool OverflowPending = false; // an overflow that came before the step waiting for it
    int RepeatPhase = 0;
    int LedState = 0;
    int WakeCounter = 0;
};

} // namespace kivohardware::irq
