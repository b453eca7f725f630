#include "ProgrammerScreen.h"

#include "HexLoader.h"

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "serial/core/PortDevice.h"
#include "serial/core/PortSettingsFile.h"
#include "serial/core/PortUnavailable.h"

#include <algorithm>
#include <system_error>

namespace kivoburner {
namespace {

constexpr const char* kPortError = "There appears to be a problem accessing the COM Port";
constexpr const char* kSerialAccessError = "Serial access error. You may need to reset the programmer board.";

} // namespace

ProgrammerScreen::ProgrammerScreen(Canvas& canvas, ScreenDialogs& dialogs, BoardPort& port)
    : m_canvas(canvas), m_dialogs(dialogs), m_port(port)
{
    m_port.onError = [this] { serialError(); };
    m_port.onRxData = [this] { Serial1RxData(); };
    m_waitTimer.setOnTick([this] { WaitTimerTimer(); });
    m_startUp.setOnTick([this] { StartUpTimer(); });
    m_startUp.setEnabled(true);
}

const ChipRecord* ProgrammerScreen::device() const
{
    if (!m_selected || m_chipName.empty() || *m_selected >= m_table.size()) {
        return nullptr;
    }
    return &m_table.record(*m_selected);
}

void ProgrammerScreen::playSound(const char* file) const
{
    if (m_soundAvailable) {
        platform::playWave(file);
    }
}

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
    m_startUp.setEnabled(false);
    std::error_code error;
    m_startFolder = std::filesystem::current_path(error);
    m_loadFolder = m_startFolder;
    const serial::PortSettings settings = serial::ReadPortSettings(serial::kPortSettingsErrorMessage);
    m_soundAvailable = platform::desktop().waveOutputCount() != 0;
    m_canvas.fill(0, 0, 633, 451, Colour::Black);
    DrawCurrentScreen(false);
    m_startUpDone = true;
    m_startUp.setInterval(60);
    m_selected.reset();
    m_table.GetPICIniFile(m_startFolder / "picps.ini");
    m_comBaud = settings.baudrate;
    m_comPort = settings.port;
    try {
        // A port that cannot be opened is told once, below, with what it means for the rest of the program.
        m_openingPort = true;
        m_port.open(settings.port, settings.baudrate);
        m_openingPort = false;
        m_portLabel = "Com Port   " + std::to_string(settings.port);
    } catch (const std::exception&) {
        m_openingPort = false;
        platform::showMessage(kPortError, platform::MessageType::Error);
        return;
    }
    if (!m_port.isOpen()) {
        if (onRepaint) {
            onRepaint();
        }
        platform::showMessage(serial::portUnavailableMessage(m_comPort, m_port.openError(), kSerialAccessError),
                              platform::MessageType::Error);
    }
}

std::string ProgrammerScreen::portName() const
{
    return "COM" + std::to_string(m_comPort) + " (" + serial::devicePathFor(m_comPort) + ")";
}

void ProgrammerScreen::tellPortClosed()
{
    platform::showMessage(portName() + " is closed. The programmer board's features are off; set KIVO_COM" +
                              std::to_string(m_comPort) + " or com.dat to use another port.",
                          platform::MessageType::Error);
}

// The serial component's error event. The running flow ends here: it could only wait for a reply that will not
// come.
void ProgrammerScreen::serialError()
{
    if (m_openingPort) {
        return;
    }
    stopTimeout();
    endDialogue();
    m_readInProgress = false;
    m_bootBusy = false;
    m_systemBusy = false;
    m_systemStep = SystemStep::Idle;
    platform::showMessage(kSerialAccessError, platform::MessageType::Error);
    if (m_page == IndexPage) {
        DrawCurrentScreen(false);
    } else if (m_page == ProgrammerPage) {
        resetPanel();
    }
}

