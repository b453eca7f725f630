/*
 * Switches the window between its pages and decides when a page may be left. DrawCurrentScreen
 * blanks the canvas and hands over to the page named by m_page, which sets its own state before it
 * draws. The programmer page starts from scratch at each entry, while the editor can hold the user
 * back until its changes are settled. The chip table is read again on entry when its last line is
 * not the end mark.
 */
#include "ProgrammerScreen.h"

#include "BoardPageDrawing.h"
#include "IndexPageDrawing.h"
#include "PageDrawing.h"
#include "ProgrammerPageDrawing.h"

#include "platform/core/Messages.h"

namespace kivoburner {

void ProgrammerScreen::DrawCurrentScreen(bool withSound)
{
    m_editor.clearChanged();
    drawBlankPage(m_canvas);
    m_eepromChoice = false;
    switch (m_page) {
    case IndexPage:
        drawIndexPage(m_canvas);
        m_labelsShown = true;
        break;
    case ProgrammerPage:
        // A refused page has already played its sound and shown its message, so the return skips
        // the sound below.
        if (!enterProgrammerPage()) {
            return;
        }
        break;
    case EditorPage:
        m_labelsShown = false;
        if (!m_table.lastLineIsEnd()) {
            m_table.GetPICIniFile(m_startFolder / "picps.ini");
        }
        m_editor.enterPage();
        break;
    default:
        enterBoardPage();
        break;
    }
    if (withSound) {
        playSound("pape.wav");
    }
}

// False when the page cannot be used: the drawing then ends early, with its message.
bool ProgrammerScreen::enterProgrammerPage()
{
    drawProgrammerTitle(m_canvas);
    m_labelsShown = false;
    // Puts back the line's own speed, which the system page changes to 1200.
    m_port.setBaudrate(m_line.baudrate());
    m_choice.clear();
    m_fuses.clearDevice();
    m_switches.fuseOnly = false;
    m_switches.oscal = false;
    m_fuses.setAllOnes();
    if (!m_table.lastLineIsEnd()) {
        m_table.GetPICIniFile(m_startFolder / "picps.ini");
    }
    // The two failures get different messages: a table that is not usable counts as a missing
    // file, a usable one of size 0 as having no chips.
    if (!m_table.usable() || m_table.size() == 0) {
        const bool missing = !m_table.usable();
        drawProgrammerRefusal(m_canvas);
        playSound("pape.wav");
        platform::showMessage(missing ? "Cannot use Programmer. Missing PICPS.INI file."
                                      : "Cannot use Programmer. No chip information.",
                              platform::MessageType::Error);
        return false;
    }
    m_switches.erased = true;
    m_switches.multyv = false;
    m_source.forgetFile();
    m_list.showFromTop(false);
    m_source.clearName();
    m_image.ClearROMList(false);
    // Drawn last, because programmerView() copies the switches, list and heading as they stand at
    // this moment.
    drawProgrammerPage(m_canvas, programmerView());
    return true;
}

void ProgrammerScreen::DrawMessage(const std::string& text, Colour colour)
{
    m_pageMessage = drawPageMessage(m_canvas, text, colour);
}

// The board set-up pages show the board's links; their own buttons come with the set-up dialogue.
void ProgrammerScreen::enterBoardPage()
{
    m_labelsShown = false;
    if (m_page == SystemPage) {
        m_port.setBaudrate(1200);
    }
    drawBoardPage(m_canvas, {m_page, bootChipLabel()});
    if (m_page == BootPage || m_page == SystemPage) {
        m_blink.start();
    }
}

} // namespace kivoburner

namespace kivoburner {

bool ProgrammerScreen::canClose()
{
    if (m_page != EditorPage) {
        return true;
    }
    // While a pick is under way the answer is no, and the question about unsaved changes is not
    // asked.
    return !m_editor.picking() && m_editor.WarnNewChanges();
}

void ProgrammerScreen::editorExit()
{
    if (m_editor.leave()) {
        goToPage(ProgrammerPage);
    }
}

void ProgrammerScreen::editorCorner(int x, int y)
{
    if (m_editor.picking()) {
        return;
    }
    // The corner is split by a diagonal: (10, 38) opens the index, (20, 20) gives 0 and goes to
    // the programmer, (40, 10) gives 30 and goes to the boot page. The index branch does not ask
    // m_editor.leave() first.
    if (x >= 7 && x <= 46 && y >= 1 && y <= 40) {
        if (x <= 15 && y >= 36) {
            goToPage(IndexPage);
        } else if (m_editor.leave()) {
            goToPage(x - y < 6 ? ProgrammerPage : BootPage);
        }
    } else if (x >= 16 && x <= 35 && y >= 420 && y <= 438 && onOpenHelp) {
        onOpenHelp();
    }
}

} // namespace kivoburner
