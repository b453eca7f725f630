// The blocks of commands and replies that the programming flows share, each a step of its flows.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include <algorithm>
#include <memory>

namespace kivoburner {

namespace command = boardlink::command;
using namespace flow;

// The 14-bit write loop: program words from WordAddress, blank words (3FFF) skipped after the first with an "A" to the
// next word worth writing; every reply must be "Y".
FlowStep ProgrammerScreen::writeLoop14(bool reportLastSent)
{
    const auto skipped = std::make_shared<int>(0);
    return steps({
        writeNextWord(),
        repeat({
            expectY([this, reportLastSent] {
                const int failedAt = reportLastSent ? m_wordAddress - 1 : m_wordAddress;
                return "Programming failed at address: " + hexText(static_cast<unsigned>(std::max(failedAt, 0)), 4);
            }),
            act([this, skipped] {
                *skipped = 0;
                while (m_wordAddress < m_choice.words() &&
                       ExtractROMWord(m_image, m_wordAddress, *m_choice.device(), false) == "3FFF") {
                    ++m_wordAddress;
                    ++*skipped;
                }
                progress();
            }),
            leaveWhen([this] { return m_wordAddress >= m_choice.words(); }),
            when([skipped] { return *skipped > 0; }, {send([this] { return addressCommand(m_wordAddress); })},
                 {writeNextWord()}),
        }),
    });
}

// The word at WordAddress is written and counted as written.
FlowStep ProgrammerScreen::writeNextWord()
{
    return steps({
        send([this] { return command::kWriteWord + romWordAsSent(m_wordAddress); }),
        act([this] { m_writtenEnd = ++m_wordAddress; }),
    });
}

// A verify pass: "I" reads the next word up to `end`; the pass fails at the first word that differs from the image.
FlowStep ProgrammerScreen::verifyPass(std::string message, std::function<int()> end)
{
    return verifyWords(std::move(message), std::move(end), command::kVerifyWord, 4,
                       [this](int address) { return romWordAsSent(address); });
}

// A pass that reads each word back with `readCommand` up to `end`: its reply's first `digits` must be `expected`, and
// the first that is not fails the pass with `message` and the word's address.
FlowStep ProgrammerScreen::verifyWords(std::string message, std::function<int()> end, const char* readCommand,
                                       int digits, std::function<std::string(int)> expected)
{
    return loop([this, end] { return m_wordAddress < end(); },
                {
                    send(readCommand),
                    await(digits,
                          [this, message, digits, expected](const std::string& reply) {
                              if (reply.substr(0, static_cast<std::size_t>(digits)) != expected(m_wordAddress)) {
                                  return failed(message + hexText(static_cast<unsigned>(m_wordAddress), 4));
                              }
                              ++m_wordAddress;
                              progress();
                              return StepResult::Next;
                          }),
                });
}

// The data write: one "EW" per data byte, each acknowledged with "Y"; the reply to the command before comes first.
FlowStep ProgrammerScreen::dataWrite()
{
    return repeat({
        expectY([this] {
            return "EEPROM Data Programming failed at address: " + std::to_string(std::max(m_dataAddress - 1, 0));
        }),
        leaveWhen([this] { return m_dataAddress >= m_choice.dataBytes(); }),
        send([this] { return command::kWriteData + dataByte(m_dataAddress); }),
        act([this] {
            ++m_dataAddress;
            progress();
        }),
    });
}

// A data verify pass: "ER" reads the next data byte.
FlowStep ProgrammerScreen::dataVerifyPass(std::string message)
{
    return loop([this] { return m_dataAddress < m_choice.dataBytes(); },
                {
                    send(command::kReadData),
                    await(2,
                          [this, message](const std::string& reply) {
                              if (reply.substr(0, 2) != dataByte(m_dataAddress)) {
                                  return failed(message + hexText(static_cast<unsigned>(m_dataAddress), 2), true);
                              }
                              ++m_dataAddress;
                              progress();
                              return StepResult::Next;
                          }),
                });
}

// The configuration verified: the four digits of "Z" as sixteen bits; bits 15 and 14 count as 0 unless the device keeps
// parity bits. A reply that is no number matches nothing.
bool ProgrammerScreen::configMatches(const std::string& reply) const
{
    const std::optional<int> value = hexReply(reply, 4);
    if (!value) {
        return false;
    }
    std::string bits;
    for (int bit = 15; bit >= 0; --bit) {
        bits += (*value >> bit) & 1 ? '1' : '0';
    }
    if (!m_choice.device()->hasParity()) {
        bits[0] = bits[1] = '0';
    }
    return bits == m_fuses.FuseString();
}

// The configuration write: "F" writes the configuration the header carried; with MULTYV "C" checks it at the Hi and Lo
// levels.
FlowStep ProgrammerScreen::configWrite()
{
    return fuseWrite(command::kWriteConfig, command::kCheckConfig, 1,
                     [](const std::string& reply) { return reply[0] == boardlink::command::kAccepted; });
}

// The configuration written, then, with MULTYV, read back at the Hi and at the Lo level: the shape every device
// kind shares; what a read-back that passes looks like is the kind's own.
FlowStep ProgrammerScreen::fuseWrite(std::string writeCommand, std::string readBackCommand, int readBackDigits,
                                     std::function<bool(const std::string&)> written, bool verifyLamps)
{
    static constexpr struct {
        const char* command;
        const char* failure;
    } kLevels[] = {{command::kLevelHigh, "Programming Fuse Hi failed"},
                   {command::kLevelLow, "Programming Fuse Lo failed"}};
    FlowSteps readBack;
    for (const auto& level : kLevels) {
        readBack.push_back(send(level.command));
        readBack.push_back(await(1));
        readBack.push_back(send(readBackCommand));
        readBack.push_back(await(readBackDigits, [this, written, failure = level.failure](const std::string& reply) {
            return written(reply) ? StepResult::Next : failed(failure);
        }));
    }
    return steps({
        send(std::move(writeCommand)),
        expectY([] { return "Programming Fuse failed"; }),
        when([this] { return !m_switches.multyv; }, {lamps({"bar"}), finish("Programming complete")}),
        verifyLamps ? lamps({"funca", "verfon"}) : steps({}),
        steps(std::move(readBack)),
        finish("Programming complete"),
    });
}

// The word read: "R" reads the next word; "K", an address and a word stand for a run of blank words up to that word.
FlowStep ProgrammerScreen::wordRead(std::uint16_t blank)
{
    const auto blankRun = std::make_shared<bool>(false);
    return loop([this] { return m_wordAddress < m_choice.words(); },
                {
                    send(command::kReadWord),
                    await(4,
                          [this, blank, blankRun](const std::string& reply) {
                              *blankRun = reply.find(command::kBlankRun) != std::string::npos;
                              if (*blankRun) {
                                  // The run's address and word are still on their way.
                                  m_dialogue.setReply(reply);
                                  return StepResult::Next;
                              }
                              return addReadWords(reply, blank);
                          }),
                    when([blankRun] { return *blankRun; },
                         {await(9, [this, blank](const std::string& reply) { return addReadWords(reply, blank); })}),
                });
}

// One word read, or the blank words of a run and the word that ends it.
StepResult ProgrammerScreen::addReadWords(const std::string& reply, std::uint16_t blank)
{
    const std::size_t k = reply.find(command::kBlankRun);
    if (k == std::string::npos) {
        const std::optional<int> word = hexReply(reply, 4);
        if (!word) {
            return failedOnReply();
        }
        AddDataToList(static_cast<std::uint16_t>(*word));
        return StepResult::Next;
    }
    const std::string_view run = std::string_view(reply).substr(k + 1);
    const std::optional<int> address = hexReply(run, 4);
    const std::optional<int> word = run.size() >= 8 ? hexReply(run.substr(4), 4) : std::nullopt;
    if (!address || !word) {
        return failedOnReply();
    }
    while (m_wordAddress < std::min(*address, m_choice.words())) {
        AddDataToList(blank);
    }
    if (m_wordAddress < m_choice.words()) {
        AddDataToList(static_cast<std::uint16_t>(*word));
    }
    return StepResult::Next;
}

// The data read: "ER" reads the next data byte into the data rows.
FlowStep ProgrammerScreen::dataRead()
{
    return loop([this] { return m_dataAddress < m_choice.dataBytes(); },
                {
                    send(command::kReadData),
                    await(2,
                          [this](const std::string& reply) {
                              const std::optional<int> byte = hexReply(reply, 2);
                              if (!byte) {
                                  return failedOnReply();
                              }
                              m_image.setEepromByte(m_dataAddress, static_cast<std::uint8_t>(*byte));
                              ++m_dataAddress;
                              progress();
                              return StepResult::Next;
                          }),
                });
}

// The configuration read, 14-bit: the reply to "Z", four hex digits its step has checked, becomes FuseString; false
// (after the error box) when it fits no template.
bool ProgrammerScreen::configRead(const std::string& reply, const char* mismatch)
{
    auto value = static_cast<unsigned>(hexReply(reply, 4).value_or(0));
    if (!m_choice.device()->hasParity()) {
        value &= 0x3FFF;
    }
    if (showFusesRead(static_cast<std::uint16_t>(value))) {
        return true;
    }
    box(mismatch, platform::MessageType::Error);
    return false;
}

// A configuration word read from the chip becomes the fuses the icons and the heading show; one whose code-protect
// positions disagree shows all ones instead, and false is returned.
bool ProgrammerScreen::showFusesRead(std::uint16_t value)
{
    m_fuses.setValue(value);
    const bool fits = m_fuses.UpdateNewFuseData();
    if (!fits) {
        m_fuses.setAllOnes();
        m_fuses.UpdateNewFuseData();
    }
    drawIcons();
    DrawHeading();
    return fits;
}

std::string ProgrammerScreen::serialEepromCommand(bool write) const
{
    const bool twoWire = m_choice.twoWireEeprom();
    std::string text = twoWire ? (write ? command::kTwoWireWrite : command::kTwoWireRead)
                               : (write ? command::kThreeWireWrite : command::kThreeWireRead);
    text += hexText(static_cast<unsigned>(m_dataAddress), 3);
    if (write) {
        text += dataByte(m_dataAddress);
    }
    return text;
}

// The serial EEPROM loop: one command per byte of a serial EEPROM, the first even of a part without bytes; judgeByte
// says whether the byte's reply lets the loop go on. A two-wire part that does not acknowledge a read ends the flow.
FlowStep ProgrammerScreen::serialEepromLoop(bool write, std::function<StepResult(const std::string&)> judgeByte)
{
    const auto byteJudged = [this, judgeByte](const std::string& reply) {
        const StepResult result = judgeByte(reply);
        if (result == StepResult::Next) {
            ++m_dataAddress;
        }
        return result;
    };
    // "N" comes alone; two hex digits otherwise.
    const FlowStep twoWireReply = steps({
        await(1,
              [this](const std::string& first) {
                  if (first[0] == command::kNoAcknowledge) {
                      endRead();
                      box("Acknowledge Error while reading", platform::MessageType::Information);
                      m_panel.lamp("bar");
                      m_dialogue.startTimeout();
                      return StepResult::End;
                  }
                  m_dialogue.setReply(first);
                  return StepResult::Next;
              }),
        await(2, byteJudged),
    });
    const bool twoWireRead = !write && m_choice.twoWireEeprom();
    return repeat({
        send([this, write] { return serialEepromCommand(write); }),
        twoWireRead ? twoWireReply : await(write ? 1 : 2, byteJudged),
        leaveWhen([this] { return m_dataAddress >= m_choice.dataBytes(); }),
        act([this] { progress(); }),
    });
}

} // namespace kivoburner
