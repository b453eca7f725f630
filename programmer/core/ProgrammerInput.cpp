/*
 * Turns mouse and keyboard input into page changes, switch settings, file commands and board
 * operations. A mouse press is looked up by position and kept in m_pressed; the release then acts
 * on that stored press, and its own position matters only for the corner areas. The keys call the
 * same command methods directly, without a press and release pair. While a dialogue with the board
 * runs, cancelling is the one command that gets through. m_enabled shuts out mouse and keys
 * together, for instance while the chip dialog is open.
 */
#include "ProgrammerScreen.h"

#include "PageButtons.h"
#include "ProgrammerPageDrawing.h"
#include "SaveRange.h"

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

#include <cctype>
#include <system_error>

namespace kivoburner {
namespace {

// Both ends belong to the range: in(506, 493, 506) is true.
bool in(int value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

// The order of the tests matters: the list switch first, then Cancel during a dialogue, then the
// port check, and only what passes all of them is stored as a press.
void ProgrammerScreen::mouseDown(int x, int y)
{
    if (!m_enabled) {
        return;
    }
    // The list switch acts at once, outside the press and release pairs.
    const ChipRecord* chip = m_choice.device();
    if (m_page == ProgrammerPage && m_dialogue.idle() && chip && (chip->mode() == 1 || chip->mode() == 2) &&
        in(x, 493, 506) && in(y, 153, 224)) {
        const bool showEeprom = !m_list.eepromShown();
        // With a serial EEPROM chosen, the list cannot be switched back to the program words.
        if (!showEeprom && m_eepromChoice) {
            return;
        }
        drawListSwitch(m_canvas, showEeprom);
        m_list.showFromTop(showEeprom);
        drawList();
        playSound("tick.wav");
        return;
    }
    // Without a device there are no fuses to hit, so a null pointer stands in for them.
    const Press press = pressAt(
        {m_page, m_dialogue.idle(), m_choice.device() ? &m_fuses : nullptr, m_list.top(), m_list.rowCount()}, x, y);
    // A running dialogue is cancelled on the press, because mouseUp() ignores every release until
    // the dialogue is idle.
    if (press == Press::Cancel && !m_dialogue.idle()) {
        ProgramCancel();
        return;
    }
    const bool needsPort =
        press == Press::Program || press == Press::Verify || press == Press::Erase || press == Press::Read;
    // The press is dropped before it reaches m_pressed, so its release starts nothing. The box
    // appears only if a usable table and a chosen device would have let the operation run.
    if (needsPort && !m_port.isOpen()) {
        if (m_table.usable() && m_choice.device()) {
            platform::showMessage(m_line.closedMessage(), platform::MessageType::Error);
        }
        return;
    }
    if (press == Press::None) {
        return;
    }
    pressed(press);
}

void ProgrammerScreen::pressed(Press press)
{
    // Stored before drawing: a press for which drawButton() returns false makes no sound but is
    // still acted on at its release.
    m_pressed = press;
    if (press == Press::Cancel) {
        m_cancelMark = true;
    }
    if (!drawButton(m_canvas, m_page, press, true)) {
        return;
    }
    playSound("tick.wav");
    // Relies on the four scroll presses standing together in the enum, from LineUp to PageDown.
    // The list reacts at once, then the timer runs until release() switches it off.
    if (press >= Press::LineUp && press <= Press::PageDown) {
        if (m_list.hold(press)) {
            drawList();
        }
        m_startUp.setInterval(60);
        m_startUp.setEnabled(true);
    }
}

void ProgrammerScreen::mouseUp(int x, int y)
{
    if (!m_dialogue.idle() || !m_enabled) {
        return;
    }
    // Taken and cleared before anything acts on it, so one press can cause only one action, even
    // if that action changes the page or starts a dialogue.
    const Press press = m_pressed;
    m_pressed = Press::None;
    if (m_page == IndexPage && press >= Press::Index1 && press <= Press::Index5) {
        // The index entries follow each other in the enum, so Index1 leads to page 1 and Index3 to
        // 2 + 1 = page 3.
        goToPage(static_cast<int>(press) - static_cast<int>(Press::Index1) + 1);
        return;
    }
    if (m_page == LayoutPage && press == Press::Layout) {
        drawButton(m_canvas, m_page, press, true);
        goToPage(ProgrammerPage);
        return;
    }
    // While its loading runs, a board page takes no release at all.
    if ((m_page == BootPage && m_bootBusy) || (m_page == SystemPage && m_loader.busy())) {
        return;
    }
    if (press == Press::SystemButton) {
        systemRelease();
        return;
    }
    // bootRelease() returns false when it only asked for the link or found no file, and the
    // release ends there; after a run the corner areas are still tested.
    if (press == Press::BootButton && !bootRelease()) {
        return;
    }
    if (m_page == ProgrammerPage && press != Press::None && !release(press)) {
        return;
    }
    cornerRelease(x, y);
}

// Acts on a released press of the programmer page; false when the release ends there (the page was left).
bool ProgrammerScreen::release(Press press)
{
    const int index = static_cast<int>(press);
    drawButton(m_canvas, m_page, press, false);
    if (press >= Press::Program && press <= Press::Chip) {
        playSound("tick.wav");
    }
    switch (press) {
    case Press::Program:
    case Press::Verify:
    case Press::Erase:
    case Press::Read:
        if (m_table.usable() && m_choice.device()) {
            const Operation operations[] = {Operation::Program, Operation::Verify, Operation::Erase};
            // Program, Verify and Erase index the array by their distance from Program, so Verify
            // gives 1. Read is picked out first and never reaches the array; a new operation needs
            // its place in both the enum and the array.
            runOperation(press == Press::Read ? Operation::Read : operations[index - static_cast<int>(Press::Program)]);
        }
        break;
    case Press::Load:
        loadCommand(false);
        break;
    case Press::Chip:
        chipCommand();
        break;
    case Press::Save:
        saveCommand();
        break;
    case Press::Cancel:
        playSound("tick.wav");
        break;
    case Press::Layout:
        goToPage(LayoutPage);
        return false;
    case Press::LineUp:
    case Press::LineDown:
    case Press::PageUp:
    case Press::PageDown:
        // The counterpart of pressed(): without it the list would stay held and keyPress() would
        // go on ignoring keys, since it returns while this timer is enabled.
        m_list.letGo();
        m_startUp.setEnabled(false);
        break;
    case Press::Erased:
        chekButton();
        break;
    case Press::Multyv:
        multButton();
        break;
    case Press::FuseOnly:
        fuseButton();
        break;
    case Press::Oscal:
        oscButton();
        break;
    default:
        // The icons are the presses from Icon0 up to just before Program, and their distance from
        // Icon0 is the fuse index. Nothing is redrawn when DrawIconText() returns false.
        if (press >= Press::Icon0 && press < Press::Program &&
            m_fuses.DrawIconText(index - static_cast<int>(Press::Icon0))) {
            drawIcons();
            playSound("chek.wav");
            DrawHeading();
        }
        break;
    }
    return true;
}

void ProgrammerScreen::cornerRelease(int x, int y)
{
    // This area overlaps the page corner below and is tested first: a release at (595, 37) goes to
    // the index page, not one page back.
    if (m_page != IndexPage && in(x, 588, 598) && in(y, 36, 42)) {
        goToPage(IndexPage);
    } else if (in(x, 593, 631) && in(y, 1, 38)) {
        // The corner is split along a diagonal. At (600, 20) the difference is 580, so it goes
        // back; at (625, 10) it is 615, so it goes forward. A point exactly on the line, such as
        // (594, 1), counts as forward.
        const bool back = x - y < 593;
        if (back && m_page != IndexPage) {
            goToPage(m_page - 1);
        } else if (!back && m_page != LayoutPage) {
            goToPage(m_page + 1);
        }
    } else if (in(x, 603, 620) && in(y, 419, 436) && m_dialogue.idle() && onOpenHelp) {
        onOpenHelp();
    }
}

// Ends whatever belongs to the page being left. Clearing m_linkAsked means the boot page asks for
// Link #2 again after every page change. The page number is not checked here, so callers must keep
// it between IndexPage and LayoutPage.
void ProgrammerScreen::goToPage(int page)
{
    m_list.letGo();
    m_blink.stop();
    m_linkAsked = false;
    m_page = page;
    DrawCurrentScreen(true);
}

void ProgrammerScreen::keyPress(char typed)
{
    // std::toupper() is undefined for negative values other than EOF, so the character passes
    // through unsigned char first.
    const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
    if (m_startUp.enabled() || !m_enabled) {
        return;
    }
    // Once this block is entered it handles or drops every key, so X and N below are reached only
    // when it is not, such as on another page or during a dialogue.
    if (m_page == ProgrammerPage && m_dialogue.idle() && m_table.usable() && m_table.size() > 0) {
        const bool portOpen = m_port.isOpen();
        switch (key) {
        case 'A':
            chekButton();
            break;
        case 'B':
            goToPage(LayoutPage);
            break;
        case 'C':
            chipCommand();
            break;
        case 'F':
            fuseButton();
            break;
        case 'L':
            loadCommand(true);
            break;
        case 'M':
            multButton();
            break;
        case 'O':
            oscButton();
            break;
        case 'S':
            saveCommand();
            break;
        case 'P':
        case 'V':
        case 'E':
        case 'R':
            // As the buttons, the board operations need an open port.
            if (!m_choice.device()) {
                break;
            }
            if (!portOpen) {
                platform::showMessage(m_line.closedMessage(), platform::MessageType::Error);
                break;
            }
            // Only P, V, E and R come here, so the last branch can only be R.
            runOperation(key == 'P'   ? Operation::Program
                         : key == 'V' ? Operation::Verify
                         : key == 'E' ? Operation::Erase
                                      : Operation::Read);
            break;
        default:
            break;
        }
        return;
    }
    if (key == 'X' && m_page == LayoutPage) {
        goToPage(ProgrammerPage);
    } else if (key == 'N') {
        ProgramCancel();
    }
}

void ProgrammerScreen::chekButton()
{
    if (m_eepromChoice) {
        return;
    }
    playSound("chek.wav");
    // Read by programModes02(), where it decides whether the blank check's verdict is awaited
    // before writing.
    m_switches.erased = !m_switches.erased;
    drawErasedSwitch(m_canvas, m_switches.erased);
}

void ProgrammerScreen::multButton()
{
    if (m_eepromChoice) {
        return;
    }
    playSound("chek.wav");
    // The programming flows then add the Hi and Lo read-back, and verifyModes02() its second and
    // third pass.
    m_switches.multyv = !m_switches.multyv;
    drawMultyvSwitch(m_canvas, m_switches.multyv);
}

void ProgrammerScreen::fuseButton()
{
    const ChipRecord* chip = m_choice.device();
    if (m_eepromChoice || !chip) {
        return;
    }
    playSound("chek.wav");
    m_switches.fuseOnly = !m_switches.fuseOnly;
    drawFuseOnlySwitch(m_canvas, m_switches.fuseOnly);
    // Fuse-only and oscal exclude each other: switching one on switches the other off, here and in
    // oscButton(). Switching one off leaves the other alone, so both can be off.
    if (m_switches.fuseOnly && chip->hasCalibration()) {
        m_switches.oscal = false;
        drawOscalSwitch(m_canvas, false);
    }
}

void ProgrammerScreen::oscButton()
{
    const ChipRecord* chip = m_choice.device();
    // The oscal switch can be changed only for a chip that has a calibration word.
    if (m_eepromChoice || !chip || !chip->hasCalibration()) {
        return;
    }
    m_switches.oscal = !m_switches.oscal;
    drawOscalSwitch(m_canvas, m_switches.oscal);
    if (m_switches.oscal) {
        m_switches.fuseOnly = false;
        drawFuseOnlySwitch(m_canvas, false);
    }
    playSound("chek.wav");
}

void ProgrammerScreen::chipCommand()
{
    // Keeps mouse and keys from starting anything behind the open dialog. Without a valid choice
    // it is undone below; with one, input is still disabled when PListClik() is called.
    m_enabled = false;
    const std::optional<int> chosen = m_dialogs.chooseChip(m_table, m_eepromChoice, m_startFolder / "picps.ini");
    if (chosen && *chosen >= 0 && *chosen < m_table.size()) {
        PListClik(*chosen);
    } else {
        m_enabled = true;
    }
}

void ProgrammerScreen::loadCommand(bool askWhenLoaded)
{
    // The Load button passes false, so with a serial EEPROM it skips the question and leaves the
    // inserting setting as it was; the key L passes true and always sets it.
    if (askWhenLoaded || !m_eepromChoice) {
        // The question comes up only if a file is already loaded; otherwise && stops early and
        // inserting is set to false without a box.
        m_source.setInserting(m_source.fileLoaded() &&
                              platform::showMessage("Do you wish to insert this file into the current data?",
                                                    platform::MessageType::Confirmation,
                                                    platform::MessageButtons::YesNo) == platform::Answer::Yes);
    }
    std::error_code error;
    // The overload with an error code does not throw on a file system error; a missing or
    // unreadable folder simply gives false and is reported before the file dialog opens.
    if (!std::filesystem::is_directory(m_source.folder(), error)) {
        platform::showMessage("I/O error: the folder " + m_source.folder().string() + " cannot be opened.",
                              platform::MessageType::Error);
        return;
    }
    const std::optional<std::string> file = platform::askOpenFileName(
        "", "Hex / Obj / Eeprom Files|*.hex;*.obj;*.eep|All Files|*.*", m_source.folder().string());
    if (file) {
        LoadNewFile(*file);
    }
}

// The Save button and the key S take one path: with a serial EEPROM image the whole image is saved; otherwise the
// Save Range dialog asks for the range, from 0000 to the device's last word or to 1FFF without a device.
void ProgrammerScreen::saveCommand()
{
    const ChipRecord* chip = m_choice.device();
    if (m_eepromChoice && chip) {
        saveImage(0, 0);
        return;
    }
    // The last word is one less than the count: a device with 1024 words offers 0 to 1023. `chip`
    // may be null here.
    const std::optional<std::pair<int, int>> range = m_dialogs.saveRange(0, chip ? chip->romWords() - 1 : 0x1FFF, chip);
    if (range) {
        saveImage(range->first, range->second);
    }
}

void ProgrammerScreen::saveImage(int from, int to)
{
    const std::optional<std::string> file = platform::askSaveFileName(
        "Save File", "hex / obj / eep Files|*.hex;*.obj;*.eep|All Files|*.*", m_source.folder().string(), "*.hex");
    if (!file) {
        return;
    }
    // The device pointer may be null, since saving is possible before a chip is chosen.
    const SaveRequest request{from, to, m_choice.device(), m_eepromChoice, m_fuses.value()};
    // A returned text means the save failed and is shown as it is; on success no box appears.
    if (const std::optional<std::string> error = SaveINHX8MFile(*file, m_image, request)) {
        platform::showMessage(*error, platform::MessageType::Error);
    }
}

} // namespace kivoburner
