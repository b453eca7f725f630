// The boot page writes boot.hex into a 16F84 through RTS and DTR; the system page sends ser74.hex to the board's
// loader at 1200 baud.
#include "ProgrammerScreen.h"

#include "BoardPageDrawing.h"
#include "BootProgrammer.h"
#include "FirmwareFile.h"
#include "HexLoader.h"
#include "PageButtons.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace kivoburner {
namespace {

// A millisecond wait on the steady clock: a sleep for the bulk, then a short spin for the rest, so the phases keep
// their length whatever the scheduler's granularity.
void steadyWait(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    if (ms > 2) {
        std::this_thread::sleep_until(until - std::chrono::milliseconds(1));
    }
    while (std::chrono::steady_clock::now() < until) {
    }
}

} // namespace

bool ProgrammerScreen::bootRelease()
{
    drawButton(m_canvas, BootPage, Press::BootButton, false);
    playSound("tick.wav");
    m_blink.stop();
    if (!m_linkAsked) {
        drawLinkTwoAsked(m_canvas);
        m_linkAsked = true;
        DrawMessage("Please insert Link #2 for VPP and repress button", Colour::Lime);
        return false;
    }
    m_linkAsked = false;
    const std::filesystem::path file = m_startFolder / "boot.hex";
    const std::optional<std::vector<std::string>> lines = readHexLines(file);
    if (!lines) {
        DrawMessage("Error: Cannot find boot.hex", Colour::Lime);
        return false;
    }
    DrawMessage("Calculating delay constant", Colour::Lime);
    if (onRepaint) {
        onRepaint();
    }
    bool linesSet = m_port.setSignal(0, true) && m_port.setSignal(1, true);
    clearBootMessage(m_canvas);
    m_bootBusy = true;
    if (linesSet) {
        BootProgrammer programmer(
            [this, &linesSet](int line, bool on) { linesSet = m_port.setSignal(line, on) && linesSet; },
            m_bootWait ? m_bootWait : steadyWait);
        programmer.PExtractDataFromHexRecord(firmwareWords(*lines), [this](int location) {
            drawBootLocation(m_canvas, location);
            if (onRepaint) {
                onRepaint();
            }
        });
    }
    drawBootDone(m_canvas);
    // A control line that could not be set wrote nothing that can be trusted. The lines carry no answer from the
    // chip, so success is only that every bit was sent.
    DrawMessage(linesSet ? "boot.hex sent. Remove Link #2, then turn off power"
                         : "Programming Error. Remove Link #2, then turn off power",
                Colour::Lime);
    m_bootBusy = false;
    return true;
}

void ProgrammerScreen::systemRelease()
{
    drawButton(m_canvas, SystemPage, Press::SystemButton, false);
    playSound("tick.wav");
    m_blink.stop();
    const std::optional<std::vector<std::string>> lines = readHexLines(m_startFolder / "ser74.hex");
    if (!lines) {
        DrawMessage("Error: Cannot find ser74.hex", Colour::Yellow);
        return;
    }
    if (!m_port.isOpen()) {
        DrawMessage("PC Serial Error", Colour::Yellow);
        return;
    }
    m_loader.start(firmwareWords(*lines));
}

} // namespace kivoburner
