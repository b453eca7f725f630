#pragma once

#include "bench/core/Breadboard.h"
#include "platform/core/Raster.h"

namespace kivobench {

// The main window's client area as pixels: the breadboard's parts as masked sprites, the wires, and the states
// the part models show by recolouring their pictures.
class BoardCanvas {
public:
    static constexpr int kWidth = 634;
    static constexpr int kHeight = 452;

    BoardCanvas();

    const platform::Raster& raster() const { return m_raster; }

    // Draws a picture at (x, y): OR (paint) when true, AND (mask) when false.
    void PasteNewPicture(const platform::Raster& picture, int x, int y, bool paint);
    // The whole board again: background, every part (mask, then picture), every wire, then the part states.
    void drawBoard(const Circuit& circuit);
    // What the models' state words say: LEDs, logic state lamps, switch contacts, push buttons.
    void showStates(const Circuit& circuit);
    void showStates(const Breadboard& board);

    // mode 0 off, 1 lit, 2 overload (yellow, which modes 0 and 1 do not turn back).
    void SetLedState(const TComponentData& part, int mode);
    void DrawLogicLed(bool lowLit, bool highLit, const TComponentData& part);
    void ESwitchControl(const TComponentData& part, bool closed);
    void SetPushButtonSwitch(bool pressed, const TComponentData& part);
    // The keypad's held key (state words 0 to 2) red, every other marker black.
    void DrawKeys(const TComponentData& part);
    // The displays' segments and dots as their models left them.
    void showDisplay(const Breadboard& board, const TComponentData& part);
    // The 16 character cells of the display module: 2 x 2 dots, black when set, gray when clear.
    void showLcd(const LcdDisplay& lcd, const TComponentData& part);
    // The serial EEPROM's SEL, WEN and BUSY lamps; the stepper's pointer from its rotor's centre.
    void showSerialEepromLamps(const SerialEepromModel& model, const TComponentData& part);
    void showStepperPointer(const TComponentData& part);
    // The processor's power lamp: light green while a run or a single step is under way.
    void PowerLed(const Circuit& circuit, bool on);

private:
    static constexpr int kGrid = 7;
    static constexpr int kBoardTop = 56;
    // The points parts and wire bends snap to, as dots on the board below the tool strip.
    void drawGrid();

    platform::Raster m_raster;
};

} // namespace kivobench
