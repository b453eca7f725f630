/*
 * Assembles the tutor from its scripts, a settings table and the lesson engine, and handles the
 * engine's callbacks for stops and finished sounds. The scripts are built first, the settings take
 * them in, and the engine is created from the settings, an order that rests on m_scripts being
 * declared before m_engine. A flag shared by the two callbacks decides whether the computer sound
 * starts again when it ends.
 */
#include "PinsTutor.h"

#include "Lessons.h"

#include "tutors/engine/core/QuestLayout.h"

#include "lib/numbers/NumberText.h"

namespace kivopins {

using namespace platform::colours;

tutors::TutorSettings PinsTutor::settings(const std::vector<tutors::Script>& scripts)
{
    tutors::TutorSettings s;
    s.programName = "KivoPins";
    s.programNameX = 270;
    s.lessons = {
        {"Introduction", "PIC Port Pin Tutorial", 210, 0, 0},
        {"Latches # 1", "Latch Basics", 260, 4, 119},
        {"Latches # 2", "Using The Latch", 245, 2, 124},
        {"Using The Port # 1", "Input Latch", 264, 4, 127},
        {"Using The Port # 2", "Output Latch", 260, 5, 132},
        {"Using The Port # 3", "Latch Switching", 225, 3, 138},
        {"Addressing", "Addressing The Ports", 212, 4, 142},
        {"Write Example", "Write To PortB", 252, 0, 0},
        {"Read Example", "Read From PortA", 250, 2, 147},
        {"Read Modify Write", "Read Modify Write To A Port", 190, 3, 150},
        {"Floating Inputs", "Floating Inputs", 253, 5, 154},
        {"Schmitt Trigger", "RA4 Schmitt Trigger Input", 200, 3, 160},
        {"Open Collector", "RA4 Open Collector", 200, 3, 164},
        {"Timer Control", "RA4 Timer Input", 250, 5, 168},
        {"RB0 Interrupt", "RB0 Interrupt", 254, 7, 174},
        {"Interrupt On Change", "PortB Interrupt On Change", 200, 6, 182},
        {"Pullups", "PortB Pullups", 340, 5, 189},
    };
    // The scripts carry no lesson name here, so the rows above and the constructor's list must
    // stay in the same order, introduction first and pull-ups last.
    tutors::attachScripts(s.lessons, scripts);
    s.boxFill = Green;
    s.boxBorder = Yellow;
    s.narrationColour = Yellow;
    s.returnSteps = {{15, 124}, {16, 130}};
    // Lesson 8 jumps from every step but its interactive one; lesson 9 only before its switches are armed.
    s.skipRules = {{8, 94, 95, 95, 1 << 30}, {9, 71, 78}, {15, 121, 139}, {16, 123, 147}};
    s.questions = tutors::pinsQuestions();
    s.players = {{"Computer", "cter.wav"},
                 {"NextSound", "bep.wav"},
                 {"correct", "crct.wav"},
                 {"Argh", "argh.wav"},
                 {"Applause", "App.wav"}};
    s.seedsRandom = false;
    return s;
}

// The scripts only keep a reference to the tutor; they reach the engine when they run.
PinsTutor::PinsTutor(tutors::EnginePorts ports)
    : m_scripts{introScript(),
                latchesOneScript(*this),
                latchesTwoScript(*this),
                usingThePortOneScript(*this),
                usingThePortTwoScript(*this),
                usingThePortThreeScript(*this),
                addressingScript(*this),
                writeExampleScript(*this),
                readExampleScript(*this),
                readModifyWriteScript(*this),
                floatingInputsScript(*this),
                schmittTriggerScript(*this),
                openCollectorScript(*this),
                timerInputScript(*this),
                rb0InterruptScript(*this),
                interruptOnChangeScript(*this),
                pullupsScript(*this)},
      m_engine(std::make_unique<tutors::LessonEngine>(settings(m_scripts), ports, this))
{
}

void PinsTutor::stopped(bool full)
{
    // Cleared before the sound is stopped, so that a finish notice for "Computer" does not start
    // it again in playerFinished.
    ComputerLoop = false;
    m_engine->sound().stop("Computer");
    // A partial stop ends here and leaves the port controls and the armed picture input as they
    // are. Neither kind of stop resets lesson values such as PortAInputs or portChange here.
    if (!full) {
        return;
    }
    controls.visible = false;
    pictureInput = PictureInput::None;
}

void PinsTutor::playerFinished(const std::string& player)
{
    if (player == "Computer" && ComputerLoop) {
        m_engine->sound().play("Computer");
    }
}

std::string eightBits(int value)
{
    // DecToBinary takes decimal text, so 91 goes in as "91" and comes out as "01011011".
    return kivosim::DecToBinary(std::to_string(value));
}

} // namespace kivopins
