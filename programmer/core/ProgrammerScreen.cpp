/*
 * Runs the programmer window: start-up, the steps after a chip is chosen, serial errors, file
 * loading and the hand-over of state to the drawing functions. One timer, m_startUp, drives the
 * first set-up, the chip-insertion animation and the list's scroll repeat, with m_startUpDone and
 * m_startUpStep deciding which job a tick does. Choosing a device clears the image and starts the
 * animation, which ends by setting the starting fuses and enabling the page. Each redraw takes a
 * fresh ProgrammerView from the current members.
 */
#include "ProgrammerScreen.h"

#include "BoardPageDrawing.h"
#include "HexLoader.h"
#include "PageDrawing.h"
#include "ProgrammerPageDrawing.h"

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "serial/core/PortSettingsFile.h"
#include "serial/core/PortUnavailable.h"

#include <system_error>

namespace kivoburner {
namespace {

constexpr const char* kPortError = "There appears to be a problem accessing the COM Port";
constexpr const char* kSerialAccessError = "Serial access error. You may need to reset the programmer board.";

} // namespace

// Canvas, dialogs and port are kept by reference and must outlive the screen. The callbacks
// capture this, so the screen must stay at its address while they can fire. m_blink takes its
// timer from m_dialogue, which therefore has to be constructed before it.
ProgrammerScreen::ProgrammerScreen(Canvas& canvas, ScreenDialogs& dialogs, BoardPort& port)
    : m_canvas(canvas), m_dialogs(dialogs), m_port(port),
      m_blink(
          m_dialogue.timer(), [this] { DrawMessage(m_page == BootPage ? kBootMessage : kSystemMessage, Colour::Lime); },
          [this] { clearBlinkingMessage(m_canvas); })
{
    m_port.onError = [this] { serialError(); };
    m_port.onRxData = [this] { Serial1RxData(); };
    m_dialogue.timer().setOnTick([this] { WaitTimerTimer(); });
    m_startUp.setOnTick([this] { StartUpTimer(); });
    m_startUp.setEnabled(true);
}

void ProgrammerScreen::playSound(const char* file) const
{
    if (m_soundAvailable) {
        platform::playWave(file);
    }
}

// Step 0 before start-up is done means the first set-up, a positive step means an animation is
// running, and -1 afterwards leaves the tick to the scroll repeat. A running animation thus holds
// back scrolling.
void ProgrammerScreen::StartUpTimer()
{
    if (!m_startUpDone && m_startUpStep == 0) {
        firstStartUpStep();
    } else if (m_startUpStep > 0) {
        animationStep();
    } else if (m_startUpDone) {
        scrollRepeat();
    }
}

void ProgrammerScreen::firstStartUpStep()
{
    // Stopped first, because m_startUpDone is set only after the page is drawn and another tick
    // before that would begin the set-up again.
    m_startUp.setEnabled(false);
    std::error_code error;
    // The folder and the sound check must precede DrawCurrentScreen, which may read picps.ini from
    // that folder and play a sound.
    m_startFolder = std::filesystem::current_path(error);
    m_source.setFolder(m_startFolder);
    const serial::PortSettings settings = serial::ReadPortSettings(serial::kPortSettingsErrorMessage);
    m_soundAvailable = platform::desktop().waveOutputCount() != 0;
    drawBlankWindow(m_canvas);
    DrawCurrentScreen(false);
    m_startUpDone = true;
    m_startUp.setInterval(60);
    m_choice.clear();
    m_table.GetPICIniFile(m_startFolder / "picps.ini");
    // A port that cannot be opened is told once, below, with what it means for the rest of the program.
    if (!m_line.open(settings)) {
        platform::showMessage(kPortError, platform::MessageType::Error);
        return;
    }
    if (!m_port.isOpen()) {
        if (onRepaint) {
            onRepaint();
        }
        platform::showMessage(serial::portUnavailableMessage(m_line.number(), m_port.openError(), kSerialAccessError),
                              platform::MessageType::Error);
    }
}

// The serial component's error event. The running flow ends here: it could only wait for a reply that will not
// come.
void ProgrammerScreen::serialError()
{
    // Errors raised during opening are ignored here, since firstStartUpStep reports a port that
    // did not open.
    if (m_line.opening()) {
        return;
    }
    m_dialogue.stopTimeout();
    endDialogue();
    m_readInProgress = false;
    m_bootBusy = false;
    m_loader.stop();
    platform::showMessage(kSerialAccessError, platform::MessageType::Error);
    if (m_page == IndexPage) {
        DrawCurrentScreen(false);
    } else if (m_page == ProgrammerPage) {
        m_panel.reset(!m_eepromChoice);
    }
}

// The chip in the socket: its fuses as they start, the heading, and the list from its top.
void ProgrammerScreen::showInsertedChip()
{
    // The fuse data comes before the drawing, because the heading shows the fuse string.
    m_fuses.UpdateNewFuseData();
    m_fuses.RedrawProgrammerSettings();
    drawIcons();
    DrawHeading();
    m_list.rewind(false);
    drawList();
}

// Each tick does one step and the increment at the end moves on. A normal chip runs through 1, 2,
// 3 and 4 after intervals of 700, 1000, 1000 and 550. The steps that return have stopped the timer
// and set the step to -1.
void ProgrammerScreen::animationStep()
{
    const ChipRecord* chip = m_choice.device();
    // The device can disappear in mid-animation, as entering the programmer page clears the
    // choice. The page is enabled again so that it does not stay locked.
    if (!chip) {
        m_startUp.setEnabled(false);
        m_startUpStep = -1;
        m_enabled = true;
        return;
    }
    switch (m_startUpStep) {
    case 1:
        m_startUp.setInterval(1000);
        drawSocketOpened(m_canvas, chip->externalAdapter());
        if (!chip->externalAdapter()) {
            playSound("click.wav");
        } else {
            playSound("extad.wav");
            // The increment below turns this 4 into 5, so an external adapter skips the chip and
            // lever pictures and goes to its own last step.
            m_startUpStep = 4;
        }
        break;
    case 2:
        drawTheChip(m_canvas, programmerView());
        playSound("chin.wav");
        break;
    case 3:
        m_startUp.setInterval(550);
        drawSocketClosed(m_canvas, programmerView());
        playSound("click.wav");
        break;
    case 4: {
        m_startUp.setEnabled(false);
        m_startUp.setInterval(60);
        m_enabled = true;
        // Bits 15 and 14 exist only with parity bits, bits 13 and 12 not on the 12-bit parts.
        unsigned fuses = chip->hasParity() ? 0xFFFF : 0x3FFF;
        if (chip->twelveBit()) {
            fuses &= ~0x3000u;
        }
        m_fuses.setValue(static_cast<std::uint16_t>(fuses));
        // A serial EEPROM shows the list from its EEPROM side and gets no fuse icons. For other
        // chips the list switch appears only in mode 1.
        if (m_eepromChoice) {
            drawListSwitch(m_canvas, true);
            m_list.rewind(true);
            drawList();
            DrawHeading();
        } else {
            showInsertedChip();
            if (chip->mode() == 1) {
                drawListSwitch(m_canvas, false);
            }
            m_source.forgetFile();
        }
        playSound("tick.wav");
        m_startUpStep = -1;
        return;
    }
    case 5:
        m_startUp.setEnabled(false);
        m_startUp.setInterval(60);
        m_enabled = true;
        // Chips on the external adapter start from 0x0FFF whatever their record says about parity.
        m_fuses.setValue(0x0FFF);
        showInsertedChip();
        m_source.forgetFile();
        m_startUpStep = -1;
        return;
    default:
        m_startUp.setEnabled(false);
        m_startUpStep = -1;
        return;
    }
    ++m_startUpStep;
}

void ProgrammerScreen::scrollRepeat()
{
    if (m_list.repeatHeld()) {
        drawList();
    }
}

ProgrammerView ProgrammerScreen::programmerView() const
{
    ProgrammerView view;
    view.device = m_choice.device();
    view.twoWireEeprom = m_choice.twoWireEeprom();
    view.serialEepromImage = m_eepromChoice;
    // Without a device the rows are laid out as for a part that is not 12-bit; the test also keeps
    // a null pointer from being followed.
    view.listRows = m_list.rows(m_image, view.device && view.device->twelveBit());
    view.switches = m_switches;
    view.heading = headingText();
    for (int slot = 0; slot < FuseModel::kSlots; ++slot) {
        view.icons[static_cast<std::size_t>(slot)] = m_fuses.icon(slot);
    }
    return view;
}

void ProgrammerScreen::drawList()
{
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    kivoburner::drawList(m_canvas, programmerView());
}

void ProgrammerScreen::drawHeadingBar()
{
    kivoburner::drawHeadingBar(m_canvas);
}

void ProgrammerScreen::drawIcons()
{
    kivoburner::drawIcons(m_canvas, programmerView());
}

std::string ProgrammerScreen::headingText() const
{
    // The parts are joined by four spaces: source name, chip name, fuse string. For a serial
    // EEPROM the third part and its spaces are left out.
    std::string text = m_source.name() + "    " + m_choice.name();
    // Until a device is chosen there are no configuration bits to show.
    if (!m_eepromChoice) {
        text += "    " + (m_choice.device() ? m_fuses.FuseString() : std::string{});
    }
    return text;
}

void ProgrammerScreen::DrawHeading()
{
    drawHeading(m_canvas, programmerView());
}

void ProgrammerScreen::PListClik(int index)
{
    // The choice is made first because programmerView() reads it when drawNewDevice runs. The
    // index must be a valid one in m_table.
    m_choice.choose(index);
    const ChipRecord& chip = m_table.record(index);
    m_list.fitDevice(chip);
    m_source.clearName();
    m_image.ClearROMList(chip.twelveBit());
    if (!m_eepromChoice) {
        // OSCAL is off for every newly chosen device, so it never carries over to a device without a calibration word.
        m_switches.oscal = false;
    }
    drawNewDevice(m_canvas, programmerView());
    m_fuses.selectDevice(chip, m_source.fileLoaded());
    // Setting step 1 starts the animation from the beginning, even if one for an earlier choice is
    // still running.
    m_startUpStep = 1;
    m_startUp.setInterval(700);
    m_startUp.setEnabled(true);
}

void ProgrammerScreen::LoadNewFile(const std::filesystem::path& file)
{
    std::error_code error;
    m_source.loading(file);
    // A file far larger than any image is refused before it is read.
    const std::optional<std::string> oversized = oversizedHexFile(file);
    // An oversized file leaves lines empty but fault set, so it is reported as invalid. Empty
    // lines without a fault mean the file could not be read. The image is touched only when
    // neither is the case, so a rejected file leaves the earlier image in place.
    const std::optional<std::vector<std::string>> lines = oversized ? std::nullopt : readHexLines(file);
    const std::optional<std::string> fault = oversized ? oversized
                                             : lines   ? ScanHexFile(*lines, !m_eepromChoice)
                                                       : std::nullopt;
    if (fault) {
        platform::showMessage(std::string(kInvalidFileMessage) + "\r" + *fault + "\rFile: " + file.string(),
                              platform::MessageType::Error);
    } else if (!lines) {
        platform::showMessage("Cannot read the file " + file.string() + ".", platform::MessageType::Error);
    } else {
        m_source.loaded(file);
        drawHeadingBar();
        if (m_eepromChoice) {
            CreateEEPHexFile(*lines, m_image, m_choice.device());
        } else {
            CreateHexFile(*lines, m_image, m_fuses, m_choice.device(), m_source.inserting());
            drawIcons();
        }
        DrawHeading();
        // Goes back to the top but stays on the side, ROM or EEPROM, that was showing.
        m_list.showFromTop(m_list.eepromShown());
        drawList();
        drawEmptyProgressBar(m_canvas);
    }
    // Reached after success and failure alike, so the working folder is the start folder again.
    // With the error_code overload a failure here is ignored instead of thrown.
    std::filesystem::current_path(m_startFolder, error);
}

} // namespace kivoburner
