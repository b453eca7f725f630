// The pages' hit boxes on their own: which drawn button a point falls on, and when a button does not answer.
#include "programmer/core/PageHits.h"

#include <gtest/gtest.h>

using kivoburner::HitState;
using kivoburner::Press;

TEST(PageHits, ButtonsAnswerOnlyWhenTheirPageAndTheDialogueAllowIt)
{
    // Idle on the programmer page without a chip, the list at row 0 of 1024; the next three states
    // start as copies of it.
    const HitState programmer{kivoburner::ProgrammerPage, true, nullptr, 0, 1024};
    HitState busy = programmer;
    busy.idle = false;
    HitState listTop = programmer;
    HitState listEnd = programmer;
    // Eleven rows are shown at a time, so 1024 - 11 = 1013 is the last top row, and from there the
    // down arrows no longer answer.
    listEnd.listTop = 1024 - 11;
    // Exactly one page of rows: the last top row is 11 - 11 = 0, so the list has nowhere to go.
    const HitState shortList{kivoburner::ProgrammerPage, true, nullptr, 0, 11};
    const HitState bootBusy{kivoburner::BootPage, false, nullptr, 0, 1024};
    struct Case {
        const char* what;
        HitState state;
        int x, y;
        Press expected;
    };
    // Cancel answers in both the idle and the busy state, while Program goes dead once an
    // operation runs.
    const Case cases[] = {
        {"index entry 1", {kivoburner::IndexPage}, 390, 95, Press::Index1},
        {"index entry 5", {kivoburner::IndexPage}, 390, 335, Press::Index5},
        {"between index entries", {kivoburner::IndexPage}, 390, 125, Press::None},
        {"program", programmer, 90, 340, Press::Program},
        {"chip", programmer, 220, 400, Press::Chip},
        {"cancel while idle", programmer, 290, 400, Press::Cancel},
        {"program while busy", busy, 90, 340, Press::None},
        {"cancel while busy", busy, 290, 400, Press::Cancel},
        {"MULTYV switch", programmer, 150, 310, Press::Multyv},
        {"fuse slot without a chip", programmer, 360, 340, Press::None},
        {"line up at the top", listTop, 500, 80, Press::None},
        {"line down at the top", listTop, 500, 280, Press::LineDown},
        {"page down at the end", listEnd, 500, 250, Press::None},
        {"page up at the end", listEnd, 500, 100, Press::PageUp},
        {"page down of a list that fits", shortList, 500, 250, Press::None},
        {"boot button while busy", bootBusy, 180, 360, Press::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failed EXPECT lets the remaining rows run, and the trace names the row.
        EXPECT_EQ(kivoburner::pressAt(c.state, c.x, c.y), c.expected);
    }
}
