#pragma once

#include "Canvas.h"

#include <string>

namespace kivoburner {

// What the boot and system pages ask of the student when they open, blinking until the button is pressed.
constexpr const char* kBootMessage = "Please check your links, insert 16F84, turn on power.";
constexpr const char* kSystemMessage = "Please check your links, insert 16C74, turn on power.";

// What a board set-up page shows: the page, and on the system page the boot chip chosen.
struct BoardPageView {
    int page = 0;
    std::string bootChipLabel;
};

// The boot, system and board layout pages: the board's pictures and the labels of its links.
void drawBoardPage(Canvas& canvas, const BoardPageView& view);
// The blinking message band, dark.
void clearBlinkingMessage(Canvas& canvas);

// The boot page's steps: link 2 asked for, the bits being sent, the chip written.
void drawLinkTwoAsked(Canvas& canvas);
void clearBootMessage(Canvas& canvas);
void drawBootLocation(Canvas& canvas, int location);
void drawBootDone(Canvas& canvas);
// The system page's lamp: lit red while the loader is sent, maroon when it is off.
void drawLoaderLamp(Canvas& canvas, Colour colour, Colour surface);

} // namespace kivoburner
