/*
 * Turns a mouse position into the button under it by testing fixed pixel boxes, page by page. The
 * order of the tests matters: each page returns before the next is tried, and on the programmer
 * page Cancel is settled before a running dialogue blocks the rest. Buttons that could do nothing,
 * such as an arrow at its limit, answer Press::None.
 */
#include "PageHits.h"

namespace kivoburner {
namespace {

bool in(int value, int low, int high)
{
    // Both ends belong to the box.
    return value >= low && value <= high;
}

} // namespace

Press pressAt(const HitState& state, int x, int y)
{
    const bool idle = state.idle;
    if (state.page == IndexPage) {
        for (int i = 0; i < 5; ++i) {
            if (in(x, 378, 408) && in(y, 82 + 60 * i, 111 + 60 * i)) {
                return static_cast<Press>(static_cast<int>(Press::Index1) + i);
            }
        }
        return Press::None;
    }
    if (state.page == LayoutPage) {
        return idle && in(x, 331, 357) && in(y, 348, 373) ? Press::Layout : Press::None;
    }
    if (state.page == BootPage) {
        return idle && in(x, 165, 196) && in(y, 348, 376) ? Press::BootButton : Press::None;
    }
    if (state.page == SystemPage) {
        return idle && in(x, 151, 179) && in(y, 141, 169) ? Press::SystemButton : Press::None;
    }
    if (state.page != ProgrammerPage) {
        return Press::None;
    }
    // Tested ahead of the idle check so that a running operation can still be cancelled.
    if (in(x, 276, 308) && in(y, 381, 418)) {
        return Press::Cancel;
    }
    if (!idle) {
        return Press::None;
    }
    if (in(y, 308, 315)) {
        return in(x, 74, 124)    ? Press::Erased
               : in(x, 137, 193) ? Press::Multyv
               : in(x, 263, 330) ? Press::FuseOnly
               : in(x, 347, 391) ? Press::Oscal
                                 : Press::None;
    }
    if (state.fuses) {
        for (int slot = 0; slot < FuseModel::kSlots; ++slot) {
            // Four icons to a row, 60 pixels apart: slot 5 has left = 351 + 60 * 1 = 411 and top =
            // 391.
            const int left = 351 + 60 * (slot % 4);
            const int top = slot < 4 ? 331 : 391;
            if (in(x, left, left + 28) && in(y, top, top + 28) &&
                state.fuses->icon(slot).kind != FuseModel::IconKind::None) {
                return static_cast<Press>(static_cast<int>(Press::Icon0) + slot);
            }
        }
    }
    const int columns[][2] = {{81, 112}, {146, 178}, {211, 243}, {276, 308}};
    const Press upper[] = {Press::Program, Press::Verify, Press::Erase, Press::Save};
    const Press lower[] = {Press::Read, Press::Load, Press::Chip};
    for (int c = 0; c < 4; ++c) {
        if (in(x, columns[c][0], columns[c][1]) && in(y, 328, 359)) {
            return upper[c];
        }
        // The fourth place of the lower row is Cancel, already answered above, so only three
        // columns are tried here.
        if (c < 3 && in(x, columns[c][0], columns[c][1]) && in(y, 381, 418)) {
            return lower[c];
        }
    }
    if (in(x, 592, 606) && in(y, 336, 349)) {
        return Press::Layout;
    }
    if (in(x, 493, 505)) {
        // The highest first row with 11 rows in view: 1024 rows give 1013. A list of 11 rows or
        // fewer gives 0 or less, which turns both downward arrows off.
        const int last = state.listRowCount - 11;
        if (in(y, 66, 90) && state.listTop > 0) {
            return Press::LineUp;
        }
        if (in(y, 270, 295) && state.listTop < last) {
            return Press::LineDown;
        }
        if (in(y, 93, 117) && state.listTop > 0) {
            return Press::PageUp;
        }
        if (in(y, 243, 268) && state.listTop != last && last > 0) {
            return Press::PageDown;
        }
    }
    return Press::None;
}

} // namespace kivoburner
