/*
 * Draws the still screen of a lesson on computed jumps: register and display pictures, the program
 * listing from kMain, the jump table from kRetlw and a framed ROM page. It shows a starting state
 * only, so values such as Count and W are fixed text here.
 */
#include "AddressTutor.h"
#include "PclProgram.h"

#include "tutors/engine/core/LessonKit.h"

namespace kivoaddress {

using tutors::Paste;
using tutors::kit::text;

using namespace platform::colours;

void AddressTutor::DrawPCLGotoCallScreen()
{
    using namespace pclprogram;
    tutors::LessonEngine& e = *m_engine;
    setTextHighlight(false);
    e.DrawTextBox();
    e.PasteNewPicture("pcl", 310, 235, Paste::Copy);
    e.PasteNewPicture("pc", 230, 325, Paste::Copy);
    e.PasteNewPicture("pclath", 190, 235, Paste::Copy);
    e.PasteNewPicture("seg7", 400, 240, Paste::Copy);
    e.PasteNewPicture("status", 320, 85, Paste::Copy);
    for (const ProgramLine& line : kMain) {
        text(e, kLabelX, line.y, line.label, Gray, 8);
        text(e, kInstructionX, line.y, line.instruction, Gray, 8);
    }
    text(e, kTableLabelX, kTableTop, "Display", Gray, 8);
    text(e, kTableX, kTableTop, "addwf PCL", Gray, 8);
    // retlwY puts digit 0 at y 135 and digit 9 at y 270, 15 apart, so the first row follows
    // directly on the `addwf PCL` line at 120.
    for (int digit = 0; digit < static_cast<int>(kRetlw.size()); ++digit) {
        text(e, kTableX, retlwY(digit), kRetlw[static_cast<std::size_t>(digit)], Gray, 8);
    }
    text(e, 70, 90, "ORG 0000h", Lime, 8);
    text(e, 490, 90, "ORG 0100h", Lime, 8);
    text(e, 185, 106, "0000", Lime, 8);
    text(e, 185, 206, "03FF", Lime, 8);
    text(e, 218, 85, "ROM Page", Yellow, 8);
    text(e, 300, 145, "Count = 55", Olive, 8);
    text(e, 375, 145, "W = 0", Olive, 8);
    text(e, 328, 108, "00011000", Teal);
    e.fillRect(228, 106, 270, 221, Black);
    e.canvas().frameRect(228, 106, 270, 221, Green);
    e.PasteNewPicture("rp1", 228, 106, Paste::Copy);
}

} // namespace kivoaddress
