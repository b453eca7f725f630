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

constexpr const char* kSerialDataError = "Serial data error";

} // namespace

// Characters that arrive while a box is open wait in the reply and are judged once it has closed.
platform::Answer ProgrammerScreen::box(const std::string& text, platform::MessageType type,
                                       platform::MessageButtons buttons)
{
    const bool timing = m_dialogue.timing();
    m_dialogue.stopTimeout();
    m_inBox = true;
    const platform::Answer answer = platform::showMessage(text, type, buttons);
    m_inBox = false;
    if (timing) {
        m_dialogue.startTimeout();
    }
    return answer;
}

void ProgrammerScreen::progress()
{
    const ChipRecord* chip = m_choice.device();
    if (!chip) {
        return;
    }
    m_panel.progress(programBarLength(*chip, m_wordAddress, m_dataAddress));
}

void ProgrammerScreen::endDialogue()
{
    m_dialogue.end();
}

bool ProgrammerScreen::startFlow(const std::string& suffix, const char* lampName)
{
    // A closed port cannot carry the opening: say so at once instead of waiting 12 s for a reply.
    if (!m_port.isOpen()) {
        serialError();
        return false;
    }
    m_dialogue.restartTicks();
    m_dialogue.clearReply();
    m_panel.lamp(lampName);
    const ChipRecord* chip = m_choice.device();
    m_dialogue.send(command::kOpen + (chip ? CreateHeader(*chip, m_fuses.FuseString()) : std::string(20, '0')) +
                    suffix);
    m_dialogue.setState(0);
    m_dialogue.startTimeout();
    return true;
}

void ProgrammerScreen::runFlow(FlowSteps steps)
{
    m_flow.start(std::move(steps));
}

FlowStep ProgrammerScreen::expectY(std::function<std::string()> failMessage)
{
    return flow::await(1, [this, failMessage = std::move(failMessage)](const std::string& reply) {
        return reply[0] == command::kAccepted ? StepResult::Next : failed(failMessage());
    });
}

FlowStep ProgrammerScreen::lamps(std::vector<const char*> names)
{
    return flow::act([this, names = std::move(names)] {
        for (const char* name : names) {
            m_panel.lamp(name);
        }
    });
}

FlowStep ProgrammerScreen::finish(std::string text)
{
    return flow::decide([this, text = std::move(text)] { return closeWith(text, platform::MessageType::Information); });
}

StepResult ProgrammerScreen::failed(const std::string& text, bool timeoutStays)
{
    m_dialogue.stopTimeout();
    m_dialogue.clearReply();
    endDialogue();
    m_dialogue.send(command::kQuit);
    box(text, platform::MessageType::Error);
    if (!timeoutStays) {
        m_dialogue.startTimeout();
    }
    return StepResult::End;
}

// A read that is over or given up: the board is told to quit, and a cancel from now on leaves the list as it is.
void ProgrammerScreen::endRead()
{
    m_dialogue.stopTimeout();
    endDialogue();
    m_readInProgress = false;
    m_dialogue.send(command::kQuit);
}

// The last step of every read. The time-out rests while "Finished reading" is up: the read is over and must not
// time out under the box. `fusesFit` judges a configuration word read on the way, after the board is let go; where
// it does not fit, its own box comes instead of "Finished reading".
FlowStep ProgrammerScreen::finishReading(std::function<bool()> fusesFit)
{
    return flow::decide([this, fusesFit = std::move(fusesFit)] {
        endRead();
        if (!fusesFit || fusesFit()) {
            m_list.toTop();
            drawList();
            box("Finished reading", platform::MessageType::Information);
        }
        m_panel.lamp("bar");
        m_dialogue.startTimeout();
        return StepResult::End;
    });
}

// A reply that is not the number its step awaits ends the flow as the board's own serial data error does.
StepResult ProgrammerScreen::failedOnReply()
{
    return failed(kSerialDataError);
}

