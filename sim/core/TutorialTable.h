#pragma once

#include <array>

namespace kivosim {

// One instruction button of the tutorial panel and what it opens.
struct TutorialEntry {
    const char* caption;
    bool setB;
    int first; // the step before the first one shown
    int last;
    int classKind; // classroom operation, -1 for none
    bool wBinary = false;
    bool ramBinary = false;
    bool intconBinary = false;
    bool bitBox = false; // the right box holds a one-digit bit number, starting at "0"
    int skipNote = 0;
    bool lockedSpeed = false; // animation speed 6, speed bar disabled
    bool panelLow = false;    // the set-up panel sits at y 195
};

inline constexpr int kTutorialCount = 35;

// In the order of the panel's grid, row by row.
const std::array<TutorialEntry, kTutorialCount>& tutorialTable();
// The entry with this caption, or nullptr.
const TutorialEntry* findTutorial(const char* caption);

} // namespace kivosim
