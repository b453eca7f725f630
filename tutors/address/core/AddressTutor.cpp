#include "AddressTutor.h"

#include "AddressNumbers.h"
#include "Lessons.h"

#include "tutors/engine/core/QuestLayout.h"
#include "tutors/engine/core/TutorNumbers.h"

#include "platform/core/Colours.h"

#include <string>

namespace kivoaddress {

tutors::TutorSettings AddressTutor::settings(const std::vector<tutors::Script>& scripts)
{
    tutors::TutorSettings s;
    s.programName = "KivoAddress";
    s.programNameX = 275;
    s.lessons = {
        {"Introduction", "PIC Address Mode Tutorial", 200, 0, 0},
        {"RAM Page", "RAM Page", 270, 10, 277},
        {"RAM Address", "RAM Addressing", 235, 5, 288},
        {"Direct Addressing 1", "Direct Addressing 1", 220, 7, 294},
        {"Direct Addressing 2", "Direct Addressing 2", 220, 0, 0},
        {"Indirect Addressing 1", "Indirect Addressing 1", 210, 9, 302},
        {"Indirect Addressing 2", "Indirect Addressing 2", 210, 0, 0},
        {"ROM Page", "ROM Page", 270, 10, 312},
        {"Goto - Call", "GOTO - CALL", 255, 4, 323},
        {"Modify PCL Value", "Modify PCL Value", 240, 6, 328},
        {"Goto - Call - PCL", "GOTO - CALL - PCL", 225, 0, 0},
    };
    tutors::attachScripts(s.lessons, scripts);
    // The narration colours while TextHighlight is off (setTextHighlight).
    s.boxFill = platform::colours::Gray;
    s.boxBorder = platform::colours::Silver;
    s.narrationColour = platform::colours::Yellow;
    s.returnSteps = {{3, 192}, {4, 140}, {6, 212}, {7, 212}, {9, 140}, {10, 170}, {11, 220}};
    s.returnKeepsCue = {9};
    s.skipRules = {{3, 190, 204}, {11, 118, 240}};
    s.questions = tutors::addressQuestions();
    s.players = {{"MediaPlayer3", "kopsy.wav"}, {"MediaPlayer4", "zap2.wav"}, {"Applause", "App.wav"},
                 {"NextSound", "bep.wav"},      {"Argh", "argh.wav"},         {"correct", "crct.wav"}};
    return s;
}

// The scripts only keep a reference to the tutor; they reach the engine when they run.
AddressTutor::AddressTutor(tutors::EnginePorts ports)
    : m_scripts{introScript(*this),
                ramPageScript(*this),
                ramAddressScript(*this),
                directAddressingScript(*this),
                directAddressing2Script(*this),
                indirectAddressingScript(*this),
                indirectAddressing2Script(*this),
                romPageScript(*this),
                gotoCallScript(*this),
                modifyPclScript(*this),
                gotoCallPclScript(*this)},
      m_engine(std::make_unique<tutors::LessonEngine>(settings(m_scripts), ports, this)), m_street(*m_engine)
{
    m_engine->setOstrelTop(kOstrelTop);
}

void AddressTutor::OKButtClick()
{
    if (!OKButt.enabled) {
        return;
    }
    tutors::LessonState& s = m_engine->state();
    switch (ok.press) {
    case OkPress::Step:
        // A button that stays enabled steps the lesson only while it waits for OK: a press before the lesson has
        // run the step the last one led to would step over that step's work.
        if (!ok.OkOnce && !m_awaitingOk) {
            return;
        }
        m_awaitingOk = false;
        ++s.LessonStep;
        OKButt.enabled = !ok.OkOnce;
        return;
    case OkPress::Advance:
        break;
    case OkPress::EnterFsr:
        EnteredAddress = BinaryToDec(FSREdit.text);
        FSREdit.text = tutors::DecToBinary(std::to_string(EnteredAddress), 8);
        break;
    case OkPress::EnterInstruction:
        EnteredAddress = BinaryToDec(InsEdit.text) & 0x7F;
        InsEdit.text = tutors::DecToBinary(std::to_string(EnteredAddress), 7);
        if (StatEdit.text.empty()) {
            StatEdit.text = "0";
        }
        if (StatEdit.text == "1") {
            EnteredAddress += 128;
        }
        break;
    }
    ++s.LessonStep;
    OKButt.enabled = false;
}

void AddressTutor::RButtClick()
{
    if (RamView >= RamStreet::kLastView) {
        return;
    }
    m_street.drawView(++RamView, 0);
}

void AddressTutor::LButtClick()
{
    if (RamView <= 0) {
        return;
    }
    m_street.drawView(--RamView, 0);
}

bool AddressTutor::InsEditAccepts(char key)
{
    return key == '0' || key == '1' || key == 8 || key == 13;
}

void AddressTutor::setTextHighlight(bool on)
{
    using namespace platform::colours;
    TextHighlight = on;
    if (on) {
        m_engine->setNarrationColours(Red, Yellow, White);
    } else {
        m_engine->setNarrationColours(Gray, Silver, Yellow);
    }
}

void AddressTutor::started()
{
    m_values = LessonValues{};
    m_awaitingOk = false;
    // The Goto - Call - PCL program sets PCLATH to the table's page before its loop, which Skip to interactive
    // enters: the box starts with that value, not with what a past run left in it.
    if (m_engine->state().LessonNo == kGotoCallPcl) {
        PCLAEdit.text = "00000001";
    }
}

std::vector<ParkedControl*> AddressTutor::lessonControls()
{
    return {&LButt, &RButt, &InsEdit, &StatEdit, &FSREdit, &PCLAEdit, &OKButt};
}

void AddressTutor::stopped(bool full)
{
    for (ParkedControl* control : lessonControls()) {
        control->top = kParkedTop;
    }
    m_engine->setOstrelTop(kOstrelTop);
    OKButt.enabled = true;
    // The dog is not part of a closing scene: it stops with the lesson's Stop, not only at its full stop.
    m_street.DogWalking = false;
    setTextHighlight(false);
    m_awaitingOk = false;
    ok.OkOnce = true;
    // The FSR entry lasts to the lesson's full stop; a return point keeps it.
    if (full || ok.press != OkPress::EnterFsr) {
        ok.press = OkPress::EnterInstruction;
    }
    if (full) {
        RamView = 0;
    }
}

} // namespace kivoaddress