// The flow ends with a box that says how it went; the board's "Q" goes before it or, where the box comes first,
// after it.
StepResult ProgrammerScreen::closeWith(const std::string& text, platform::MessageType type, QuitAfterBox quit)
{
    m_dialogue.stopTimeout();
    endDialogue();
    if (quit == QuitAfterBox::No) {
        m_dialogue.send(command::kQuit);
    }
    box(text, type);
    m_dialogue.startTimeout();
    if (quit == QuitAfterBox::Yes) {
        m_dialogue.send(command::kQuit);
    }
    return StepResult::End;
}

void ProgrammerScreen::Serial1RxData()
{
    m_dialogue.heard(m_port.receive());
    if (m_page == SystemPage) {
        m_loader.heard(m_bootChip74A);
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
        if (m_dialogue.reply().find('X') != std::string::npos) {
            m_dialogue.stopTimeout();
            const bool cancelled = m_cancelMark;
            m_cancelMark = false;
            m_cancelNote.clear();
            m_dialogue.clearReply();
            endDialogue();
            m_panel.reset(!m_eepromChoice);
            m_dialogue.send(command::kUnlock);
            if (!cancelled) {
                box(kSerialDataError, platform::MessageType::Error);
            }
            break;
        }
        if (m_dialogue.reply().find('Q') != std::string::npos) {
            m_dialogue.clearReply();
            if (m_cancelMark && m_readInProgress) {
                const ChipRecord* chip = m_choice.device();
                m_image.ClearROMList(chip && chip->twelveBit());
                drawList();
                m_source.clearName();
                drawHeadingBar();
                DrawHeading();
            }
            m_cancelMark = false;
            m_readInProgress = false;
            m_panel.reset(!m_eepromChoice);
            m_dialogue.stopTimeout();
            endDialogue();
            if (!m_cancelNote.empty()) {
                box(std::exchange(m_cancelNote, {}), platform::MessageType::Information);
            }
            break;
        }
        std::optional<BoardDialogue::Ready> ready = m_dialogue.takeReadyStep();
        if (!ready) {
            break;
        }
        ready->act(ready->reply);
    }
    m_judging = false;
}

void ProgrammerScreen::WaitTimerTimer()
{
    if (m_blink.blinking()) {
        m_blink.tick();
        return;
    }
    if (!m_dialogue.tickTimedOut()) {
        return;
    }
    m_dialogue.clearReply();
    m_dialogue.stopTimeout();
    endDialogue();
    const bool closing = m_loader.closing();
    m_loader.stop();
    if (closing) {
        DrawMessage("ERROR: PLEASE TURN PROGRAMMER SUPPLY OFF FOR RESET", Colour::Yellow);
    } else if (m_page == ProgrammerPage) {
        m_panel.reset(!m_eepromChoice);
        m_cancelMark = false;
        m_cancelNote.clear();
        m_dialogue.send(command::kUnlock);
        box("No Response from programmer board", platform::MessageType::Error);
    } else {
        DrawMessage("No Response from 16F84 chip", Colour::Yellow);
        m_loader.lampOff();
    }
}

void ProgrammerScreen::ProgramCancel()
{
    if (m_dialogue.idle()) {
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
    m_dialogue.clearReply();
    m_dialogue.startTimeout();
    endDialogue();
    m_dialogue.send(command::kQuit);
}

std::string ProgrammerScreen::romWordAsSent(int address) const
{
    return ExtractROMWord(m_image, address, *m_choice.device(), true);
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
    if (m_wordAddress < m_choice.words()) {
        ++m_wordAddress;
    }
    progress();
}

bool ProgrammerScreen::imageBlank(bool withData) const
{
    for (int word = 0; word < m_choice.words(); ++word) {
        if (ExtractROMWord(m_image, word, *m_choice.device(), false) != "3FFF") {
            return false;
        }
    }
    for (int byte = 0; withData && byte < m_choice.dataBytes(); ++byte) {
        if (m_image.eepromByte(byte) != 0xFF) {
            return false;
        }
    }
    return true;
}

} // namespace kivoburner
