// The blocks of commands and replies that the programming flows share.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include <algorithm>
#include <memory>

namespace kivoburner {

namespace command = boardlink::command;

// Block 1: program words from WordAddress, blank words (3FFF) skipped after the first with an "A" to the next word
// worth writing; every reply must be "Y". The loop holds itself weakly: the awaited step owns it, so it goes with
// the dialogue's end.
void ProgrammerScreen::writeLoop14(bool reportLastSent, std::function<void()> then)
{
    auto next = std::make_shared<std::function<void()>>();
    *next = [this, reportLastSent, then, weak = std::weak_ptr(next)] {
        const auto next = weak.lock();
        const int failedAt = reportLastSent ? m_wordAddress - 1 : m_wordAddress;
        expectY("Programming failed at address: " + hexText(static_cast<unsigned>(std::max(failedAt, 0)), 4),
                [this, then, next] {
                    int skipped = 0;
                    while (m_wordAddress < size() &&
                           ExtractROMWord(m_image, m_wordAddress, *device(), false) == "3FFF") {
                        ++m_wordAddress;
                        ++skipped;
                    }
                    progress();
                    if (skipped > 0 && m_wordAddress < size()) {
                        send(command::kSetAddress + hexText(static_cast<unsigned>(m_wordAddress), 4));
                        (*next)();
                    } else if (m_wordAddress < size()) {
                        send(command::kWriteWord + romWordAsSent(m_wordAddress));
                        m_writtenEnd = ++m_wordAddress;
                        (*next)();
                    } else {
                        then();
                    }
                });
    };
    send(command::kWriteWord + romWordAsSent(m_wordAddress));
    m_writtenEnd = ++m_wordAddress;
    (*next)();
}

// Block 4: "I" reads the next word; the pass fails at the first word that differs from the image.
void ProgrammerScreen::verifyPass(const std::string& message, int end, std::function<void()> then)
{
    if (m_wordAddress >= end) {
        then();
        return;
    }
    send(command::kVerifyWord);
    expect(4, [this, message, end, then](const std::string& reply) {
        if (reply.substr(0, 4) != romWordAsSent(m_wordAddress)) {
            fail(message + hexText(static_cast<unsigned>(m_wordAddress), 4));
            return;
        }
        ++m_wordAddress;
        progress();
        verifyPass(message, end, then);
    });
}

// Block 6: one "EW" per data byte, each acknowledged with "Y"; the reply to the command before comes first.
void ProgrammerScreen::dataWrite(std::function<void()> then)
{
    expectY("EEPROM Data Programming failed at address: " + std::to_string(std::max(m_dataAddress - 1, 0)),
            [this, then] {
                if (m_dataAddress < dataSize()) {
                    send(command::kWriteData + dataByte(m_dataAddress));
                    ++m_dataAddress;
                    progress();
                    dataWrite(then);
                } else {
                    then();
                }
            });
}

// Block 7: "ER" reads the next data byte.
void ProgrammerScreen::dataVerifyPass(const std::string& message, std::function<void()> then)
{
    if (m_dataAddress >= dataSize()) {
        then();
        return;
    }
    send(command::kReadData);
    expect(2, [this, message, then](const std::string& reply) {
        if (reply.substr(0, 2) != dataByte(m_dataAddress)) {
            fail(message + hexText(static_cast<unsigned>(m_dataAddress), 2), true);
            return;
        }
        ++m_dataAddress;
        progress();
        dataVerifyPass(message, then);
    });
}

// Block 8: the four digits of "Z" as sixteen bits; bits 15 and 14 count as 0 unless the device keeps parity bits.
bool ProgrammerScreen::configMatches(const std::string& reply) const
{
    std::string bits;
    for (const char digit : reply.substr(0, 4)) {
        const int value = HexToDec(CheckASCII(digit));
        for (int bit = 3; bit >= 0; --bit) {
            bits += value > 0 && ((value >> bit) & 1) ? '1' : '0';
        }
    }
    if (!device()->hasParity()) {
        bits[0] = bits[1] = '0';
    }
    return bits == m_fuses.FuseString();
}

// Block 11: "F" writes the configuration the header carried; with MULTYV it is checked at the Hi and Lo levels.
void ProgrammerScreen::configWrite()
{
    send(command::kWriteConfig);
    expectY("Programming Fuse failed", [this] {
        if (!m_switches.multyv) {
            lamp("bar");
            succeed("Programming complete");
            return;
        }
        send(command::kLevelHigh);
        expect(1, [this](const std::string&) {
            send(command::kCheckConfig);
            expectY("Programming Fuse Hi failed", [this] {
                send(command::kLevelLow);
                expect(1, [this](const std::string&) {
                    send(command::kCheckConfig);
                    expectY("Programming Fuse Lo failed", [this] { succeed("Programming complete"); });
                });
            });
        });
    });
}

// Block 12: "R" reads the next word; "K", an address and a word stand for a run of blank words up to that word.
void ProgrammerScreen::wordRead(std::uint16_t blank, std::function<void()> then)
{
    if (m_wordAddress >= size()) {
        then();
        return;
    }
    send(command::kReadWord);
    expect(4, [this, blank, then](const std::string& first) {
        auto add = [this, blank, then](const std::string& reply) {
            const std::size_t k = reply.find('K');
            if (k != std::string::npos) {
                const std::string_view run = std::string_view(reply).substr(k + 1);
                const std::optional<int> address = hexReply(run, 4);
                const std::optional<int> word = run.size() >= 8 ? hexReply(run.substr(4), 4) : std::nullopt;
                if (!address || !word) {
                    failOnReply();
                    return;
                }
                while (m_wordAddress < std::min(*address, size())) {
                    AddDataToList(blank);
                }
                if (m_wordAddress < size()) {
                    AddDataToList(static_cast<std::uint16_t>(*word));
                }
            } else if (const std::optional<int> word = hexReply(reply, 4)) {
                AddDataToList(static_cast<std::uint16_t>(*word));
            } else {
                failOnReply();
                return;
            }
            wordRead(blank, then);
        };
        if (first.find('K') != std::string::npos) {
            // The run's address and word are still on their way.
            m_reply = first;
            expect(9, add);
        } else {
            add(first);
        }
    });
}

// Block 14: "ER" reads the next data byte into the data rows.
void ProgrammerScreen::dataRead(std::function<void()> then)
{
    if (m_dataAddress >= dataSize()) {
        then();
        return;
    }
    send(command::kReadData);
    expect(2, [this, then](const std::string& reply) {
        const std::optional<int> byte = hexReply(reply, 2);
        if (!byte) {
            failOnReply();
            return;
        }
        m_image.setEepromByte(m_dataAddress, static_cast<std::uint8_t>(*byte));
        ++m_dataAddress;
        progress();
        dataRead(then);
    });
}

// Block 15, 14-bit: the reply to "Z" becomes FuseString; false (after the error box) when it fits no template.
bool ProgrammerScreen::configRead(const std::string& reply, const char* mismatch)
{
    unsigned value = 0;
    for (const char digit : reply.substr(0, 4)) {
        value = value * 16 + static_cast<unsigned>(std::max(HexToDec(CheckASCII(digit)), 0));
    }
    if (!device()->hasParity()) {
        value &= 0x3FFF;
    }
    m_fuses.setValue(static_cast<std::uint16_t>(value));
    if (m_fuses.UpdateNewFuseData()) {
        drawIcons();
        DrawHeading();
        return true;
    }
    m_fuses.setAllOnes();
    m_fuses.UpdateNewFuseData();
    drawIcons();
    DrawHeading();
    box(mismatch, platform::MessageType::Error);
    return false;
}

std::string ProgrammerScreen::serialEepromCommand(bool write) const
{
    const bool twoWire = m_selected && isTwoWireEeprom(*m_selected);
    std::string text = twoWire ? (write ? command::kTwoWireWrite : command::kTwoWireRead)
                               : (write ? command::kThreeWireWrite : command::kThreeWireRead);
    text += hexText(static_cast<unsigned>(m_dataAddress), 3);
    if (write) {
        text += dataByte(m_dataAddress);
    }
    return text;
}

// Block 16: one command per byte of a serial EEPROM; judgeByte answers whether the byte's reply lets the loop go on.
// A two-wire part that does not acknowledge a read ends the flow.
void ProgrammerScreen::serialEepromLoop(bool write, std::function<bool(const std::string&)> judgeByte,
                                        std::function<void()> done)
{
    send(serialEepromCommand(write));
    const bool twoWireRead = !write && m_selected && isTwoWireEeprom(*m_selected);
    auto act = [this, write, judgeByte, done, twoWireRead](const std::string& reply) {
        if (twoWireRead && reply[0] == 'N') {
            stopTimeout();
            endDialogue();
            m_readInProgress = false;
            send(command::kQuit);
            box("Acknowledge Error while reading", platform::MessageType::Information);
            lamp("bar");
            startTimeout();
            return;
        }
        if (!judgeByte(reply)) {
            return;
        }
        ++m_dataAddress;
        if (m_dataAddress >= dataSize()) {
            done();
            return;
        }
        progress();
        serialEepromLoop(write, judgeByte, done);
    };
    if (twoWireRead) {
        // "N" comes alone; two hex digits otherwise.
        expect(1, [this, act](const std::string& first) {
            if (first[0] == 'N') {
                act(first);
                return;
            }
            m_reply = first;
            expect(2, act);
        });
    } else {
        expect(write ? 1 : 2, act);
    }
}

void ProgrammerScreen::blankLetterQuestion(char letter, std::function<void()> yes)
{
    const std::string what = letter == 'E'   ? "EEPROM is not erased"
                             : letter == 'F' ? "Fuse is not erased"
                             : letter == 'R' ? "ROM is not erased"
                                             : "Chip is not erased";
    if (box(what + ". Do you wish to continue?", platform::MessageType::Confirmation,
            platform::MessageButtons::YesNo) == platform::Answer::Yes) {
        yes();
    } else {
        endDialogue();
        send(command::kQuit);
    }
}

} // namespace kivoburner
