/*
 * Ties the hardware lessons to the engine that plays them and keeps the state they share. The
 * constructor builds the scripts first, then passes them through settings to a new engine, so a
 * script may use the engine only once it runs. Button clicks go to handlers that the running step
 * installed. The started, stopped and screenCleared methods put models, flags and parked pictures
 * back so that one lesson's leftovers do not show in another.
 */
#include "HardwareTutor.h"

#include "Lessons.h"

#include "tutors/engine/core/QuestLayout.h"

#include "platform/core/Random.h"

namespace kivohardware {

// Called while the constructor is still initialising members, so m_scripts must be declared before
// m_engine, and m_engine before m_timing.
tutors::TutorSettings HardwareTutor::settings(const std::vector<tutors::Script>& scripts)
{
    tutors::TutorSettings s;
    s.programName = "KivoHardware";
    s.programNameX = 270;
    s.lessons = {
        {"Introduction", "PIC Hardware Tutorial", 210, 0, 0},
        {"Clock Timing", "Clock Timing", 245, 4, 196},
        {"Instruction Timing", "Instruction Timing", 240, 6, 201},
        {"EEPROM Memory", "EEPROM Memory", 235, 9, 208},
        {"EEPROM Read", "EEPROM Read", 245, 0, 0},
        {"EEPROM Write", "EEPROM Write", 238, 0, 0},
        {"Reset", "Reset", 290, 11, 218},
        {"TMR0 - A", "TMR0 - A", 270, 7, 230},
        {"TMR0 - B", "TMR0 - B", 270, 6, 238},
        {"Watch Dog Timer", "Watch Dog Timer", 225, 6, 245},
        {"SLEEP", "SLEEP", 282, 7, 252},
        {"Interrupts - A", "Interrupts - A", 250, 6, 260},
        {"Interrupts - B", "Interrupts - B", 250, 3, 267},
        {"Interrupts - C", "Interrupts - C", 250, 4, 271},
        {"Interrupts - D", "Interrupts - D", 250, 0, 0},
    };
    // The 15 lessons above and the 15 scripts in the constructor are in the same order; keep them
    // so when adding one.
    tutors::attachScripts(s.lessons, scripts);
    // Pairs of lesson number, counted from 1, and step: {6, 173} is the closing advice of EEPROM
    // Write. Renumbering a script means changing its entry here.
    s.returnSteps = {{6, 173}, {11, 73}, {14, 205}, {15, 203}};
    s.skipRules = {{7, 104, 110}, {11, 70, 91}, {14, 198, 249, 240, 247}, {15, 200, 215}};
    s.questions = tutors::hardwareQuestions();
    s.players = {
        {"MediaPlayer3", "snore.wav"}, {"Buzzer", "buzzer.wav"}, {"Zap", "Zap2.wav"},  {"Moz", "Moz.wav"},
        {"NextSound", "bep.wav"},      {"correct", "crct.wav"},  {"Argh", "argh.wav"}, {"Applause", "App.wav"}};
    return s;
}

// The scripts only keep a reference to the tutor; they reach the engine when they run.
HardwareTutor::HardwareTutor(tutors::EnginePorts ports)
    : m_scripts{introScript(),
                clockingScript(),
                instructionScript(*this),
                eepromMemoryScript(),
                eepromReadScript(*this),
                eepromWriteScript(*this),
                resetScript(*this),
                tmr0AScript(*this),
                tmr0BScript(*this),
                watchdogScript(*this),
                sleepScript(*this),
                interruptsAScript(*this),
                interruptsBScript(*this),
                interruptsCScript(*this),
                interruptsDScript(*this)},
      m_subTutorials{{1, mclrTutorial(*this)},
                     {3, wdtResetTutorial(*this)},
                     {4, porTutorial(*this)},
                     {5, ostTutorial(*this)},
                     {6, pwrtTutorial(*this)}},
      m_sleepTutorials{{1, sleepIrqTutorial(*this)}, {2, sleepWdtTutorial(*this)}},
      m_engine(std::make_unique<tutors::LessonEngine>(settings(m_scripts), ports, this)), m_timing(*m_engine)
{
    FlyTimer.setOnTick([this] { FlyTimerTimer(); });
}

const tutors::Script* HardwareTutor::subTutorial(int choice) const
{
    const auto it = m_subTutorials.find(choice);
    // A choice without an entry, such as 2 or the 0 that stopped sets, gives nullptr. Otherwise
    // the pointer refers to the tutor's own map and must not outlive it.
    return it == m_subTutorials.end() ? nullptr : &it->second;
}

const tutors::Script* HardwareTutor::sleepTutorial(int choice) const
{
    const auto it = m_sleepTutorials.find(choice);
    return it == m_sleepTutorials.end() ? nullptr : &it->second;
}

void HardwareTutor::StopButtonClick()
{
    StopButton.press(*m_engine);
}

void HardwareTutor::holdClockUntilStop()
{
    m_engine->clock().setEnabled(false);
    // Replaces any handler already on the button, so call this after StopButton.show. The handler
    // works for one press: it removes itself, then lets the clock run again.
    StopButton.onPress = [this](tutors::LessonEngine& e) {
        StopButton.onPress = nullptr;
        e.clock().setEnabled(true);
    };
}

void HardwareTutor::OKButtonClick()
{
    OKButton.press(*m_engine);
}

bool HardwareTutor::EepEditAccepts(char key)
{
    // 8 is Backspace and 13 is Enter. Letting no sign through keeps typed numbers from being
    // negative.
    return (key >= '0' && key <= '9') || key == 8 || key == 13;
}

void HardwareTutor::firstTick()
{
    for (int& value : EepromImage) {
        value = platform::Random::program().below(255);
    }
}

void HardwareTutor::started()
{
    DogBlinkCount = 200 + platform::Random::program().below(200);
    // A stop that is not full leaves the models as they were, so a start resets them itself.
    tmr0Models = tmr0::Tmr0Models{};
    watchdogModel = watchdog::WatchdogModel{};
    sleepModel = sleep::SleepModel{};
    interruptModels = irq::InterruptModels{};
    m_engine->loadIfOn("MediaPlayer3", m_engine->playerFile("MediaPlayer3"));
}

void HardwareTutor::stopped(bool full)
{
    m_engine->sound().stop("MediaPlayer2");
    FlyTimer.setEnabled(false);
    FlyStarted = false;
    FlyVisible = false;
    FlyStep = 0;
    FlyImageX = kFlyParkedX; // a fly left where it stopped would stay on every later screen
    // A partial stop ends here and keeps the buttons, menus and a running EEPROM write; only the
    // sound and the fly are dealt with above.
    if (!full) {
        return;
    }
    tmr0Models = tmr0::Tmr0Models{};
    watchdogModel = watchdog::WatchdogModel{};
    ResetMenuOn = false;
    SleepMenuOn = false;
    InterruptButtonArmed = false;
    InterruptButtonDown = false;
    Rb0ButtonArmed = false;
    Rb0ButtonDown = false;
    sleepModel = sleep::SleepModel{};
    interruptModels = irq::InterruptModels{};
    OscillatorOn = false;
    OstCounting = false;
    PwrtCounting = false;
    ChipAsleep = false;
    WdtRunning = false;
    EepromWriting = false;
    // Parked together with the flag above, because writeAnimation moves the panel away only while
    // a write is running.
    EepPanX = 650;
    StopButton.hide();
    OKButton.hide();
    OKButton.enabled = true;
    EepEdit.visible = false;
    SubChoice = 0;
}

void HardwareTutor::screenCleared()
{
    EepGridX = 650;
}

} // namespace kivohardware
