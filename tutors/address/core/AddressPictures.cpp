/*
 * Holds one table that pairs each picture's name with its two dimensions. Names that share a size
 * are mostly appended in groups by loops, the rest stand in the opening list. The table is built
 * at the first call and handed out by constant reference from then on.
 */
#include "AddressPictures.h"

namespace kivoaddress {

const std::vector<PictureSize>& addressPictureSizes()
{
    // A static local is initialised once, even when two threads make the first call together.
    // Being constant afterwards, the vector never reallocates, so references to its entries stay
    // valid.
    static const std::vector<PictureSize> sizes = [] {
        std::vector<PictureSize> list{
            {"blank", 5, 5},    {"multy", 32, 8},   {"arrow", 20, 17},    {"arrowl", 20, 17},    {"arrowu", 17, 20},
            {"arrowd", 17, 20}, {"bug", 86, 86},    {"bugal", 120, 22},   {"teach1", 50, 61},    {"teach2", 50, 61},
            {"teach3", 50, 61}, {"teach4", 50, 61}, {"teach5", 50, 61},   {"tick", 17, 17},      {"cross", 17, 17},
            {"bbdup", 535, 79}, {"bbddn", 535, 21}, {"house", 59, 106},   {"roof0", 59, 93},     {"roof1", 59, 93},
            {"tofsr", 61, 34},  {"vacant", 61, 34}, {"topsign", 61, 22},  {"ramst0", 111, 32},   {"ramst1", 14, 14},
            {"pcl", 79, 40},    {"pclath", 79, 40}, {"pc", 118, 39},      {"status", 81, 43},    {"fsr", 81, 43},
            {"wreg", 79, 43},   {"chain", 8, 87},   {"seg7", 167, 143},   {"rp1", 42, 30},       {"rp2", 42, 30},
            {"rp3", 42, 30},    {"rp4", 42, 29},    {"opendoor", 11, 20}, {"closedoor", 11, 20}, {"owe", 4, 7},
            {"one", 4, 7},      {"two", 4, 7},      {"three", 4, 7},      {"four", 4, 7},        {"five", 4, 7},
            {"six", 4, 7},      {"seven", 4, 7},    {"eight", 4, 7},      {"nine", 4, 7},        {"aee", 4, 7},
            {"bee", 4, 7},      {"cee", 4, 7},      {"dee", 4, 7},        {"eee", 4, 7},         {"eff", 4, 7},
            {"tman1", 20, 19},
        };
        for (const char* man : {"indman", "indman2", "indman3", "indman4", "indman5", "indman11", "indman12",
                                "indman13", "pman1", "pman2"}) {
            list.push_back({man, 18, 20});
        }
        // indman6 to indman10 follow indman13 here, so a picture's position cannot be worked out
        // from the number in its name.
        for (const char* man : {"man1", "man2", "man3", "man4", "man5", "man6", "man7", "man8", "indman6", "indman7",
                                "indman8", "indman9", "indman10"}) {
            list.push_back({man, 18, 20});
        }
        // The tman pictures have two sizes: tman1 and tman14 to tman18 are 20 by 19, tman2 to
        // tman13 and tman19 to tman26 are 20 by 15.
        for (const char* man : {"tman14", "tman15", "tman16", "tman17", "tman18"}) {
            list.push_back({man, 20, 19});
        }
        for (const char* man : {"tman2", "tman3", "tman4", "tman5", "tman6", "tman7", "tman8", "tman9", "tman10",
                                "tman11", "tman12", "tman13"}) {
            list.push_back({man, 20, 15});
        }
        // tmand10 is an entry apart from tman10, with the dimensions the other way round.
        for (const char* man : {"tmand10", "fsrman3", "fsrman4", "fsrman5", "fsrman6", "fsrman7", "fsrman8"}) {
            list.push_back({man, 15, 20});
        }
        for (const char* man : {"tman19", "tman20", "tman21", "tman22", "tman23", "tman24", "tman25", "tman26"}) {
            list.push_back({man, 20, 15});
        }
        list.push_back({"norp0", 22, 24});
        for (const char* dog : {"dg1", "dg2", "dg3", "dg4", "dg5", "dg6", "dg7"}) {
            list.push_back({dog, 18, 8});
        }
        return list;
    }();
    return sizes;
}

} // namespace kivoaddress
