#pragma once

#include "PortChange.h"
#include "PullupPin.h"

#include "tutors/engine/core/LessonEngine.h"

#include <memory>
#include <string>
#include <vector>

namespace kivopins {

// The port-value controls that the Write Example lesson shows: the entry box and its two buttons.
struct ControlPanel {
    bool visible = false;
    std::string PortEdit = "91";
};

// KivoPins's tutor: the lesson engine with the port lessons and their table, the port drawing routines the
// scripts compose their screens from, and the interactive controls (port entry, PortA switches, Pulse button,
// keypad and pull-up key).
class PinsTutor final : public tutors::TutorHooks {
public:
    static constexpr int kLessonCount = 17;

    explicit PinsTutor(tutors::EnginePorts ports);
    PinsTutor(const PinsTutor&) = delete;
    PinsTutor& operator=(const PinsTutor&) = delete;

    tutors::LessonEngine& engine() { return *m_engine; }

    // What a click on the lesson's picture does: the lesson waiting for it sets it, every full stop clears it.
    enum class PictureInput {
        None,
        Switches,  // a PortA input switch flips
        Pulse,     // the Pulse button sends a pulse to RB0
        Keypad,    // a key of RB4..RB7 wakes the chip
        PullupKey, // key 0 pulls its pulled-up pin low while held
    };
    PictureInput pictureInput = PictureInput::None;
    // Armed by a lesson and cleared by every full stop.
    bool ComputerLoop = false;

    bool PulseSeen = false; // the Pulse button was pressed; the RB0 Interrupt lesson polls and clears it
    int PressedKey = 0;     // keypad key 0..3 pressed, or -1
    int ProgramLine = 0;    // highlighted line of the on-screen program of the interrupt lessons
    int PortAInputs = 0;    // RA0..RA4 in bits 0..4, 1 = the switch at the supply side
    int ArrowX = 0;
    int ArrowY = 0;
    int TraceX = 0;         // the output graph's square-wave trace: its pen x,
    int TraceLevel = 0;     // its present y (195 high, 255 low)
    bool TraceHigh = false; // and the level it moves to
    int PenX = 0;           // the pen of the paths the lessons draw step by step
    int PenY = 0;
    ControlPanel controls;
    // The keypad pins of the Interrupt On Change lesson and the PortB pin of the Pullups lesson, whose keys the
    // mouse presses.
    PortChange portChange;
    PullupPin pullupPin;

    // Drawing routines (PortDrawing.cpp).
    void DrawALatch();
    void DrawMultiLatch(bool labels);
    void DrawStatus(int x, int y);
    // The OPTION register box with the INTEDG lead and digit, or with the T0SE and T0CS leads and digits.
    void DrawOption(int x, int y, bool intEdge);
    void Draw7Segment(int value, int display);
    void Arrow(int x, int y, tutors::Show show, tutors::Direction direction);
    // The input stage's switches of the pin pictures: the 5 V switch closed (output "1", red) or the 0 V one
    // (output "0", lime).
    void FloatRedOn();
    void FloatGreenOn();
    void DrawSlider(int y);
    // A voltage graph: kind 0 with both thresholds and labels, 1 without labels, 2 with the rail labels only.
    void DrawGraph(int x, int y, int kind);
    void DrawSquareWave();
    // Text on a black brush in the given size and colour; erasing a text is writing it again in black.
    void text(int x, int y, int size, platform::Rgb colour, const std::string& text);
    // Draws from the pen at most `step` pixels toward (x, y) along one axis; true once the pen is there.
    bool drawToward(int x, int y, int step, platform::Rgb colour);
    // Recolours the area of colour `from` at the seed to `to`.
    void recolour(int x, int y, platform::Rgb from, platform::Rgb to);

    // Controls (PortControls.cpp).
    // An empty entry box holds no number: the write is refused and nothing is drawn.
    void WriteSBClick();
    void ExWriteSBClick();
    static bool PortEditAccepts(char key);
    // A press on the drawn PortA switches, Pulse button or keypad, whichever a lesson armed.
    void BgMouseDown(int x, int y);
    // The release of the pull-up lesson's key.
    void BgMouseUp(int x, int y);
    void SetSwitchPosition(int n);

    void stopped(bool full) override;
    // The computer's sound starts again at its end while ComputerLoop is set.
    void playerFinished(const std::string& player) override;

private:
    void pulsePressed(int x, int y);
    void keypadPressed(int x, int y);
    void pullupKeyPressed(int x, int y);
    // The pull-up lesson's input line and latch, drawn from `pullupPin`.
    void showPullupInput(platform::Rgb before);

    static tutors::TutorSettings settings(const std::vector<tutors::Script>& scripts);

    std::vector<tutors::Script> m_scripts;
    std::unique_ptr<tutors::LessonEngine> m_engine;
};

// Eight binary digits of 0..255, most significant first.
std::string eightBits(int value);

} // namespace kivopins
