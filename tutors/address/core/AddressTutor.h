#pragma once

#include "AddressControls.h"
#include "RamStreet.h"

#include "tutors/engine/core/LessonEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace kivoaddress {

// Values a lesson keeps of its own; all start afresh when a lesson starts.
// The addressing lessons' blinks: ten frames, one every five ticks.
constexpr int kBlinkFrames = 10;
constexpr int kBlinkPace = 5;

struct LessonValues {
    int pace = 0;      // ticks to the program counter's next count
    int shownPage = 0; // the roof-top view on the screen
    int house = 0;     // the house of that view that holds the entered address
    int target = 0;    // where the postman stops
    bool upperRoad = false;
    // The listings' register Count, and lesson 11's landing value, then its XOR result: a lesson that starts
    // finds both 0, whatever lesson played before.
    int CountValue = 0;
    int LoopTest = 0;
    int currentLine = -1;   // the listing's line shown silver; -1 none
    std::string pclathBits; // bits that PCLATH gives a GOTO or CALL
    int pclValue = 0;
    int previousPcl = 0;
    int addValue = 0;
    int pass = 0;
    int segmentPattern = 0;
};

// KivoAddress's tutor: the lesson engine with the addressing lessons, their table, the RAM street the lessons draw
// on, and the entry controls the lessons show.
class AddressTutor final : public tutors::TutorHooks {
public:
    static constexpr int kLessonCount = 11;
    static constexpr int kGotoCallPcl = 11;
    static constexpr int kOstrelTop = 378;

    explicit AddressTutor(tutors::EnginePorts ports);
    AddressTutor(const AddressTutor&) = delete;
    AddressTutor& operator=(const AddressTutor&) = delete;

    tutors::LessonEngine& engine() { return *m_engine; }
    RamStreet& street() { return m_street; }
    LessonValues& values() { return m_values; }
    const LessonValues& values() const { return m_values; }

    ParkedControl LButt{464, kParkedTop, ""};
    ParkedControl RButt{496, kParkedTop, ""};
    ParkedControl StatEdit{449, kParkedTop, "0"};
    ParkedControl InsEdit{320, kParkedTop, "0000101"};
    ParkedControl FSREdit{433, kParkedTop, "00000000"};
    ParkedControl PCLAEdit{197, kParkedTop, "00000000"};
    ParkedControl OKButt{544, kParkedTop, ""};
    OkMode ok;
    int EnteredAddress = 0;
    int RamView = 0;
    // The narration box red with a yellow border and white text instead of grey, silver and yellow.
    bool TextHighlight = false;
    void setTextHighlight(bool on);

    void OKButtClick();
    // The listing, registers and display of the Goto - Call - PCL lesson.
    void DrawPCLGotoCallScreen();
    void RButtClick();
    void LButtClick();
    // Only "0", "1", Backspace (8) and Enter (13) reach an entry box.
    static bool InsEditAccepts(char key);

    // The lesson waits at this step for OK: a lesson step calls it at each tick it waits.
    void awaitOk() { m_awaitingOk = true; }

    void started() override;
    void stepTick() override { m_awaitingOk = false; }
    void stopped(bool full) override;

private:
    static tutors::TutorSettings settings(const std::vector<tutors::Script>& scripts);
    std::vector<ParkedControl*> lessonControls();

    std::vector<tutors::Script> m_scripts;
    std::unique_ptr<tutors::LessonEngine> m_engine;
    RamStreet m_street;
    LessonValues m_values;
    bool m_awaitingOk = false;
};

} // namespace kivoaddress
