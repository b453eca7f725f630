/*
 * Keeps the table of picture names with their width and height in pixels. The lesson scripts paste
 * pictures by name, so an entry has to match the string used in the script exactly.
 */
#include "PinsPictures.h"

namespace kivopins {

const std::vector<PictureSize>& pinsPictureSizes()
{
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. Lesson coordinates depend on the sizes: "porta" and "portb" are both 60 by 150,
    // which lets one be pasted over the other without leaving a remainder.
    static const std::vector<PictureSize> sizes{
        {"blank", 10, 10},     {"multy", 32, 8},     {"arrow", 20, 17},    {"arrowl", 20, 17},  {"bug", 86, 86},
        {"bugal", 120, 22},    {"teach1", 50, 61},   {"teach2", 50, 61},   {"teach3", 50, 61},  {"teach4", 50, 61},
        {"teach5", 50, 61},    {"tick", 17, 17},     {"cross", 17, 17},    {"burnlt", 27, 79},  {"burnout", 132, 108},
        {"chip", 82, 26},      {"copen", 25, 74},    {"dbopen", 14, 27},   {"dclosd", 13, 29},  {"diode", 16, 90},
        {"earth", 240, 180},   {"finger", 100, 38},  {"float", 100, 45},   {"fswon", 15, 4},    {"gswon", 15, 4},
        {"latall", 330, 250},  {"latch", 252, 200},  {"led", 32, 140},     {"mclosd", 13, 40},  {"olatch", 41, 108},
        {"pbsw", 200, 136},    {"pic", 60, 123},     {"porta", 60, 150},   {"portb", 60, 150},  {"ports", 166, 250},
        {"seg7", 200, 200},    {"spark", 32, 32},    {"swclos", 40, 36},   {"tief", 32, 97},    {"tieg", 32, 97},
        {"wreg", 163, 43},     {"accum", 81, 56},    {"compa", 50, 37},    {"compb", 50, 37},   {"equip", 101, 60},
        {"smoke", 27, 48},     {"flswit", 140, 112}, {"inlat", 108, 56},   {"pot", 34, 80},     {"slider", 30, 15},
        {"schmitt", 140, 112}, {"arrowd", 17, 9},    {"uppert", 117, 17},  {"lowert", 115, 14}, {"openc", 140, 82},
        {"outlat", 116, 140},  {"led5", 32, 140},    {"wave1", 50, 50},    {"wave2", 50, 50},   {"flburn", 60, 111},
        {"option", 81, 43},    {"timer", 200, 150},  {"trup", 39, 26},     {"trdn", 39, 26},    {"intcon", 81, 43},
        {"intconb", 81, 43},   {"rbowe", 240, 67},   {"pulse", 47, 26},    {"keyp", 131, 129},  {"compare", 231, 131},
        {"stopee", 187, 120},  {"zzz", 44, 50},      {"pullup", 303, 249}, {"pullin", 150, 70},
    };
    return sizes;
}

} // namespace kivopins