void ProgrammerScreen::animationStep()
{
    const ChipRecord* chip = device();
    if (!chip) {
        m_startUp.setEnabled(false);
        m_startUpStep = -1;
        m_enabled = true;
        return;
    }
    switch (m_startUpStep) {
    case 1:
        m_startUp.setInterval(1000);
        if (!chip->externalAdapter()) {
            m_canvas.paste("socket", 516, 17);
            m_canvas.fill(514, 15, 620, 61, Colour::Black);
            m_canvas.paste("sktup", 508, 56);
            playSound("click.wav");
        } else {
            m_canvas.paste("extsock", 516, 17);
            playSound("extad.wav");
            m_startUpStep = 4;
        }
        m_canvas.paste("tabna", 584, 0);
        drawHeadingBar();
        break;
    case 2:
        drawTheChip();
        playSound("chin.wav");
        break;
    case 3:
        m_startUp.setInterval(550);
        m_canvas.fill(514, 58, 524, 81, Colour::Black);
        m_canvas.paste("socket", 516, 17);
        drawTheChip();
        m_canvas.paste("tabna", 584, 0);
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
        if (m_eepromChoice) {
            m_canvas.paste("eepdn", 492, 150);
            m_listTop = 0;
            m_eepromListShown = true;
            drawList();
            DrawHeading();
        } else {
            m_fuses.UpdateNewFuseData();
            m_fuses.RedrawProgrammerSettings();
            drawIcons();
            DrawHeading();
            m_listTop = 0;
            m_eepromListShown = false;
            drawList();
            if (chip->mode() == 1) {
                m_canvas.paste("eepup", 492, 150);
            }
            m_fileLoaded = false;
        }
        playSound("tick.wav");
        m_startUpStep = -1;
        return;
    }
    case 5:
        m_startUp.setEnabled(false);
        m_startUp.setInterval(60);
        m_enabled = true;
        m_fuses.setValue(0x0FFF);
        m_fuses.UpdateNewFuseData();
        m_fuses.RedrawProgrammerSettings();
        drawIcons();
        DrawHeading();
        m_listTop = 0;
        m_eepromListShown = false;
        drawList();
        m_fileLoaded = false;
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
    if (m_scrollDelay > 0) {
        --m_scrollDelay;
        return;
    }
    if (m_held != Press::None) {
        scroll(m_held);
    }
}

// Moves the list for a held arrow; false when the arrow is at its limit.
bool ProgrammerScreen::scroll(Press arrow)
{
    const int last = std::max(m_listRowCount - 11, 0);
    int top = m_listTop;
    switch (arrow) {
    case Press::LineUp:
        top = m_listTop > 0 ? m_listTop - 1 : m_listTop;
        break;
    case Press::LineDown:
        top = m_listTop < last ? m_listTop + 1 : m_listTop;
        break;
    case Press::PageUp:
        top = std::max(m_listTop - 11, 0);
        break;
    case Press::PageDown:
        top = std::min(m_listTop + 11, last);
        break;
    default:
        return false;
    }
    if (top == m_listTop) {
        return false;
    }
    m_listTop = top;
    drawList();
    return true;
}

void ProgrammerScreen::drawList()
{
    const ChipRecord* chip = device();
    const bool twelve = chip && chip->twelveBit();
    for (int j = 0; j < 11; ++j) {
        const int row = m_listTop + j;
        std::string line;
        if (m_eepromListShown && row < ProgramImage::kEepromRows) {
            line = m_image.eepromListLine(row);
        } else if (!m_eepromListShown && row < ProgramImage::kProgramRows) {
            line = m_image.programListLine(row, twelve);
        }
        m_canvas.fill(90, 90 + 18 * j, 486, 90 + 18 * j + 15, Colour::Black);
        m_canvas.text(90, 90 + 18 * j, line, Font::List, Colour::Silver, Colour::Black);
    }
}

void ProgrammerScreen::drawHeadingBar()
{
    // A blue pen 10 pixels wide around (84, 70)-(487, 80), filled blue.
    m_canvas.fill(79, 65, 492, 85, Colour::Blue);
    m_canvas.paste("bar", 82, 67);
}

std::string ProgrammerScreen::headingText() const
{
    std::string text = m_hexFileName + "    " + m_chipName;
    // Until a device is chosen there are no configuration bits to show.
    if (!m_eepromChoice) {
        text += "    " + (device() ? m_fuses.FuseString() : std::string{});
    }
    return text;
}

void ProgrammerScreen::DrawHeading()
{
    m_canvas.textCentred(134, 67, 490, 81, headingText(), Font::Heading, Colour::White, Colour::Blue);
}

