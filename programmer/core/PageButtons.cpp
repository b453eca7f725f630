/*
 * Maps a press to its pair of up and down pictures and their position, then pastes one of the two.
 * Index, cancel and single-button-page presses are placed by code; the programmer page's other
 * buttons come from a table indexed by their distance from Press::Program. The table therefore
 * depends on the order of the Press enumerators.
 */
#include "PageButtons.h"

#include <iterator>
#include <optional>

namespace kivoburner {
namespace {

struct Button {
    const char* up;
    const char* down;
    int x, y;
};

// The round red button the pages share.
Button roundAt(int x, int y)
{
    return {"buttup", "buttdn", x, y};
}

// The programmer page's buttons in Press order from Program.
constexpr Button kProgrammerButtons[] = {
    {"buttup", "buttdn", 80, 325},  {"buttup", "buttdn", 145, 325}, {"buttup", "buttdn", 210, 325},
    {"buttup", "buttdn", 275, 325}, {"buttup", "buttdn", 80, 385},  {"buttup", "buttdn", 145, 385},
    {"buttup", "buttdn", 210, 385}, {"btpcbu", "btpcbd", 590, 335}, {"uarrup", "uarrdn", 492, 65},
    {"darrup", "darrdn", 492, 270}, {"ufarup", "ufardn", 492, 92},  {"dfarup", "dfardn", 492, 243},
};

std::optional<Button> buttonOf(int page, Press press)
{
    if (press >= Press::Index1 && press <= Press::Index5) {
        return roundAt(375, 78 + 60 * (static_cast<int>(press) - static_cast<int>(Press::Index1)));
    }
    switch (press) {
    case Press::Cancel:
        return roundAt(275, 385);
    case Press::BootButton:
        return roundAt(164, 345);
    case Press::SystemButton:
        return roundAt(150, 140);
    // On the layout page this press has its own round button; elsewhere it goes on to the table,
    // where Layout is 7 past Program and picks "btpcbu" at 590, 335.
    case Press::Layout:
        if (page == LayoutPage) {
            return roundAt(327, 343);
        }
        break;
    default:
        break;
    }
    // Switches, icons and Press::None come before Program, so they give a negative index and no
    // button.
    const int at = static_cast<int>(press) - static_cast<int>(Press::Program);
    if (at >= 0 && at < static_cast<int>(std::size(kProgrammerButtons))) {
        return kProgrammerButtons[at];
    }
    return std::nullopt;
}

} // namespace

bool drawButton(Canvas& canvas, int page, Press press, bool down)
{
    const std::optional<Button> button = buttonOf(page, press);
    if (!button) {
        return false;
    }
    canvas.paste(down ? button->down : button->up, button->x, button->y);
    return true;
}

} // namespace kivoburner
