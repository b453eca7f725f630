// The flows of the 12-bit parts: mode 3 (serially programmed 12-bit parts) and mode 4 (16C5X).
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include <memory>

namespace kivoburner {

namespace command = boardlink::command;
using namespace flow;
namespace {

std::string notErasedQuestion(bool fuseBlank, bool romBlank)
{
    return !fuseBlank && romBlank   ? "Fuse is not erased. Continue?"
           : fuseBlank && !romBlank ? "ROM is not erased. Continue?"
                                    : "Chip is not erased. Continue?";
}

} // namespace

// Program operations count both 0FFF and 3FFF as blank; the 12-bit verify counts only 0FFF.
bool ProgrammerScreen::twelveBitBlank(bool onlyTwelveBitBlank) const
{
    for (int word = 0; word < m_choice.words(); ++word) {
        const std::uint16_t value = m_image.word(word);
        if (value != 0x0FFF && (onlyTwelveBitBlank || value != 0x3FFF)) {
            return false;
        }
    }
    return true;
}

std::string ProgrammerScreen::lastThreeDigits(int address) const
{
    return ExtractROMWord(m_image, address, *m_choice.device(), false).substr(1);
}

std::string ProgrammerScreen::expectedFuse() const
{
    return hexText(m_fuses.value() & 0x0FFFu, 3);
}

// The 12-bit configuration verified: read back as twelve bits must equal FuseString's bits 11 to 0; a reply that is
// no number matches nothing.
bool ProgrammerScreen::twelveBitConfigMatches(const std::string& reply, int digits) const
{
    const std::optional<int> value = hexReply(reply, digits);
    return value && (static_cast<unsigned>(*value) & 0x0FFF) == (m_fuses.value() & 0x0FFFu) &&
           (m_fuses.value() & 0xF000u) == 0;
}

// The configuration read for the 12-bit parts, judged at once: the flow ends with its box when the reply is no number
// or fits no template.
StepResult ProgrammerScreen::twelveBitConfigRead(const std::string& reply, int digits)
{
    const std::optional<int> value = hexReply(reply, digits);
    if (!value) {
        return failedOnReply();
    }
    if (showFusesRead(static_cast<std::uint16_t>(*value & 0x0FFF))) {
        // The read goes on only when it fits: then the next word's reply is awaited under the time-out.
        return StepResult::Next;
    }
    endRead();
    m_panel.lamp("bar");
    box("Fuse data does not match template", platform::MessageType::Error);
    return StepResult::End;
}

// The 12-bit write loop: as the 14-bit loop, but a run of blank words is skipped with an "A" even up to the end, and
// the loop closes with "X".
FlowStep ProgrammerScreen::writeLoop12()
{
    const auto skipped = std::make_shared<int>(0);
    return steps({
        writeNextWord(),
        repeat({
            expectY([this] {
                return "Programming failed at address: " + hexText(static_cast<unsigned>(m_wordAddress), 4);
            }),
            act([this, skipped] {
                *skipped = 0;
                while (m_wordAddress < m_choice.words() && lastThreeDigits(m_wordAddress) == "FFF") {
                    ++m_wordAddress;
                    ++*skipped;
                }
                progress();
            }),
            when([skipped] { return *skipped > 0; }, {send([this] { return addressCommand(m_wordAddress); })},
                 {
                     when([this] { return m_wordAddress >= m_choice.words(); }, {send(command::kEndPass), leave()}),
                     writeNextWord(),
                 }),
        }),
    });
}

// The 16C5X write loop: every word in turn, "KI" stepping over the blank ones.
FlowStep ProgrammerScreen::writeLoop5x()
{
    return steps({
        send([this] { return command::k5xWriteWord + lastThreeDigits(m_wordAddress); }),
        act([this] { ++m_wordAddress; }),
        repeat({
            expectY([this] {
                return "Programming failed at address: " + hexText(static_cast<unsigned>(m_wordAddress), 4);
            }),
            act([this] { progress(); }),
            leaveWhen([this] { return m_wordAddress >= m_choice.words(); }),
            send([this] {
                const std::string digits = lastThreeDigits(m_wordAddress);
                return digits == "FFF" ? std::string(command::k5xNextAddress) : command::k5xWriteWord + digits;
            }),
            act([this] { ++m_wordAddress; }),
        }),
    });
}

// A 16C5X verify pass: "KRR" reads the next word's three digits; the pass fails at the first that differs.
FlowStep ProgrammerScreen::verifyPass5x(std::string message)
{
    return verifyWords(
        std::move(message), [this] { return m_choice.words(); }, command::k5xReadWord, 3,
        [this](int address) { return lastThreeDigits(address); });
}

// The 16C5X word read: "KRR" reads the next word's three digits.
FlowStep ProgrammerScreen::wordRead5x()
{
    return loop([this] { return m_wordAddress < m_choice.words(); },
                {
                    send(command::k5xReadWord),
                    await(3,
                          [this](const std::string& reply) {
                              const std::optional<int> word = hexReply(reply, 3);
                              if (!word) {
                                  return failedOnReply();
                              }
                              AddDataToList(static_cast<std::uint16_t>(*word));
                              return StepResult::Next;
                          }),
                });
}

// The answer to a blank check's question, put to the user only when the chip is not blank; the reply to "T0" is
// awaited as any other, so the question stops the time-out only while it is open.
FlowStep ProgrammerScreen::blankQuestion(std::shared_ptr<std::string> notBlank, platform::MessageType type,
                                         const char* goOnCommand)
{
    const auto goOn = std::make_shared<bool>(false);
    return steps({
        lamps({"funca"}),
        send(command::kBlankQuestion),
        act([this, notBlank, type, goOn] {
            *goOn = notBlank->empty() || box(*notBlank, type, platform::MessageButtons::YesNo) == platform::Answer::Yes;
        }),
        await(1,
              [this, goOn](const std::string&) {
                  if (*goOn) {
                      return StepResult::Next;
                  }
                  endDialogue();
                  m_dialogue.send(command::kQuit);
                  m_dialogue.startTimeout();
                  return StepResult::End;
              }),
        lamps({"progon"}),
        send(goOnCommand),
        act([this] { m_dialogue.startTimeout(); }),
        await(1),
    });
}

void ProgrammerScreen::programMode3()
{
    const auto fuseBlank = std::make_shared<bool>(false);
    const auto notBlank = std::make_shared<std::string>();
    const FlowStep blankCheck = steps({
        send(command::kReadConfig12),
        await(4,
              [fuseBlank](const std::string& configuration) {
                  *fuseBlank = configuration.substr(0, 4) == "0FFF";
                  return StepResult::Next;
              }),
        send(command::kBlankCheck),
        await(1,
              [fuseBlank, notBlank](const std::string& reply) {
                  const bool romBlank = reply[0] == command::kAccepted;
                  *notBlank = *fuseBlank && romBlank ? "" : notErasedQuestion(*fuseBlank, romBlank);
                  return StepResult::Next;
              }),
        blankQuestion(notBlank, platform::MessageType::Information, command::kEndPass),
    });
    runFlow({
        await(4),
        m_switches.erased ? blankCheck : steps({}),
        send(command::kTwelveBitPass),
        await(1),
        writeLoop12(),
        when([this] { return m_switches.multyv; },
             {verifyBothLevels12(), lamps({"funca", "progon"}), send(command::kEndPass)}),
        await(1),
        when([this] { return m_switches.multyv; }, {lamps({"funca", "verfon"})}),
        configWrite(),
    });
}

// The words written are read back at the Hi level and then at the Lo level, each pass after the reply to the "X"
// that closed the pass before.
FlowStep ProgrammerScreen::verifyBothLevels12()
{
    FlowSteps levels;
    for (const int level : {0, 1}) {
        if (level == 1) {
            levels.push_back(send(command::kEndPass));
        }
        levels.push_back(await(1));
        levels.push_back(send(command::kTwelveBitPass));
        levels.push_back(await(1));
        levels.push_back(enterVerifyLevel(level));
        levels.push_back(verifyPass(kPromVerifyErrors[level], [this] { return m_writtenEnd; }));
    }
    return steps(std::move(levels));
}

void ProgrammerScreen::programMode4()
{
    const auto notBlank = std::make_shared<std::string>();
    const FlowStep blankCheck = steps({
        send(command::k5xBlankCheck),
        await(1,
              [notBlank](const std::string& reply) {
                  *notBlank = reply[0] == command::kRefused ? "Device is not blank. Continue?" : "";
                  return StepResult::Next;
              }),
        blankQuestion(notBlank, platform::MessageType::Error, command::kBlankGoOn),
    });
    runFlow({
        await(4),
        m_switches.erased ? blankCheck : steps({}),
        send(command::k5xNextAddress),
        await(1),
        writeLoop5x(),
        when([this] { return m_switches.multyv; }, {verifyBothLevels5x()}),
        lamps({"funca", "progon"}),
        fuseWrite5x(true),
    });
}

void ProgrammerScreen::programFuseOnly5x()
{
    runFlow({await(4), fuseWrite5x(false)});
}

// "KWF" writes the configuration the header carried; with MULTYV "KRF" reads it back at the Hi and the Lo level,
// where it must be exactly the three digits of ExpectedFuse.
FlowStep ProgrammerScreen::fuseWrite5x(bool verifyLamps)
{
    return fuseWrite(
        command::k5xWriteConfig, command::k5xReadConfig, 3,
        [this](const std::string& reply) { return reply.substr(0, 3) == expectedFuse(); }, verifyLamps);
}

// The words written are read back at the Hi level and then at the Lo level.
FlowStep ProgrammerScreen::verifyBothLevels5x()
{
    FlowSteps levels;
    for (const int level : {0, 1}) {
        levels.push_back(send(command::k5xEndPass));
        levels.push_back(await(1));
        levels.push_back(send(command::k5xNextAddress));
        levels.push_back(await(1));
        levels.push_back(enterVerifyLevel(level));
        levels.push_back(verifyPass5x(kPromVerifyErrors[level]));
    }
    return steps(std::move(levels));
}

namespace {

struct TwelveBitVerifyLevel {
    const char* fuse;
    const char* words;
};
constexpr TwelveBitVerifyLevel kTwelveBitVerifyLevels[] = {{"Fuse Verify Error", "Verify Error at address:  "},
                                                           {"Fuse Verify Hi Error", "Verify Hi Error at address:  "},
                                                           {"Fuse Verify Lo Error", "Verify Lo Error at address:  "}};

} // namespace

void ProgrammerScreen::verifyMode3(bool blankImage)
{
    if (blankImage) {
        runFlow({
            await(4),
            send(command::kReadConfig12),
            await(4,
                  [this](const std::string& configuration) {
                      return configuration.substr(0, 4) == "0FFF" ? StepResult::Next : failed("Fuse verify Error");
                  }),
            send(command::kBlankCheck),
            await(1,
                  [this](const std::string& reply) {
                      return closeWith(reply[0] == command::kAccepted ? "Chip verified" : "ROM verify error.",
                                       platform::MessageType::Information);
                  }),
        });
        return;
    }
    FlowSteps all{await(4)};
    for (int level = 0; level < 3; ++level) {
        const TwelveBitVerifyLevel& texts = kTwelveBitVerifyLevels[level];
        all.push_back(send(command::kReadConfig12));
        all.push_back(await(4, [this, fuse = texts.fuse](const std::string& configuration) {
            return twelveBitConfigMatches(configuration, 4) ? StepResult::Next : failed(fuse);
        }));
        all.push_back(act([this] { m_wordAddress = 0; }));
        all.push_back(verifyPass(texts.words, [this] { return m_choice.words(); }));
        if (level == 2) {
            all.push_back(finish("Data verified"));
            break;
        }
        if (level == 0) {
            all.push_back(when([this] { return !m_switches.multyv; }, {finish("Data verified")}));
        }
        all.push_back(act([this] {
            m_wordAddress = 0;
            m_panel.lamp("bar");
        }));
        all.push_back(send(command::kEndPass));
        all.push_back(await(1));
        all.push_back(lamps({level == 0 ? "vhi" : "vlow"}));
        all.push_back(send(level == 0 ? command::kLevelHigh : command::kLevelLow));
        all.push_back(awaitY());
    }
    runFlow(std::move(all));
}

// Each level's configuration comes first, the reply to "KRR" at the normal level, to "KRF" after a level change.
void ProgrammerScreen::verifyMode4()
{
    const auto fuseAt = [this](int level) {
        return await(3, [this, fuse = kTwelveBitVerifyLevels[level].fuse](const std::string& configuration) {
            return twelveBitConfigMatches(configuration, 3) ? StepResult::Next : failed(fuse);
        });
    };
    FlowSteps all{await(4), send(command::k5xReadWord), fuseAt(0)};
    for (int level = 0; level < 3; ++level) {
        all.push_back(act([this] { m_wordAddress = 0; }));
        all.push_back(verifyPass5x(kTwelveBitVerifyLevels[level].words));
        if (level == 2) {
            all.push_back(finish("Data verified"));
            break;
        }
        if (level == 0) {
            all.push_back(when([this] { return !m_switches.multyv; }, {finish("Data verified")}));
        }
        all.push_back(act([this, level] {
            m_wordAddress = 0;
            m_panel.lamp("bar");
            m_panel.lamp(level == 0 ? "vhi" : "vlow");
        }));
        all.push_back(send(level == 0 ? command::kLevelHigh : command::kLevelLow));
        all.push_back(level == 0 ? await(1) : awaitY());
        all.push_back(send(command::k5xReadConfig));
        all.push_back(fuseAt(level + 1));
    }
    runFlow(std::move(all));
}

void ProgrammerScreen::readMode3()
{
    runFlow({
        await(4),
        send(command::kReadConfig12),
        await(4, [this](const std::string& configuration) { return twelveBitConfigRead(configuration, 4); }),
        wordRead(ProgramImage::kBlankTwelveBitWord),
        finishReading(),
    });
}

void ProgrammerScreen::readMode4()
{
    runFlow({
        await(4),
        send(command::k5xReadWord),
        await(3, [this](const std::string& configuration) { return twelveBitConfigRead(configuration, 3); }),
        wordRead5x(),
        finishReading(),
    });
}

void ProgrammerScreen::eraseMode3()
{
    runFlow({
        await(4),
        send(command::kReadConfig12),
        await(4,
              [this](const std::string& configuration) {
                  return configuration.substr(0, 4) == "0FFF"
                             ? StepResult::Next
                             : closeWith("Fuse is not erased", platform::MessageType::Information);
              }),
        send(command::kBlankCheck),
        await(1,
              [this](const std::string& reply) {
                  return closeWith(reply[0] == command::kAccepted ? "Chip is erased" : "ROM is not erased",
                                   platform::MessageType::Information);
              }),
    });
}

void ProgrammerScreen::eraseMode4()
{
    runFlow({
        await(4),
        send(command::k5xBlankCheck),
        await(1,
              [this](const std::string& reply) {
                  return closeWith(reply[0] == command::kAccepted ? "Device is blank" : "Device is not blank",
                                   platform::MessageType::Error);
              }),
    });
}

} // namespace kivoburner
