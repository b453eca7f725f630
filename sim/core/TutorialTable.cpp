/*
 * Maps each instruction button of the tutorial panel to the steps it opens and the set-up it
 * needs. tutorialTable builds the list once and hands out a reference, and findTutorial searches
 * that same list by caption. Ranges of entries with setB true are step numbers in the array behind
 * tutorialStepsB.
 */
#include "sim/core/TutorialTable.h"

#include <cstring>

namespace kivosim {

// Neighbouring rows need not have neighbouring ranges: decfsz (143 to 156) stands before incf (134
// to 143). Within a set, a tutorial's first equals the last of the one whose steps precede it, or
// is -1 when it begins at step 0. The list needs exactly kTutorialCount rows; with fewer, the
// remaining captions would be null and findTutorial would pass them to strcmp.
const std::array<TutorialEntry, kTutorialCount>& tutorialTable()
{
    // caption, set B, first, last, class, W binary, RAM 12 binary, INTCON binary, bit box, skip note, speed, low
    static const std::array<TutorialEntry, kTutorialCount> table{{
        {"addlw", false, 13, 27, 0},
        {"addwf", false, -1, 13, 0},
        {"andlw", false, 27, 36, 2, true},
        {"andwf", false, 36, 46, 2, true, true},
        {"bcf", false, 46, 53, -1, false, true, false, true},
        {"bsf", false, 53, 60, -1, false, true, false, true},
        {"btfsc", false, 60, 70, -1, false, true, false, true, 1},
        {"btfss", false, 70, 80, -1, false, true, false, true, 2},
        {"call", false, 80, 91, -1},
        {"clrwdt", false, 91, 102, -1, false, false, false, false, 3, true},
        {"clrf", false, 102, 109, -1},
        {"clrw", false, 109, 115, -1},
        {"comf", false, 115, 125, 8, false, true},
        {"decf", false, 125, 134, -1},
        {"decfsz", false, 143, 156, -1, false, false, false, false, 3},
        {"goto", false, 169, 174, -1},
        {"incf", false, 134, 143, -1},
        {"incfsz", false, 156, 169, -1, false, false, false, false, 3},
        {"iorlw", false, 174, 183, 3, true},
        {"iorwf", true, 45, 55, 3, true, true},
        {"movf", false, 183, 192, -1},
        {"movlw", false, 192, 197, -1},
        {"movwf", false, 197, 202, -1},
        {"nop", false, 202, 206, -1},
        {"rlf", false, 206, 215, 5, false, true},
        {"rrf", false, 215, 223, 6, false, true},
        {"retfie", false, 223, 233, -1, false, false, true, false, 0, false, true},
        {"retlw", false, 233, 241, -1},
        {"return", false, 241, 248, -1},
        {"sleep", false, 248, 255, -1},
        {"sublw", true, -1, 12, 1},
        {"subwf", true, 12, 26, 1},
        {"swapf", true, 55, 62, 7, true, true},
        {"xorlw", true, 26, 35, 4, true},
        {"xorwf", true, 35, 45, 4, true, true},
    }};
    return table;
}

// Compares the characters, not the pointers, and case counts: "sublw" is found, "SUBLW" is not.
// The caption must not be null. The result points into the static table, so the caller must not
// free it.
const TutorialEntry* findTutorial(const char* caption)
{
    for (const TutorialEntry& entry : tutorialTable()) {
        if (std::strcmp(entry.caption, caption) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace kivosim
