#pragma once

#include <initializer_list>
#include <utility>

#include "platform/core/Colours.h"

namespace tutors {
class LessonEngine;
}

namespace kivoaddress {

// The PIC16F84's data memory drawn as a street: each address a house, a bank 1 register of its own the upper part
// of a split house, the street from the front and from above, the memory maps, and the postman who walks it.
class RamStreet {
public:
    static constexpr int kHouses = 9;
    static constexpr int kLastView = 14;

    explicit RamStreet(tutors::LessonEngine& engine) : m_engine(engine) {}

    void DrawStreet0();
    // Two digit pictures of a number 0..255 on house 0..8; anything else is refused and draws nothing.
    void DrawHouseNumber(int number, int house);
    void DrawRoofTops0(int offset);
    void DrawRoofTops1(int offset);
    void DrawRoofTops2(int start, int offset);
    // The roof-top view 0..14 as < and > page it; anything else draws nothing.
    void drawView(int view, int offset);
    void DrawRAMBox(int x, int y);
    void HighlightPage(int mask);
    void DrawROMBox(int x, int y);
    // One column of the RAM map drawn at (220, 115), traced with the pen colour; page 0..3 (a bad page draws
    // nothing), or pages 0 and 1 together with `wide`.
    void outlinePage(int page, unsigned colour, bool wide = false);

    // The street front turned to bank 1 (80h-88h): house numbers and names, the shared registers' names in
    // `shared` and bank 1's own in `own`.
    void bank1Front(platform::Rgb shared, platform::Rgb own);
    void bank1Names(platform::Rgb shared, platform::Rgb own);
    // The grey dotted data bus from the W register to the house door and to STATUS, labelled.
    void DrawDataBus();

    // One step of a walker; each advances `LessonStep` once it has passed its target.
    void PostmanWalk(int target);
    void PostmanWalkLeft(int target);
    void TopPostmanWalk(int target, int y);
    void TopPostmanWalkLeft(int target, int y);

    // One step of the dog scene at y 270: the dog trots right, stands, waits, trots back leaving its dot, and
    // stops (`DogWalking` cleared).
    void WalkTheDog();

    int WalkFrame = 0;
    int PostmanX = 0;
    bool DogWalking = false;
    int DogFrame = 0;
    int DogPause = 0;
    int DogX = 0;
    int DogLaps = 0;

private:
    void walk(const char* const (&frames)[8], int step, int target, int y);
    void dashedVertical(int x, int top, int bottom);
    void dashedHorizontal(int left, int right, int y);
    void dotted(int x1, int y1, int x2, int y2);
    void names(int y, std::initializer_list<std::pair<const char*, int>> list);

    tutors::LessonEngine& m_engine;
};

} // namespace kivoaddress
