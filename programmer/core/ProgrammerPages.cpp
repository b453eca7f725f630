#include "ProgrammerScreen.h"

#include "platform/core/Messages.h"

namespace kivoburner {

void ProgrammerScreen::DrawCurrentScreen(bool withSound)
{
    m_editor.clearChanged();
    m_canvas.fill(55, 0, 633, 451, Colour::Black);
    m_canvas.paste("help", 599, 415);
    m_eepromChoice = false;
    switch (m_page) {
    case IndexPage:
        drawIndexPage();
        break;
    case ProgrammerPage:
        if (!drawProgrammerPage()) {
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
        drawBoardPage();
        break;
    }
    if (withSound) {
        playSound("pape.wav");
    }
}

void ProgrammerScreen::drawIndexPage()
{
    m_canvas.paste("binder", 0, 0);
    m_canvas.paste("title", 130, 324);
    m_canvas.paste("tabna", 584, 0);
    m_canvas.paste("programmer", 106, 364);
    m_canvas.paste("bus", 110, 52);
    m_canvas.paste("index", 424, 34);
    for (int i = 0; i < 5; ++i) {
        m_canvas.paste("buttup", 375, 78 + 60 * i);
    }
    const char* entries[] = {"pgtitle", "sstitle", "bttitle", "sytitle", "nrtitle"};
    for (int i = 0; i < 5; ++i) {
        m_canvas.paste(entries[i], 444, 90 + 60 * i);
    }
    m_labelsShown = true;
}

// False when the page cannot be used: the drawing then ends early, with its message.
bool ProgrammerScreen::drawProgrammerPage()
{
    m_canvas.paste("programmer", 215, 15);
    m_labelsShown = false;
    m_port.setBaudrate(m_comBaud);
    m_chipName.clear();
    m_selected.reset();
    m_fuses.clearDevice();
    m_switches.fuseOnly = false;
    m_switches.oscal = false;
    m_fuses.setAllOnes();
    if (!m_table.lastLineIsEnd()) {
        m_table.GetPICIniFile(m_startFolder / "picps.ini");
    }
    if (!m_table.usable() || m_table.size() == 0) {
        const bool missing = !m_table.usable();
        m_canvas.paste("tabna", 584, 0);
        playSound("pape.wav");
        platform::showMessage(missing ? "Cannot use Programmer. Missing PICPS.INI file."
                                      : "Cannot use Programmer. No chip information.",
                              platform::MessageType::Error);
        return false;
    }
    m_canvas.paste("socket", 516, 17);
    m_canvas.paste("tabna", 584, 0);
    m_canvas.paste("pic", 145, 17);
    m_canvas.paste("uarrup", 492, 65);
    m_canvas.paste("darrup", 492, 270);
    m_canvas.paste("ufarup", 492, 92);
    m_canvas.paste("dfarup", 492, 243);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            m_canvas.paste("buttup", 80 + 65 * column, 325 + 60 * row);
        }
    }
    m_canvas.paste("btpcbu", 590, 335);
    m_canvas.paste("pcbhed", 588, 363);
    m_canvas.paste("funca", 75, 363);
    m_canvas.paste("funcb", 86, 425);
    m_switches.erased = true;
    m_switches.multyv = false;
    m_canvas.paste("vmed", 219, 306);
    drawSwitches();
    m_fileLoaded = false;
    m_listTop = 0;
    m_listRowCount = m_romRowCount;
    m_eepromListShown = false;
    m_hexFileName.clear();
    m_image.ClearROMList(false);
    // A blue frame 3 pixels wide around the list.
    m_canvas.frame(80, 80, 490, 296, Colour::Blue, 3);
    drawHeadingBar();
    drawList();
    return true;
}

namespace {

struct PageText {
    const char* text;
    int x, y;
};

} // namespace

void ProgrammerScreen::DrawMessage(const std::string& text, Colour colour)
{
    m_pageMessage = text.substr(0, 80);
    m_canvas.textCentred(60, 68, 580, 88, m_pageMessage, Font::PageMessage, colour, Colour::Black);
}

