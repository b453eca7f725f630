/*
 * Holds one fixed table that gives the pixel size of each lesson picture by name, so that code can
 * lay out or test a script without loading the artwork.
 */
#include "HardwarePictures.h"

namespace kivohardware {

// Hands out a reference to the one shared table, so callers get no copy and cannot change it.
const std::vector<PictureSize>& hardwarePictureSizes()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. In each entry the width comes before the height: arrow is 20 by 17, while arrowu,
    // turned upright, is 17 by 20. Lessons place things by these numbers. The register pictures
    // are 81 wide, so those the EEPROM write lesson pastes at x 50, 200, 350 and 500 have gaps of
    // 69 between them, and its bit labels start at 445, past the edge of EECON1 at 431. Changing a
    // size can therefore make drawings overlap.
    static const std::vector<PictureSize> sizes{
        {"blank", 10, 10},      {"multy", 32, 8},       {"arrow", 20, 17},      {"arrowl", 20, 17},
        {"arrowu", 17, 20},     {"arrowd", 17, 20},     {"bug", 86, 86},        {"teach1", 50, 61},
        {"teach2", 50, 61},     {"teach3", 50, 61},     {"teach4", 50, 61},     {"teach5", 50, 61},
        {"tick", 17, 17},       {"cross", 17, 17},      {"bbdup", 535, 79},     {"bbddn", 535, 21},
        {"pic", 33, 93},        {"rb0", 97, 109},       {"tmr0b", 82, 82},      {"tmr0a", 82, 22},
        {"prescaler", 82, 60},  {"eeadr", 81, 43},      {"eedata", 81, 43},     {"eecon1", 81, 43},
        {"eecon2", 81, 43},     {"zzz", 44, 50},        {"ins", 118, 83},       {"wdt", 82, 114},
        {"resetbox", 82, 82},   {"pclock", 60, 123},    {"clocka", 34, 20},     {"clockb", 34, 20},
        {"crystal", 108, 77},   {"ext", 40, 20},        {"rc", 35, 86},         {"lbrac", 19, 19},
        {"rbrac", 19, 19},      {"eeprom", 81, 43},     {"ram", 81, 43},        {"wreg", 81, 43},
        {"knobon", 32, 32},     {"knoboff", 32, 32},    {"speedo", 129, 120},   {"speedo2", 31, 46},
        {"speedo3", 31, 46},    {"spd5", 7, 12},        {"spd6", 7, 12},        {"spd7", 7, 12},
        {"spd8", 7, 12},        {"bugal", 120, 22},     {"picrst", 33, 93},     {"runbox", 82, 82},
        {"clearbox", 82, 82},   {"pinyl", 11, 30},      {"pinrd", 11, 30},      {"pingn", 11, 30},
        {"pinaq", 11, 30},      {"schmitt", 36, 20},    {"mclrres", 36, 97},    {"mclr5v", 36, 62},
        {"extres", 41, 93},     {"dogb", 32, 28},       {"dogc", 32, 28},       {"dogd", 32, 28},
        {"doge", 32, 28},       {"dogf", 32, 28},       {"wdte", 91, 40},       {"meter", 65, 48},
        {"battery", 55, 115},   {"ost", 94, 22},        {"pwrt", 94, 117},      {"pwrta", 32, 32},
        {"pwrtb", 32, 32},      {"ext2", 40, 20},       {"fuse", 106, 45},      {"status", 81, 43},
        {"deyes1", 14, 7},      {"deyes2", 14, 7},      {"deyes4", 14, 7},      {"deyes5", 14, 7},
        {"deyes6", 14, 7},      {"deyes7", 14, 7},      {"deyes8", 14, 7},      {"pictmr0", 33, 93},
        {"fosc", 62, 20},       {"tmrhl", 50, 50},      {"tmrlh", 50, 50},      {"swc", 40, 39},
        {"swd", 40, 39},        {"sink", 60, 60},       {"irq", 94, 37},        {"wdtb", 82, 82},
        {"option", 81, 43},     {"wdtto", 136, 20},     {"wdttob", 136, 20},    {"PSAS", 38, 21},
        {"bloodshot", 100, 75}, {"crox", 36, 40},       {"intcon", 92, 77},     {"led", 32, 140},
        {"tmrcontrol", 68, 50}, {"rb0control", 68, 50}, {"eepcontrol", 68, 50}, {"irqcontrol", 68, 50},
        {"slpcontrol", 68, 50}, {"rbchange", 88, 88},   {"rbchb", 42, 88},      {"intconb", 79, 67},
        {"eeif", 4, 23},        {"t0cs", 5, 23},        {"intedg", 5, 35},      {"picirq", 33, 93},
        {"pbled", 17, 65},      {"clkhi", 34, 20},      {"clklow", 34, 20},
    };
    // Names are stored exactly as written, capitals included, as in PSAS; a lesson should use the
    // same spelling.
    return sizes;
}

} // namespace kivohardware
