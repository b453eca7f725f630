// The boot page writes boot.hex into a 16F84 through RTS and DTR; the system page sends ser74.hex to the board's
// loader at 1200 baud.
#include "ProgrammerScreen.h"

#include "BootProgrammer.h"
#include "FirmwareFile.h"
#include "HexDigits.h"
#include "HexLoader.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace kivoburner {
namespace {

constexpr const char* kBootMessage = "Please check your links, insert 16F84, turn on power.";
constexpr const char* kSystemMessage = "Please check your links, insert 16C74, turn on power.";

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

void ProgrammerScreen::stopBlinking()
{
    m_waitTimer.setEnabled(false);
    m_waitTimer.setInterval(300);
    m_blinkPhase = 0;
}

void ProgrammerScreen::blink()
{
    if (m_blinkPhase == 1) {
        DrawMessage(m_page == BootPage ? kBootMessage : kSystemMessage, Colour::Lime);
        m_blinkPhase = 2;
    } else {
        m_canvas.fill(80, 67, 600, 90, Colour::Black);
        m_blinkPhase = 1;
    }
}

void ProgrammerScreen::lampColour(Colour colour, Colour surface)
{
    m_canvas.floodFill(443, 217, colour, surface);
}

bool ProgrammerScreen::bootRelease()
{
    m_canvas.paste("buttup", 164, 345);
    playSound("tick.wav");
    stopBlinking();
    if (!m_linkAsked) {
        m_canvas.fill(383, 325, 390, 339, Colour::Aqua);
        m_canvas.text(251, 338, "LK2  OUT", Font::PageText, Colour::Black, Colour::Black);
        m_canvas.text(251, 338, "LK2  IN", Font::PageText, Colour::Lime, Colour::Black);
        m_canvas.floodFill(419, 239, Colour::Red, Colour::Maroon);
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
    m_canvas.fill(130, 67, 600, 90, Colour::Black);
    m_bootBusy = true;
    if (linesSet) {
        BootProgrammer programmer(
            [this, &linesSet](int line, bool on) { linesSet = m_port.setSignal(line, on) && linesSet; },
            m_bootWait ? m_bootWait : steadyWait);
        programmer.PExtractDataFromHexRecord(firmwareWords(*lines), [this](int location) {
            m_canvas.text(226, 68, "Programming Location  " + std::to_string(location), Font::PageMessage, Colour::Lime,
                          Colour::Black);
            if (onRepaint) {
                onRepaint();
            }
        });
    }
    m_canvas.paste("btpcb", 302, 230);
    m_canvas.text(251, 338, "LK2  IN", Font::PageText, Colour::Black, Colour::Black);
    m_canvas.text(251, 338, "LK2  OUT", Font::PageText, Colour::Lime, Colour::Black);
    m_canvas.text(230, 369, "XTAL CCT OUT", Font::PageText, Colour::Lime, Colour::Black);
    for (const auto& [x, y] : {std::pair{419, 239}, std::pair{467, 239}, std::pair{383, 291}}) {
        m_canvas.floodFill(x, y, Colour::Maroon, Colour::Red);
    }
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
    m_canvas.paste("buttup", 150, 140);
    playSound("tick.wav");
    stopBlinking();
    const std::optional<std::vector<std::string>> lines = readHexLines(m_startFolder / "ser74.hex");
    if (!lines) {
        DrawMessage("Error: Cannot find ser74.hex", Colour::Yellow);
        return;
    }
    if (!m_port.isOpen()) {
        DrawMessage("PC Serial Error", Colour::Yellow);
        return;
    }
    m_systemLines.clear();
    for (const std::string& word : firmwareWords(*lines)) {
        m_systemLines.push_back("P" + word);
    }
    lampColour(Colour::Red, Colour::Maroon);
    m_programmingError = m_configurationError = false;
    m_systemStep = SystemStep::AwaitL;
    m_reply.clear();
    m_ticks = 0;
    m_systemBusy = true;
    DrawMessage("Testing serial link", Colour::Yellow);
    send("L");
    startTimeout();
}

void ProgrammerScreen::ProcessSystemProgrammer()
{
    const bool yes = !m_reply.empty() && m_reply[0] == 'Y';
    switch (m_systemStep) {
    case SystemStep::AwaitL:
        if (yes) {
            send("V");
            m_systemStep = SystemStep::AwaitV;
            m_ticks = 0;
            m_reply.clear();
        }
        break;
    case SystemStep::AwaitV:
        if (yes) {
            m_systemStep = SystemStep::Sending;
            m_nextLine = 0;
            m_reply = "Y";
            ProcessSystemProgrammer();
        }
        break;
    case SystemStep::Sending:
        if (m_reply.empty()) {
            break;
        }
        if (!yes) {
            DrawMessage("Programming Error", Colour::Yellow);
            lampColour(Colour::Maroon, Colour::Red);
            send("Q");
            m_systemStep = SystemStep::Closing;
            m_programmingError = true;
            m_ticks = 0;
            m_reply.clear();
            break;
        }
        m_reply.clear();
        m_ticks = 0;
        if (m_nextLine < m_systemLines.size()) {
            send(m_systemLines[m_nextLine].substr(0, 10));
            if (m_nextLine > 0) {
                DrawMessage("Programming Location  " + hexText(static_cast<unsigned>(m_nextLine), 4) + "h",
                            Colour::Yellow);
            }
            ++m_nextLine;
        } else {
            DrawMessage("Programming Fuse", Colour::Yellow);
            send(m_bootChip74A ? "F3FB2" : "F3FBA");
            m_systemStep = SystemStep::AwaitConfig;
        }
        break;
    case SystemStep::AwaitConfig:
        if (m_reply.empty()) {
            break;
        }
        m_configurationError = !yes;
        m_reply.clear();
        send("Q");
        m_systemStep = SystemStep::Closing;
        m_ticks = 0;
        break;
    case SystemStep::Closing:
        if (m_reply.empty()) {
            break;
        }
        m_systemStep = SystemStep::Idle;
        DrawMessage(m_configurationError ? "Fuse Error"
                    : m_programmingError ? "Programming Error"
                                         : "Programming Complete",
                    Colour::Yellow);
        stopTimeout();
        m_reply.clear();
        m_systemBusy = false;
        lampColour(Colour::Maroon, Colour::Red);
        break;
    case SystemStep::Idle:
        break;
    }
}

} // namespace kivoburner
