// The programming flows of the 14-bit parts and the serial EEPROMs, one for each operation and kind of device.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"
#include "ProgrammingData.h"

#include <memory>

namespace kivoburner {

namespace command = boardlink::command;
using namespace flow;

namespace {

// Both callers test for kAccepted before they come here, so a letter that matches none of the
// three cases is a failed check of another kind and gets the general text.
const char* notErasedText(char letter)
{
    return letter == command::kDataNotBlank   ? "EEPROM is not erased"
           : letter == command::kFuseNotBlank ? "Fuse is not erased"
           : letter == command::kRomNotBlank  ? "ROM is not erased"
                                              : "Chip is not erased";
}

// Mode 3 keeps the calibration word past the last program word, the 14-bit parts in the last one.
int calibrationAddress(const ChipRecord& chip, int words)
{
    // With words = 1024, mode 3 gives address 1024, one past the last program word, and every
    // other mode gives 1023.
    return chip.mode() == 3 ? words : words - 1;
}

} // namespace

// The whole step list, including verifyBothLevels1(), is built before the first reply is judged.
// Whatever is known only later, such as the multyv switch or how far the writing got, is therefore
// handed over as a lambda instead of a value. After the read-back the programming lamps are lit
// again, because configWrite() still follows.
void ProgrammerScreen::programMode1()
{
    runFlow({
        await(3),
        send(command::kSuffixProgram),
        lamps({"funca", "progon"}),
        await(2),
        writeLoop14(true),
        send(command::kEndPass),
        dataWrite(),
        when([this] { return m_switches.multyv; }, {verifyBothLevels1(), lamps({"funca", "progon"})}),
        configWrite(),
    });
}

// The mode-1 program's read-back: the words written and the data, at the Hi level and then at the Lo level.
FlowStep ProgrammerScreen::verifyBothLevels1()
{
    // Indexed by level like kPromVerifyErrors: 0 is Hi, 1 is Lo.
    static constexpr const char* kDataErrors[] = {"EEPROM Verify Hi error at address:  ",
                                                  "EEPROM Verify Lo error at address:  "};
    FlowSteps levels;
    // The conditions on `level` are settled here, while the list is built, so the flow receives
    // two fixed runs of steps: Hi first, then Lo.
    for (const int level : {0, 1}) {
        levels.push_back(lamps({"bar"}));
        levels.push_back(send(command::kEndPass));
        levels.push_back(awaitY());
        // Both levels start again at address 0. The reset has to be a step: as a plain statement
        // in this loop it would run while the list is built, before anything is programmed.
        levels.push_back(act([this] {
            m_wordAddress = 0;
            m_dataAddress = 0;
        }));
        levels.push_back(level == 0 ? lamps({"funca", "vhi", "verfon"}) : lamps({"vlow"}));
        levels.push_back(send(level == 0 ? command::kLevelHigh : command::kLevelLow));
        levels.push_back(awaitY());
        if (level == 1) {
            levels.push_back(lamps({"bar"}));
        }
        // The end is passed as a lambda because m_writtenEnd has its final value only after the
        // write loop; read here, it would be the value from before programming.
        levels.push_back(verifyPass(kPromVerifyErrors[level], [this] { return m_writtenEnd; }));
        levels.push_back(send(command::kEndPass));
        levels.push_back(await(1));
        levels.push_back(dataVerifyPass(kDataErrors[level]));
    }
    return steps(std::move(levels));
}

// The blank check's question when the chip is not erased: Next to go on.
StepResult ProgrammerScreen::blankLetterQuestion(char letter)
{
    // box() rests the time-out while the question is up, and judgeReplies() holds back whatever
    // arrives meanwhile, so the user can take any time to answer.
    if (box(std::string(notErasedText(letter)) + ". Do you wish to continue?", platform::MessageType::Confirmation,
            platform::MessageButtons::YesNo) == platform::Answer::Yes) {
        return StepResult::Next;
    }
    // On No the flow ends without a further box. When a "Q" arrives after this, judgeReplies()
    // resets the panel.
    endDialogue();
    m_dialogue.send(command::kQuit);
    return StepResult::End;
}

// Unlike programMode1(), this flow has no data step of its own and reads back only the words. The
// erased switch is read once, while the flow is built, so changing it later has no effect on this
// run.
void ProgrammerScreen::programModes02()
{
    const FlowStep blankCheck = steps({
        await(5,
              [this](const std::string& reply) {
                  // The verdict is the fifth character, index 4; await(5) makes sure it is there
                  // before it is read. Without the blank check only four characters are awaited.
                  return reply[4] == command::kAccepted ? StepResult::Next : blankLetterQuestion(reply[4]);
              }),
        send(command::kEndPass),
        await(1),
        lamps({"funca", "funcb", "progon"}),
    });
    runFlow({
        m_switches.erased ? blankCheck : await(4),
        writeLoop14(false),
        when([this] { return m_switches.multyv; }, {verifyBothLevels14(), lamps({"funca", "progon"})}),
        configWrite(),
    });
}

// A read-back pass's start at the Hi (0) or Lo (1) level: its lamps, the level set, the words from address 0.
FlowStep ProgrammerScreen::enterVerifyLevel(int level)
{
    // The level must be accepted before any word is read. The address is reset last, so the
    // verifyPass() that follows in verifyBothLevels14() begins at word 0.
    return steps({
        level == 0 ? lamps({"funca", "bar", "vhi", "verfon"}) : lamps({"bar", "vlow"}),
        send(level == 0 ? command::kLevelHigh : command::kLevelLow),
        awaitY(),
        act([this] { m_wordAddress = 0; }),
    });
}

// The words written are read back at the Hi level and then at the Lo level.
FlowStep ProgrammerScreen::verifyBothLevels14()
{
    // Each level first closes the pass before it: for Hi that is the writing, for Lo the Hi
    // read-back.
    FlowSteps levels;
    for (const int level : {0, 1}) {
        levels.push_back(send(command::kEndPass));
        levels.push_back(awaitY());
        levels.push_back(enterVerifyLevel(level));
        levels.push_back(verifyPass(kPromVerifyErrors[level], [this] { return m_writtenEnd; }));
    }
    return steps(std::move(levels));
}

// No program word is sent: after the four characters that answer the opening, the configuration is
// written straight away.
void ProgrammerScreen::programFuseOnly()
{
    runFlow({await(4), configWrite()});
}

// Address and word go out as two commands, and the single character that answers the address is
// awaited but not judged. The device is dereferenced while the list is built, so one must be
// chosen; the mouse and key handlers check this before runOperation().
void ProgrammerScreen::programOscal()
{
    runFlow({
        await(4),
        send(addressCommand(calibrationAddress(*m_choice.device(), m_choice.words()))),
        await(1),
        send([this] { return command::kWriteWord + m_oscalWord; }),
        await(1,
              [this](const std::string& reply) {
                  m_panel.lamp("bar");
                  // Only this last reply decides the result. Both outcomes go through closeWith(),
                  // so the flow ends here either way.
                  const bool written = reply[0] == command::kAccepted;
                  return closeWith(written ? "OSCAL Programmed" : "OSCAL Program Fail",
                                   written ? platform::MessageType::Information : platform::MessageType::Error);
              }),
    });
}

// The loop is given true for writing and judges one reply character for each byte; verify, read
// and blank check use the same loop with false.
void ProgrammerScreen::programSerialEeprom()
{
    runFlow({
        await(3),
        act([this] { progress(); }),
        serialEepromLoop(true,
                         [this](const std::string& reply) {
                             // The first byte that is not accepted ends the flow through failed(),
                             // and the bytes written before it stay in the device.
                             if (reply[0] != command::kAccepted) {
                                 return failed("Programming Failed at address " +
                                               hexText(static_cast<unsigned>(m_dataAddress), 3));
                             }
                             return StepResult::Next;
                         }),
        lamps({"funca", "bar"}),
        finish("Programming complete"),
    });
}

// Makes up to three passes over the device: the first with no level set, then one at Hi and one at
// Lo if the multyv switch is on. Each pass checks the words, then the data where there is any,
// then the configuration word.
void ProgrammerScreen::verifyModes02(bool blankImage)
{
    // For a blank image the board's own blank check is enough, so no word is read back and
    // compared here.
    if (blankImage) {
        reportBlankCheck("Data Verified");
        return;
    }
    struct Level {
        const char* words;
        const char* data;
        const char* fuse;
    };
    static const Level kLevels[] = {
        {"Verify Error at address:  ", "EEPROM Verify Error at address:  ", "Fuse Verify Error"},
        {"Verify Error Hi at address:  ", "EEPROM Verify Hi error at address:  ", "Fuse Verify Hi Error"},
        {"Verify Error Lo at address:  ", "EEPROM Verify Lo Error at address:  ", "Fuse Verify Lo Error"},
    };
    // Only mode 1 gets the data pass; the other modes go from the words straight to the
    // configuration word.
    const bool withData = m_choice.device()->mode() == 1;
    FlowSteps all{await(4)};
    for (int level = 0; level < 3; ++level) {
        const Level& texts = kLevels[level];
        all.push_back(act([this] {
            m_wordAddress = 0;
            m_dataAddress = 0;
        }));
        // The end is the device's full word count, not m_writtenEnd as in the read-back after
        // programming, so words past the last one written are compared too.
        all.push_back(verifyPass(texts.words, [this] { return m_choice.words(); }));
        if (withData) {
            all.push_back(send(command::kEndPass));
            all.push_back(await(1));
            all.push_back(dataVerifyPass(texts.data));
        }
        all.push_back(send(command::kReadConfig));
        // The text pointer is captured by value because this step runs after the function has
        // returned; the string literal it points to outlives it.
        all.push_back(await(4, [this, fuse = texts.fuse](const std::string& reply) {
            return configMatches(reply) ? StepResult::Next : failed(fuse);
        }));
        all.push_back(lamps({"bar"}));
        if (level == 2) {
            all.push_back(finish("Data verified"));
            break;
        }
        if (level == 0) {
            // With the switch off, finish() ends the flow after the first pass and the steps
            // appended below are not reached.
            all.push_back(when([this] { return !m_switches.multyv; }, {finish("Data verified")}));
        }
        // Prepares the next pass: after pass 0 the level becomes Hi, after pass 1 it becomes Lo.
        // Pass 2 has already left the loop.
        all.push_back(lamps({level == 0 ? "vhi" : "vlow"}));
        all.push_back(send(command::kEndPass));
        all.push_back(awaitY());
        all.push_back(send(level == 0 ? command::kLevelHigh : command::kLevelLow));
        all.push_back(awaitY());
    }
    runFlow(std::move(all));
}

void ProgrammerScreen::verifySerialEeprom()
{
    runFlow({
        await(3),
        serialEepromLoop(false,
                         [this](const std::string& reply) {
                             // The comparison is between texts: the first two characters of the
                             // reply against the image byte written as two hex digits.
                             if (reply.substr(0, 2) != dataByte(m_dataAddress)) {
                                 return failed("Verify error at address:  " +
                                               hexText(static_cast<unsigned>(m_dataAddress), 3));
                             }
                             return StepResult::Next;
                         }),
        finish("Data verified"),
    });
}

void ProgrammerScreen::readModes02()
{
    // The configuration word is read in one step and judged in the last one. Both lambdas outlive
    // this function, so they share the string through a shared_ptr.
    const auto configuration = std::make_shared<std::string>();
    const bool mode0 = m_choice.device()->mode() == 0;
    runFlow({
        await(4),
        wordRead(ProgramImage::kBlankWord),
        send(command::kReadConfig),
        await(4,
              [this, configuration](const std::string& reply) {
                  // Anything but four hex digits ends the read here, so finishReading() gets a
                  // well-formed word to judge.
                  if (!hexReply(reply, 4)) {
                      return failedOnReply();
                  }
                  *configuration = reply;
                  return StepResult::Next;
              }),
        mode0 ? steps({}) : steps({send(command::kEndPass), await(1), dataRead()}),
        finishReading([this, configuration, mode0] {
            return configRead(*configuration,
                              mode0 ? "Fuse data did not match template" : "Fuse data does not match template");
        }),
    });
}

void ProgrammerScreen::readOscal()
{
    runFlow({
        await(4),
        send(addressCommand(calibrationAddress(*m_choice.device(), m_choice.words()))),
        await(1),
        send(command::kVerifyWord),
        await(4,
              [this](const std::string& reply) {
                  if (!hexReply(reply, 4)) {
                      return failedOnReply();
                  }
                  m_panel.lamp("bar");
                  // Only the low byte is kept, while the box shows the whole word: for the reply
                  // "3480", m_calValue becomes "80" and the box says 3480.
                  m_calValue = reply.substr(2, 2);
                  return closeWith("OSCAL Value = " + reply.substr(0, 4), platform::MessageType::Information);
              }),
    });
}

void ProgrammerScreen::readSerialEeprom()
{
    runFlow({
        await(3),
        serialEepromLoop(false,
                         [this](const std::string& reply) {
                             // Two hex digits are at most FF, so the cast to one byte below loses
                             // nothing.
                             const std::optional<int> byte = hexReply(reply, 2);
                             if (!byte) {
                                 return failedOnReply();
                             }
                             m_image.setEepromByte(m_dataAddress, static_cast<std::uint8_t>(*byte));
                             return StepResult::Next;
                         }),
        finishReading(),
    });
}

// The reply to the opening already carries the blank check's verdict, so all that is left is to
// show it.
void ProgrammerScreen::eraseModes02()
{
    reportBlankCheck("Chip is erased");
}

// The blank check that opened the dialogue answers in one box: `blankText`, or what is not erased.
void ProgrammerScreen::reportBlankCheck(const char* blankText)
{
    // A single step: four characters and then the verdict letter, which selects both the text and
    // the kind of box.
    runFlow({await(5, [this, blankText](const std::string& reply) {
        const bool blank = reply[4] == command::kAccepted;
        return closeWith(blank ? blankText : notErasedText(reply[4]),
                         blank ? platform::MessageType::Information : platform::MessageType::Error, QuitAfterBox::Yes);
    })});
}

void ProgrammerScreen::eraseSerialEeprom()
{
    const bool twoWire = m_choice.twoWireEeprom();
    runFlow({
        await(3),
        serialEepromLoop(false,
                         [this, twoWire](const std::string& reply) {
                             // An erased byte reads FF. The first other value ends the flow with
                             // its address, in three digits for two-wire parts and four for the
                             // rest.
                             if (reply.substr(0, 2) != "FF") {
                                 return failed("Device is not blank at address:  " +
                                               hexText(static_cast<unsigned>(m_dataAddress), twoWire ? 3 : 4));
                             }
                             progress();
                             return StepResult::Next;
                         }),
        finish("Device is blank"),
    });
}

} // namespace kivoburner
