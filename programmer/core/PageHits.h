#pragma once

#include "FuseModel.h"

namespace kivoburner {

enum Page { IndexPage = 0, ProgrammerPage = 1, EditorPage = 2, BootPage = 3, SystemPage = 4, LayoutPage = 5 };

// The drawn buttons of the pages, as hit boxes.
enum class Press {
    None,
    Index1,
    Index2,
    Index3,
    Index4,
    Index5,
    Cancel,
    Erased,
    Multyv,
    FuseOnly,
    Oscal,
    Icon0,
    Program = Icon0 + 8,
    Verify,
    Erase,
    Save,
    Read,
    Load,
    Chip,
    Layout,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    BootButton,
    SystemButton,
};

// What decides which drawn button is under the mouse.
struct HitState {
    int page = IndexPage;
    bool idle = true;                 // no board dialogue runs
    const FuseModel* fuses = nullptr; // the fuse icons, when a chip is chosen
    int listTop = 0;
    int listRowCount = 0;
};

// The button at x, y of the page shown, or Press::None.
Press pressAt(const HitState& state, int x, int y);

} // namespace kivoburner
