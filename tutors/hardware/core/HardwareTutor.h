#pragma once

#include "InterruptModels.h"
#include "SleepScreen.h"
#include "TimingDiagram.h"
#include "Tmr0Models.h"
#include "WatchdogModel.h"

#include "tutors/engine/core/LessonButton.h"
#include "tutors/engine/core/LessonEngine.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kivohardware {

// KivoHardware's tutor: the lesson engine with the hardware lessons, their table and what this tutor adds to the
// engine's start, first tick and stop, and the lesson controls its scripts show.
class HardwareTutor final : public tutors::TutorHooks {
public:
    static constexpr int kLessonCount = 15;
    static constexpr int kSleepLesson = 11;
    static constexpr int kSleepMenuStep = 70;
    static constexpr int kSleepSubTutorialStep = 72;
    // The SLEEP - IRQ sub-tutorial's step that waits for the drawn RB0 button.
    static constexpr int kRb0ButtonWait = 86;
    // The Interrupts - D steps that wait for the drawn interrupt button: the first press and each repeat.
    static constexpr int kInterruptsDLesson = 15;
    static constexpr int kInterruptButtonWaits[] = {83, 201};

    explicit HardwareTutor(tutors::EnginePorts ports);
    HardwareTutor(const HardwareTutor&) = delete;
    HardwareTutor& operator=(const HardwareTutor&) = delete;

    tutors::LessonEngine& engine() { return *m_engine; }
    TimingDiagram& timing() { return m_timing; }

    // The red lesson button (Move On, OK, ADDRESS, Again), shown by a lesson with what a press does.
    tutors::LessonButton StopButton{{false, 532, 340, "Move On"}, {}};
    tutors::LessonButton OKButton{{false, 560, 407, "OK"}, {}};
    tutors::LessonControl EepEdit{false, 72, 300, "0"};
    int EepGridX = 650;
    // The EEPROM view's rows 1 to 5: address and data as decimal text.
    std::array<std::pair<std::string, std::string>, 5> EepGridRows{};
    std::string EepAddressText;
    // The EEPROM Write lesson: the typed byte, and the write shown dot by dot in the panel over the view's cell.
    std::string EepDataText;
    bool DataTruncated = false;
    bool EepromWriting = false;
    int WriteTicks = 0;
    int EepPanX = 650;
    platform::Raster EepImage{40, 16, platform::colours::White};
    platform::Raster DatImage{40, 16, platform::colours::White};
    std::array<int, 64> EepromImage{};
    int DogBlinkCount = 0;
    int SubChoice = 0;

    // The Reset lesson's mouse menu and the fly that visits the watch dog while it waits.
    bool ResetMenuOn = false;
    bool FlyStarted = false;
    bool FlyVisible = false;
    int FlyStep = 0;
    int FlyX = 0;
    int FlyY = 0;
    static constexpr int kFlyParkedX = 700; // beyond the window's right edge
    int FlyImageX = kFlyParkedX;            // where the 2 x 2 fly picture stands
    int FlyImageY = 376;
    platform::Timer FlyTimer{100};
    // The Reset sub-tutorials' models: the crystal and the power-up timers, the watchdog and the program counter.
    bool OscillatorOn = false;
    bool OstCounting = false;
    bool PwrtCounting = false;
    bool ChipAsleep = false;
    bool WdtRunning = false; // the WDT Reset sub-tutorial's watchdog and program counter count
    int TimerCount = -1;
    int ClockPhase = 0;
    int TickDivider = 0;
    int PwrtTickCount = 0;
    int PwrtClockPhase = 0;
    int PcValue = 0;
    // The SLEEP lesson's mouse menu, its drawn RB0 button and the eyes and models of its sub-tutorials.
    bool SleepMenuOn = false;
    bool Rb0ButtonArmed = false;
    bool Rb0ButtonDown = false;
    // The Interrupts - D lesson's drawn push button.
    bool InterruptButtonArmed = false;
    bool InterruptButtonDown = false;
    sleep::SleepModel sleepModel;
    // The interrupt lessons' models.
    irq::InterruptModels interruptModels;
    // The TMR0 - B lesson's clock models.
    tmr0::Tmr0Models tmr0Models;
    // The Watch Dog Timer lesson's model.
    watchdog::WatchdogModel watchdogModel;
    platform::Raster SavedScreen; // the diagram kept while a register table covers it

    void StopButtonClick();
    // The lesson clock stops until the red button is pressed (the lesson waits for the student's entry).
    void holdClockUntilStop();
    void OKButtonClick();
    // Only digits, Backspace (8) and Enter (13) reach the box.
    static bool EepEditAccepts(char key);
    void BgMouseMove(int x, int y);
    void BgMouseDown(int x, int y);
    void BgMouseUp(int x, int y);
    void FlyTimerTimer();
    // Arms the fly: it comes 8 s later.
    void armFly();
    // The Reset lesson's sub-tutorial of a menu choice (1 MCLR, 3 WDT Reset, 4 POR, 5 OST, 6 PWRT).
    const tutors::Script* subTutorial(int choice) const;
    // The SLEEP lesson's sub-tutorial of a menu choice (1 interrupt, 2 watchdog).
    const tutors::Script* sleepTutorial(int choice) const;

    void firstTick() override;
    void started() override;
    void stopped(bool full) override;
    void screenCleared() override;

private:
    void resetMenuMove(int x, int y);
    void resetMenuClick();
    void sleepMenuMove(int x, int y);
    void sleepMenuClick();
    // A menu's hint on the narration box's third line, padded with blanks to cover a longer one; the wait goes on.
    void menuPrompt(const char* text, std::size_t width);

    static tutors::TutorSettings settings(const std::vector<tutors::Script>& scripts);

    std::vector<tutors::Script> m_scripts;
    std::map<int, tutors::Script> m_subTutorials;
    std::map<int, tutors::Script> m_sleepTutorials;
    std::unique_ptr<tutors::LessonEngine> m_engine;
    TimingDiagram m_timing;
};

} // namespace kivohardware
