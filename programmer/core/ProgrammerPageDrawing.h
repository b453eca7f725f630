#pragma once

#include "Canvas.h"
#include "ProgrammerView.h"

namespace kivoburner {

// The programmer page's pictures, drawn from the view the screen hands over.
void drawProgrammerTitle(Canvas& canvas);
// The page corner of a programmer page that cannot be used.
void drawProgrammerRefusal(Canvas& canvas);
// The page as it opens: buttons, lamps, switches, the framed list and the heading bar.
void drawProgrammerPage(Canvas& canvas, const ProgrammerView& view);
void drawList(Canvas& canvas, const ProgrammerView& view);
// The heading bar with its empty progress bar; the heading comes after.
void drawHeadingBar(Canvas& canvas);
// The progress bar at the heading's left end, empty.
void drawEmptyProgressBar(Canvas& canvas);
// The progress bar filled `length` pixels from its left end.
void drawProgressBar(Canvas& canvas, int length);
// A lamp of the operations ("progon", "vhi", ...) or the empty bar ("bar"); false for a name without a place.
bool drawLamp(Canvas& canvas, const char* name);
void drawHeading(Canvas& canvas, const ProgrammerView& view);
void drawSwitches(Canvas& canvas, const ProgrammerView& view);
// One switch, turned by its key or its box.
void drawErasedSwitch(Canvas& canvas, bool on);
void drawMultyvSwitch(Canvas& canvas, bool on);
void drawFuseOnlySwitch(Canvas& canvas, bool on);
void drawOscalSwitch(Canvas& canvas, bool on);
// The ROM/EEPROM switch beside the list.
void drawListSwitch(Canvas& canvas, bool eeprom);
void drawTheChip(Canvas& canvas, const ProgrammerView& view);
void drawIcons(Canvas& canvas, const ProgrammerView& view);

// A newly chosen device clears the icons, the list switch and what the device does not have.
void drawNewDevice(Canvas& canvas, const ProgrammerView& view);
// The chip-insertion steps: the socket lever opens (or the adapter appears), then closes on the chip.
void drawSocketOpened(Canvas& canvas, bool externalAdapter);
void drawSocketClosed(Canvas& canvas, const ProgrammerView& view);

} // namespace kivoburner
