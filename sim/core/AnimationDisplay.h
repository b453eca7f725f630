#pragma once

#include <cstdint>
#include <string>

namespace kivosim {

enum class PanelColour { Black, Red, Green, Blue, White, Yellow, Aqua, Silver };

// A display panel's look: its text, colours and alignment.
struct PanelLook {
    std::string text;
    PanelColour textColour = PanelColour::Black;
    PanelColour background = PanelColour::White;
    bool centred = false;

    bool operator==(const PanelLook&) const = default;
};

// The calculator panel that opens over the ALU.
struct CalculatorLook {
    bool visible = false;
    int picture = 1; // Cal1 .. Cal7
    std::string function;
    std::string top;
    std::string bottom;
    std::string answer;
    bool answerVisible = false;
    std::string destinationMark;
    bool destinationVisible = false;
    std::string z, dc, c;
    bool flagsVisible = false;

    bool operator==(const CalculatorLook&) const = default;
};

// What the animation shows besides the register panels (those show the register file). The window pulls it
// after every tick; `serial` moves whenever something here changed.
struct AnimationDisplay {
    PanelLook code{"Code space vacant.", PanelColour::Green};
    std::string pc = "0000";
    std::string cycles = "0";
    std::string aluIns;
    std::string alu = "0";
    std::string ramAddress = "12";
    int ramAddressRow = 0; // the register row whose name ramAddress shows; 0 until a fresh start names 0Ch
    PanelLook ramData{"0"};
    bool statusLine = false;     // yellow while flags are written into STATUS
    bool nightcap = false;       // asleep
    bool indirectMarker = false; // the address came through FSR
    bool eedataReading = false;  // EEDATA awaits an EEPROM read
    int clockPhase = 0;          // the oscillator strip stands at left = -clockPhase
    CalculatorLook calculator;
    std::uint64_t backgroundSerial = 0; // moves when the picture is laid down afresh (no sprite)
    std::uint64_t serial = 0;
};

} // namespace kivosim