// The board set-up pages show the board's links; their own buttons come with the set-up dialogue.
void ProgrammerScreen::drawBoardPage()
{
    m_labelsShown = false;
    m_canvas.paste("tab", 584, 0);
    auto lime = [this](std::initializer_list<PageText> texts) {
        for (const PageText& t : texts) {
            m_canvas.text(t.x, t.y, t.text, Font::PageText, Colour::Lime, Colour::Black);
        }
    };
    if (m_page == BootPage) {
        m_canvas.frame(100, 100, 480, 410, Colour::Red, 2);
        m_canvas.paste("btitle", 160, 16);
        m_canvas.paste("programmer", 275, 15);
        m_canvas.paste("tab", 584, 0);
        m_canvas.paste("boot", 135, 160);
        m_canvas.paste("picff", 290, 115);
        m_canvas.paste("btprog", 161, 320);
        m_canvas.paste("buttup", 164, 345);
        m_canvas.paste("btpcb", 302, 230);
        lime({{"LK1  1 - 2", 251, 283},
              {"LK2  OUT", 251, 338},
              {"LK3  IN", 449, 434},
              {"C13 LINK", 576, 227},
              {"LK4  1 - 2", 576, 270},
              {"LK5  2 - 3", 576, 339},
              {"LK6  2 - 3", 576, 382},
              {"XTAL CCT OUT", 500, 206},
              {"XTAL CCT OUT", 230, 369},
              {"PCB LINKS", 576, 311}});
        DrawMessage("Please check your links, insert 16F84, turn on power.", Colour::Lime);
        m_blinkPhase = 2;
        m_dialogue.timer().setInterval(1000);
        m_dialogue.timer().setEnabled(true);
    } else if (m_page == SystemPage) {
        m_port.setBaudrate(1200);
        m_canvas.frame(100, 100, 480, 410, Colour::Red, 2);
        m_canvas.paste("stitle", 140, 16);
        m_canvas.paste("programmer", 295, 15);
        m_canvas.paste("tab", 584, 0);
        m_canvas.paste("pic74", 115, 210);
        m_canvas.paste("pic45", 230, 110);
        m_canvas.paste("btprog", 147, 115);
        m_canvas.paste("buttup", 150, 140);
        m_canvas.paste("sypcb", 303, 208);
        m_canvas.fill(479, 395, 479, 408, Colour::Red);
        lime({{"LK1  2 - 3", 252, 262},
              {"LK2  OUT", 252, 316},
              {"LK3  OUT", 444, 412},
              {"4MHz XTAL CCT IN", 486, 189},
              {"LK4  2 - 3", 576, 247},
              {"LK5  1 - 2", 576, 318},
              {"LK6  1 - 2", 576, 361},
              {"C6 LINK", 259, 346},
              {"LINKS", 576, 289}});
        m_canvas.text(247, 419, bootChipLabel(), Font::PageMessage, Colour::Aqua, Colour::Black);
        DrawMessage("Please check your links, insert 16C74, turn on power.", Colour::Lime);
        m_blinkPhase = 2;
        m_dialogue.timer().setInterval(1000);
        m_dialogue.timer().setEnabled(true);
    } else if (m_page == LayoutPage) {
        m_canvas.paste("nrpcb", 158, 120);
        m_canvas.paste("pcbtit", 220, 16);
        m_canvas.paste("buttup", 327, 343);
        m_canvas.paste("pcbexit", 336, 385);
        lime({{"LK1  1 - 2", 105, 174},
              {"LK2  OUT", 105, 228},
              {"LK3  OUT", 301, 312},
              {"XTAL CCT OUT", 353, 104},
              {"LK4  1 - 2", 433, 157},
              {"LK5  1 - 2", 433, 230},
              {"LK6  1 - 2", 433, 273},
              {"16MHz XTAL CCT IN", 180, 312},
              {"REMOVE THESE TWO LINKS", 433, 201},
              {"C13 LINK", 433, 115}});
        m_canvas.text(135, 417, "This is the layout for the normal programmer board", Font::PageMessage,
                      Colour::Fuchsia, Colour::Black);
    }
}

} // namespace kivoburner

namespace kivoburner {

bool ProgrammerScreen::canClose()
{
    if (m_page != EditorPage) {
        return true;
    }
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
