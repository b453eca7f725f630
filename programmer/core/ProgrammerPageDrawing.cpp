/*
 * Paints the programmer page onto a Canvas at fixed pixel positions, taking what it needs from a
 * ProgrammerView or a plain argument. Nothing is remembered between calls, so the screen is the
 * sum of the calls made so far: later pictures cover earlier ones, and whatever should vanish has
 * to be filled with black. The page is drawn whole when it opens; after that a new device blanks
 * its parts, and the socket steps, the icons and the heading are drawn over the result.
 */
#include "ProgrammerPageDrawing.h"

#include <string>

namespace kivoburner {

void drawProgrammerTitle(Canvas& canvas)
{
    canvas.paste("programmer", 215, 15);
}

void drawProgrammerRefusal(Canvas& canvas)
{
    canvas.paste("tabna", 584, 0);
}

void drawProgrammerPage(Canvas& canvas, const ProgrammerView& view)
{
    canvas.paste("socket", 516, 17);
    canvas.paste("tabna", 584, 0);
    canvas.paste("pic", 145, 17);
    canvas.paste("uarrup", 492, 65);
    canvas.paste("darrup", 492, 270);
    canvas.paste("ufarup", 492, 92);
    canvas.paste("dfarup", 492, 243);
    for (int row = 0; row < 2; ++row) {
        // Buttons start at x 80, 145, 210 and 275, in rows at y 325 and 385.
        for (int column = 0; column < 4; ++column) {
            canvas.paste("buttup", 80 + 65 * column, 325 + 60 * row);
        }
    }
    canvas.paste("btpcbu", 590, 335);
    canvas.paste("pcbhed", 588, 363);
    drawLamp(canvas, "funca");
    drawLamp(canvas, "funcb");
    drawLamp(canvas, "vmed");
    drawSwitches(canvas, view);
    // A blue frame 3 pixels wide around the list.
    canvas.frame(80, 80, 490, 296, Colour::Blue, 3);
    drawHeadingBar(canvas);
    drawList(canvas, view);
}

void drawList(Canvas& canvas, const ProgrammerView& view)
{
    for (int j = 0; j < ProgrammerView::kListRows; ++j) {
        // Each row is blacked out first, so a shorter text leaves no remains of a longer one. Rows
        // are 18 pixels apart and 15 high: row 0 covers y 90 to 105, row 1 covers 108 to 123.
        canvas.fill(90, 90 + 18 * j, 486, 90 + 18 * j + 15, Colour::Black);
        canvas.text(90, 90 + 18 * j, view.listRows[static_cast<std::size_t>(j)], Font::List, Colour::Silver,
                    Colour::Black);
    }
}

void drawHeadingBar(Canvas& canvas)
{
    // A blue pen 10 pixels wide around (84, 70)-(487, 80), filled blue.
    canvas.fill(79, 65, 492, 85, Colour::Blue);
    drawEmptyProgressBar(canvas);
}

void drawEmptyProgressBar(Canvas& canvas)
{
    drawLamp(canvas, "bar");
}

// Paints only the filled part, so going back to a shorter length needs drawEmptyProgressBar first.
// The length is not limited here: at 50 the red reaches x 134, where the heading's text area
// begins.
void drawProgressBar(Canvas& canvas, int length)
{
    canvas.fill(84, 69, 84 + length, 80, Colour::Red);
}

bool drawLamp(Canvas& canvas, const char* name)
{
    // Several names share a place, which is how a lamp is switched: "progon" covers "funca",
    // "readon" covers "funcb", and "vmed", "vhi" and "vlow" replace one another. The name is also
    // the picture's name.
    static const struct {
        const char* name;
        int x, y;
    } kPlaces[] = {{"progon", 75, 363}, {"erason", 214, 363}, {"verfon", 146, 363}, {"readon", 86, 425},
                   {"funca", 75, 363},  {"funcb", 86, 425},   {"vmed", 219, 306},   {"vhi", 219, 306},
                   {"vlow", 219, 306},  {"bar", 82, 67}};
    for (const auto& place : kPlaces) {
        // Comparing through std::string compares the characters; two const char pointers would
        // only compare addresses.
        if (std::string(place.name) == name) {
            canvas.paste(name, place.x, place.y);
            return true;
        }
    }
    return false;
}

void drawHeading(Canvas& canvas, const ProgrammerView& view)
{
    canvas.textCentred(134, 67, 490, 81, view.heading, Font::Heading, Colour::White, Colour::Blue);
}

void drawErasedSwitch(Canvas& canvas, bool on)
{
    canvas.paste(on ? "erasb" : "erasa", 73, 306);
}

void drawMultyvSwitch(Canvas& canvas, bool on)
{
    canvas.paste(on ? "multb" : "multa", 138, 306);
}

void drawFuseOnlySwitch(Canvas& canvas, bool on)
{
    canvas.paste(on ? "fuseb" : "fusea", 262, 306);
}

void drawOscalSwitch(Canvas& canvas, bool on)
{
    canvas.paste(on ? "rdoscb" : "rdosca", 345, 306);
}

void drawSwitches(Canvas& canvas, const ProgrammerView& view)
{
    drawMultyvSwitch(canvas, view.switches.multyv);
    drawErasedSwitch(canvas, view.switches.erased);
    drawFuseOnlySwitch(canvas, view.switches.fuseOnly);
    // A page without a device shows no OSCAL switch. An old one is not wiped here; drawNewDevice
    // does that.
    if (view.device && view.device->hasCalibration()) {
        drawOscalSwitch(canvas, view.switches.oscal);
    }
}

void drawListSwitch(Canvas& canvas, bool eeprom)
{
    canvas.paste(eeprom ? "eepdn" : "eepup", 492, 150);
}

void drawTheChip(Canvas& canvas, const ProgrammerView& view)
{
    const ChipRecord* chip = view.device;
    if (!chip) {
        return;
    }
    // The picture follows the pin group, then mode, name or package width inside it. The wide
    // pictures start at x 536 instead of 551, and an index outside 0 to 3 draws nothing.
    switch (chip->pinsIndex()) {
    case 0:
        if (chip->mode() == 2) {
            canvas.paste("eep8", 551, view.twoWireEeprom ? 134 : 244);
        } else {
            canvas.paste("pin8", 551, 194);
        }
        break;
    case 1:
        canvas.paste("pin18", 551, 94);
        break;
    case 2:
        if (chip->name() == "14000") {
            canvas.paste("pic14", 551, 154);
        } else if (chip->widePackage()) {
            canvas.paste("pin28w", 536, 94);
        } else {
            canvas.paste("pin28n", 551, 94);
        }
        break;
    case 3:
        canvas.paste("pin40", 536, 94);
        break;
    default:
        break;
    }
}

void drawIcons(Canvas& canvas, const ProgrammerView& view)
{
    for (int slot = 0; slot < FuseModel::kSlots; ++slot) {
        const FuseModel::Icon& icon = view.icons[static_cast<std::size_t>(slot)];
        // An empty slot is skipped, not wiped.
        if (icon.kind == FuseModel::IconKind::None) {
            continue;
        }
        // Four slots to a row: slot 5 is column 1 of the second row, so its caption starts at
        // (403, 425) and its icon is pasted at (410, 390).
        const int left = 343 + 60 * (slot % 4);
        const int captionTop = slot < 4 ? 365 : 425;
        canvas.paste("icon:" + icon.file, left + 7, slot < 4 ? 330 : 390);
        canvas.fill(left, captionTop, left + 45, captionTop + 14, Colour::Black);
        canvas.textCentred(left, captionTop, left + 45, captionTop + 14, icon.caption, Font::IconCaption, Colour::Lime,
                           Colour::Black);
    }
}

void drawNewDevice(Canvas& canvas, const ProgrammerView& view)
{
    canvas.fill(346, 327, 563, 446, Colour::Black);
    canvas.fill(580, 363, 583, 382, Colour::Black);
    canvas.fill(492, 150, 508, 225, Colour::Black);
    // For a serial EEPROM the whole strip of switches goes black and the early return leaves it
    // so.
    if (view.serialEepromImage) {
        canvas.fill(56, 303, 488, 321, Colour::Black);
        return;
    }
    drawLamp(canvas, "vmed");
    if (!view.device || !view.device->hasCalibration()) {
        canvas.fill(339, 303, 488, 321, Colour::Black);
    }
    drawSwitches(canvas, view);
}

void drawSocketOpened(Canvas& canvas, bool externalAdapter)
{
    if (externalAdapter) {
        canvas.paste("extsock", 516, 17);
    } else {
        canvas.paste("socket", 516, 17);
        // The fill blanks the top of the socket just pasted, making room for the raised lever. It
        // also reaches under the page corner, so "tabna" is pasted again afterwards.
        canvas.fill(514, 15, 620, 61, Colour::Black);
        canvas.paste("sktup", 508, 56);
    }
    canvas.paste("tabna", 584, 0);
    drawHeadingBar(canvas);
}

void drawSocketClosed(Canvas& canvas, const ProgrammerView& view)
{
    // Wipes what the raised lever left beside the socket. The chip is drawn after the socket
    // picture so that it ends up on top.
    canvas.fill(514, 58, 524, 81, Colour::Black);
    canvas.paste("socket", 516, 17);
    drawTheChip(canvas, view);
    canvas.paste("tabna", 584, 0);
}

} // namespace kivoburner