void ProgrammerScreen::PListClik(int index)
{
    m_selected = index;
    const ChipRecord& chip = m_table.record(index);
    m_canvas.fill(346, 327, 563, 446, Colour::Black);
    m_canvas.fill(580, 363, 583, 382, Colour::Black);
    m_canvas.fill(492, 150, 508, 225, Colour::Black);
    m_chipName = chip.name().substr(0, 20);
    m_romWords = chip.romWords();
    m_listTop = 0;
    m_romRowCount = m_listRowCount = m_romWords / 8;
    m_hexFileName.clear();
    m_image.ClearROMList(chip.twelveBit());
    if (chip.mode() == 1 || chip.mode() == 2) {
        m_eepromRowCount = chip.eepromBytes() < 88 ? 11 : chip.eepromBytes() / 8;
        if (chip.mode() == 2) {
            m_listRowCount = m_eepromRowCount;
        }
    }
    if (m_eepromChoice) {
        m_canvas.fill(56, 303, 488, 321, Colour::Black);
    } else {
        m_canvas.paste("vmed", 219, 306);
        // OSCAL is off for every newly chosen device, so it never carries over to a device without a calibration word.
        m_switches.oscal = false;
        if (!chip.hasCalibration()) {
            m_canvas.fill(339, 303, 488, 321, Colour::Black);
        }
        drawSwitches();
    }
    m_fuses.selectDevice(chip, m_fileLoaded);
    m_startUpStep = 1;
    m_startUp.setInterval(700);
    m_startUp.setEnabled(true);
}

void ProgrammerScreen::drawSwitches()
{
    m_canvas.paste(m_switches.multyv ? "multb" : "multa", 138, 306);
    m_canvas.paste(m_switches.erased ? "erasb" : "erasa", 73, 306);
    m_canvas.paste(m_switches.fuseOnly ? "fuseb" : "fusea", 262, 306);
    const ChipRecord* chip = device();
    if (chip && chip->hasCalibration()) {
        m_canvas.paste(m_switches.oscal ? "rdoscb" : "rdosca", 345, 306);
    }
}

void ProgrammerScreen::drawTheChip()
{
    const ChipRecord* chip = device();
    if (!chip) {
        return;
    }
    switch (chip->pinsIndex()) {
    case 0:
        if (chip->mode() == 2) {
            m_canvas.paste("eep8", 551, m_selected && isTwoWireEeprom(*m_selected) ? 134 : 244);
        } else {
            m_canvas.paste("pin8", 551, 194);
        }
        break;
    case 1:
        m_canvas.paste("pin18", 551, 94);
        break;
    case 2:
        if (chip->name() == "14000") {
            m_canvas.paste("pic14", 551, 154);
        } else if (chip->widePackage()) {
            m_canvas.paste("pin28w", 536, 94);
        } else {
            m_canvas.paste("pin28n", 551, 94);
        }
        break;
    case 3:
        m_canvas.paste("pin40", 536, 94);
        break;
    default:
        break;
    }
}

void ProgrammerScreen::drawIcons()
{
    for (int slot = 0; slot < FuseModel::kSlots; ++slot) {
        const FuseModel::Icon& icon = m_fuses.icon(slot);
        const int column = slot % 4;
        const int y = slot < 4 ? 330 : 390;
        const int captionTop = slot < 4 ? 365 : 425;
        if (icon.kind == FuseModel::IconKind::None) {
            continue;
        }
        m_canvas.paste("icon:" + icon.file, 350 + 60 * column, y);
        m_canvas.fill(343 + 60 * column, captionTop, 388 + 60 * column, captionTop + 14, Colour::Black);
        m_canvas.textCentred(343 + 60 * column, captionTop, 388 + 60 * column, captionTop + 14, icon.caption,
                             Font::IconCaption, Colour::Lime, Colour::Black);
    }
}

void ProgrammerScreen::LoadNewFile(const std::filesystem::path& file)
{
    std::error_code error;
    m_loadFolder = file.parent_path();
    if (!m_insertFile) {
        m_hexFileName.clear();
    }
    // A file far larger than any image is refused before it is read.
    const std::optional<std::string> oversized = oversizedHexFile(file);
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
        if (m_hexFileName.empty() || !m_insertFile) {
            m_hexFileName = file.filename().string().substr(0, 20);
        }
        drawHeadingBar();
        if (m_eepromChoice) {
            CreateEEPHexFile(*lines, m_image, device());
        } else {
            CreateHexFile(*lines, m_image, m_fuses, device(), m_insertFile);
            drawIcons();
        }
        DrawHeading();
        m_fileLoaded = true;
        m_listTop = 0;
        m_listRowCount = m_eepromListShown ? m_eepromRowCount : m_romRowCount;
        drawList();
        m_canvas.paste("bar", 82, 67);
    }
    std::filesystem::current_path(m_startFolder, error);
}

} // namespace kivoburner
