// The programming dialogue: one command, its reply judged, then the next command.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include "platform/core/Messages.h"

#include <algorithm>
#include <utility>

namespace kivoburner {

namespace command = boardlink::command;
namespace {

constexpr std::size_t kReplyLimit = 20;
constexpr int kTimeoutTicks = 40; // 12 s of 300 ms ticks
constexpr const char* kSerialDataError = "Serial data error";

} // namespace

void ProgrammerScreen::send(const std::string& text)
{
    m_port.send(text);
}

void ProgrammerScreen::startTimeout()
{
    m_ticks = 0;
    m_waitTimer.setInterval(300);
    m_waitTimer.setEnabled(true);
}

void ProgrammerScreen::stopTimeout()
{
    m_waitTimer.setEnabled(false);
}

// Characters that arrive while a box is open wait in the reply and are judged once it has closed.
platform::Answer ProgrammerScreen::box(const std::string& text, platform::MessageType type,
                                       platform::MessageButtons buttons)
{
    const bool timing = m_waitTimer.enabled();
    stopTimeout();
    m_inBox = true;
    const platform::Answer answer = platform::showMessage(text, type, buttons);
    m_inBox = false;
    if (timing) {
        startTimeout();
    }
    return answer;
}

void ProgrammerScreen::lamp(const char* name)
{
    static const struct {
        const char* name;
        int x, y;
    } kPlaces[] = {{"progon", 75, 363}, {"erason", 214, 363}, {"verfon", 146, 363}, {"readon", 86, 425},
                   {"funca", 75, 363},  {"funcb", 86, 425},   {"vmed", 219, 306},   {"vhi", 219, 306},
                   {"vlow", 219, 306},  {"bar", 82, 67}};
    for (const auto& place : kPlaces) {
        if (std::string(place.name) == name) {
            m_canvas.paste(name, place.x, place.y);
            if (std::string(name) == "bar") {
                m_barLength = 0;
            }
        }
    }
}

void ProgrammerScreen::resetPanel()
{
    lamp("bar");
    if (!m_eepromChoice) {
        lamp("vmed");
    }
    lamp("funca");
    lamp("funcb");
}

void ProgrammerScreen::progress()
{
    const ChipRecord* chip = device();
    if (!chip) {
        return;
    }
    const int length = programBarLength(*chip, m_wordAddress, m_dataAddress);
    if (length != m_barLength) {
        m_canvas.fill(84, 69, 84 + length, 80, Colour::Red);
        m_barLength = length;
    }
}

void ProgrammerScreen::endDialogue()
{
    m_protocolState = -1;
    m_step = {};
}

void ProgrammerScreen::succeed(const std::string& text, bool sendAfterBox)
{
    endDialogue();
    stopTimeout();
    if (!sendAfterBox) {
        send(command::kQuit);
    }
    box(text, platform::MessageType::Information);
    if (sendAfterBox) {
        send(command::kQuit);
    }
    startTimeout();
}

void ProgrammerScreen::fail(const std::string& text, bool timeoutStays)
{
    stopTimeout();
    m_reply.clear();
    endDialogue();
    send(command::kQuit);
    box(text, platform::MessageType::Error);
    if (!timeoutStays) {
        startTimeout();
    }
}

// A reply that is not the number its step awaits ends the flow as the board's own serial data error does.
void ProgrammerScreen::failOnReply()
{
    fail(kSerialDataError);
}

bool ProgrammerScreen::startFlow(const std::string& suffix, const char* lampName)
{
    // A closed port cannot carry the opening: say so at once instead of waiting 12 s for a reply.
    if (!m_port.isOpen()) {
        serialError();
        return false;
    }
    m_ticks = 0;
    m_reply.clear();
    lamp(lampName);
    const ChipRecord* chip = device();
    send(command::kOpen + (chip ? CreateHeader(*chip, m_fuses.FuseString()) : std::string(20, '0')) + suffix);
    m_protocolState = 0;
    startTimeout();
    return true;
}

void ProgrammerScreen::expect(int need, Action act)
{
    m_step = {need, Judge::Await, std::move(act)};
    ++m_protocolState;
}

void ProgrammerScreen::expectY(const std::string& failMessage, std::function<void()> onY)
{
    expect(1, [this, failMessage, onY = std::move(onY)](const std::string& reply) {
        if (reply[0] == 'Y') {
            onY();
        } else {
            fail(failMessage);
        }
    });
}

void ProgrammerScreen::waitY(std::function<void()> onY)
{
    expect(1, [onY = std::move(onY)](const std::string&) { onY(); });
    m_step.judge = Judge::YorWait;
}

void ProgrammerScreen::Serial1RxData()
{
    m_ticks = 0;
    for (const char c : m_port.receive()) {
        if (m_reply.size() < kReplyLimit) {
            m_reply += c;
        } else {
            m_reply.back() = c;
        }
    }
    if (m_page == SystemPage) {
        ProcessSystemProgrammer();
        return;
    }
    judgeReplies();
}

// Judges what has arrived; never re-entered, and nothing is judged while a box of the dialogue is open.
void ProgrammerScreen::judgeReplies()
{
    if (m_inBox || m_judging) {
        return;
    }
    m_judging = true;
    for (;;) {
        if (m_reply.find('X') != std::string::npos) {
            stopTimeout();
            const bool cancelled = m_cancelMark;
            m_cancelMark = false;
            m_cancelNote.clear();
            m_reply.clear();
            endDialogue();
            resetPanel();
            send(command::kUnlock);
            if (!cancelled) {
                box(kSerialDataError, platform::MessageType::Error);
            }
            break;
        }
        if (m_reply.find('Q') != std::string::npos) {
            m_reply.clear();
            if (m_cancelMark && m_readInProgress) {
                const ChipRecord* chip = device();
                m_image.ClearROMList(chip && chip->twelveBit());
                drawList();
                m_hexFileName.clear();
                drawHeadingBar();
                DrawHeading();
            }
            m_cancelMark = false;
            m_readInProgress = false;
            resetPanel();
            stopTimeout();
            endDialogue();
            if (!m_cancelNote.empty()) {
                box(std::exchange(m_cancelNote, {}), platform::MessageType::Information);
            }
            break;
        }
        if (m_protocolState == -1 || !m_step.act || static_cast<int>(m_reply.size()) < m_step.need) {
            break;
        }
        if (m_step.judge == Judge::YorWait && m_reply[0] != 'Y') {
            break;
        }
        const Step step = std::move(m_step);
        m_step = {};
        const std::string reply = m_reply;
        m_reply.clear();
        step.act(reply);
    }
    m_judging = false;
}

void ProgrammerScreen::WaitTimerTimer()
{
    if (m_blinkPhase != 0) {
        blink();
        return;
    }
    if (++m_ticks < kTimeoutTicks) {
        return;
    }
    m_reply.clear();
    stopTimeout();
    endDialogue();
    m_systemBusy = false;
    if (m_systemStep == SystemStep::Closing) {
        m_systemStep = SystemStep::Idle;
        DrawMessage("ERROR: PLEASE TURN PROGRAMMER SUPPLY OFF FOR RESET", Colour::Yellow);
    } else if (m_page == ProgrammerPage) {
        resetPanel();
        m_cancelMark = false;
        m_cancelNote.clear();
        send(command::kUnlock);
        box("No Response from programmer board", platform::MessageType::Error);
    } else {
        m_systemStep = SystemStep::Idle;
        DrawMessage("No Response from 16F84 chip", Colour::Yellow);
        lampColour(Colour::Maroon, Colour::Red);
    }
}

void ProgrammerScreen::ProgramCancel()
{
    if (m_protocolState == -1) {
        return;
    }
    m_cancelMark = true;
    if (m_operation == Operation::Program) {
        // The chip keeps what was written before the cancel: say where it stops.
        const bool data = m_eepromChoice || m_dataAddress > 0;
        m_cancelNote = std::string("Programming cancelled at ") + (data ? "EEPROM address: " : "address: ") +
                       hexText(static_cast<unsigned>(data ? m_dataAddress : m_writtenEnd), data ? 3 : 4) +
                       ". The chip is only partly programmed.";
    }
    m_reply.clear();
    startTimeout();
    endDialogue();
    send(command::kQuit);
}

int ProgrammerScreen::size() const
{
    const ChipRecord* chip = device();
    return chip ? std::min(chip->romWords(), ProgramImage::kWords) : 0;
}

int ProgrammerScreen::dataSize() const
{
    const ChipRecord* chip = device();
    return chip ? std::min(chip->eepromBytes(), ProgramImage::kEepromBytes) : 0;
}

std::string ProgrammerScreen::romWordAsSent(int address) const
{
    return ExtractROMWord(m_image, address, *device(), true);
}

std::string ProgrammerScreen::dataByte(int address) const
{
    return hexText(m_image.eepromByte(address), 2);
}

void ProgrammerScreen::AddDataToList(std::uint16_t word)
{
    if (m_wordAddress < ProgramImage::kWords) {
        m_image.setWord(m_wordAddress, word);
    }
    if (m_wordAddress < size()) {
        ++m_wordAddress;
    }
    progress();
}

bool ProgrammerScreen::imageBlank(bool withData) const
{
    for (int word = 0; word < size(); ++word) {
        if (ExtractROMWord(m_image, word, *device(), false) != "3FFF") {
            return false;
        }
    }
    for (int byte = 0; withData && byte < dataSize(); ++byte) {
        if (m_image.eepromByte(byte) != 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace kivoburner
