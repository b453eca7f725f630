// Program, verify, read and erase as the programmer page starts them: their questions first, then the flow.
#include "ProgrammerScreen.h"

#include "lib/boardlink/BoardCommands.h"

#include "HexDigits.h"

namespace kivoburner {

namespace command = boardlink::command;
namespace {

constexpr const char* kCodeProtectQuestion =
    "If this chip is code protected, you may not be able to erase it again.\rDo you wish to continue?";

} // namespace

// A request is taken up only while the dialogue is idle; one that arrives during a running flow is
// dropped without a message. m_operation is stored before the operation's own method runs, so it
// names the current choice even when that method then stops at a question.
void ProgrammerScreen::runOperation(Operation operation)
{
    if (!m_dialogue.idle()) {
        return;
    }
    m_operation = operation;
    switch (operation) {
    case Operation::Program:
        ProgramPIC();
        break;
    case Operation::Verify:
        VerifyPIC();
        break;
    case Operation::Read:
        ReadPIC();
        break;
    case Operation::Erase:
        ErasePIC();
        break;
    }
}

// The order of the tests matters. Modes 3 and 4 leave early because their own methods ask
// different questions, and the code below them serves the remaining modes. The fuse-only switch is
// looked at before the blank test, so an empty image does not keep the fuses from being written
// alone.
void ProgrammerScreen::ProgramPIC()
{
    const ChipRecord* chip = m_choice.device();
    if (!chip) {
        return;
    }
    prepareOperation();
    m_writtenEnd = 0;
    if (m_eepromChoice) {
        if (startFlow(command::kSuffixVerify, "progon")) {
            programSerialEeprom();
        }
        return;
    }
    if (chip->mode() == 3) {
        Program12C5XXChip();
        return;
    }
    if (chip->mode() == 4) {
        Program16C5XChip();
        return;
    }
    if (chip->hasCalibration() && !askOscal("34")) {
        return;
    }
    if (!codeProtectAccepted()) {
        return;
    }
    if (m_switches.fuseOnly) {
        startFuseOnly();
        return;
    }
    const bool blank = imageBlank(chip->mode() == 1);
    // The erased switch is not consulted for mode 1. An image with content goes straight to
    // programMode1 under the "erason" lamp, and an empty one is not refused as it is for the modes
    // below.
    if (chip->mode() == 1) {
        if (blank) {
            if (startFlow(command::kSuffixWrite, "progon")) {
                // Nothing but the configuration can differ from a blank chip, so that is what is written.
                runFlow({flow::await(3), flow::send(command::kSuffixProgram), flow::await(2), configWrite()});
            }
        } else if (startFlow(command::kSuffixWrite, "erason")) {
            programMode1();
        }
        return;
    }
    if (blank) {
        box("Nothing to program.", platform::MessageType::Information);
        return;
    }
    if (startFlow(m_switches.erased ? command::kSuffixBlankCheck : command::kSuffixProgram,
                  m_switches.erased ? "erason" : "progon")) {
        programModes02();
    }
}

// Every operation starts with no reply waiting, its ticks counted from naught and no progress drawn.
void ProgrammerScreen::prepareOperation()
{
    m_dialogue.restartTicks();
    m_dialogue.clearReply();
    m_panel.clearProgress();
    m_wordAddress = m_dataAddress = 0;
}

// A Yes/No question before the operation: false when the answer is No.
bool ProgrammerScreen::confirmed(const std::string& question)
{
    // The test is against No, so any other answer lets the operation go on.
    return box(question, platform::MessageType::Confirmation, platform::MessageButtons::YesNo) != platform::Answer::No;
}

// Needs a chosen device, which the callers have already checked. For a chip whose record carries
// no warning the left side is true and no box opens.
bool ProgrammerScreen::codeProtectAccepted()
{
    return !m_choice.device()->codeProtectWarning() || confirmed(kCodeProtectQuestion);
}

// Mode 3 arrives here through programTwelveBitImage and shares programFuseOnly with the modes that
// ProgramPIC handles itself; only mode 4 has a sequence of its own.
void ProgrammerScreen::startFuseOnly()
{
    if (!startFlow(command::kSuffixProgram, "progon")) {
        return;
    }
    if (m_choice.device()->mode() == 4) {
        programFuseOnly5x();
    } else {
        programFuseOnly();
    }
}

// The calibration word before programming: false when the operation ends here (the OSCAL switch wrote only that
// word, or the overwrite warning was refused).
bool ProgrammerScreen::askOscal(const std::string& prefix)
{
    // Without a value nothing has changed yet and the result is false. Otherwise prefix and value
    // are joined as hex text: "34" and "80" make "3480", stored as 0x3480 in the last program
    // word, at index words() - 1. The value must consist of hex digits, since std::stoul stops at
    // the first other character.
    auto enter = [this, &prefix] {
        const auto value = m_dialogs.oscalValue(prefix, m_calValue);
        if (!value) {
            return false;
        }
        m_calValue = *value;
        m_oscalWord = prefix + *value;
        m_image.setWord(m_choice.words() - 1, static_cast<std::uint16_t>(std::stoul(m_oscalWord, nullptr, 16)));
        drawList();
        return true;
    };
    // The chain stops at the first refusal, so a No or a cancelled entry sends nothing to the
    // board. The result is false after a success too, which keeps the caller from going on to
    // program the whole image.
    if (m_switches.oscal) {
        if (confirmed("This operation will overwrite the OSCAL value.\rDo you wish to continue?") && enter() &&
            startFlow(command::kSuffixProgram, "progon")) {
            programOscal();
        }
        return false;
    }
    // The result of enter() is not used here: a cancelled entry leaves the image's last word as it
    // was, and programming continues.
    if (box("Do you wish to enter an OSCAL value?", platform::MessageType::Information,
            platform::MessageButtons::YesNo) == platform::Answer::Yes) {
        enter();
    }
    return true;
}

void ProgrammerScreen::Program12C5XXChip()
{
    const ChipRecord* chip = m_choice.device();
    // The same entry as in ProgramPIC with another prefix: "80" becomes 0x0C80 here instead of
    // 0x3480.
    if (chip->hasCalibration() && !askOscal("0C")) {
        return;
    }
    if (codeProtectAccepted()) {
        programTwelveBitImage();
    }
}

void ProgrammerScreen::Program16C5XChip()
{
    if (!codeProtectAccepted()) {
        return;
    }
    // Only "FFF", with all twelve bits set, passes without the warning; "FFB", for instance, asks
    // first.
    if (expectedFuse() != "FFF" &&
        !confirmed("The factory may have preset the fuses if this is an OTP chip.\rYour new "
                   "fuse settings may render the chip inoperable.\rDo you wish to continue?")) {
        return;
    }
    programTwelveBitImage();
}

// What both 12-bit programs write once their questions are answered: the fuses alone, or an image with something in it.
void ProgrammerScreen::programTwelveBitImage()
{
    if (m_switches.fuseOnly) {
        startFuseOnly();
        return;
    }
    if (twelveBitBlank(false)) {
        box("Nothing to program.", platform::MessageType::Information);
        return;
    }
    // The erased switch changes only the lamp here. In ProgramPIC it changes the command suffix as
    // well.
    if (!startFlow(command::kSuffixProgram, m_switches.erased ? "erason" : "progon")) {
        return;
    }
    if (m_choice.device()->mode() == 4) {
        programMode4();
    } else {
        programMode3();
    }
}

void ProgrammerScreen::Verify12C5XXChip()
{
    // An empty image is not refused when verifying; the finding is handed to verifyMode3 instead.
    const bool blank = twelveBitBlank(true);
    if (startFlow(command::kSuffixProgram, "verfon")) {
        verifyMode3(blank);
    }
}

void ProgrammerScreen::VerifyPIC()
{
    const ChipRecord* chip = m_choice.device();
    if (!chip) {
        return;
    }
    prepareOperation();
    if (m_eepromChoice) {
        if (startFlow(command::kSuffixVerify, "verfon")) {
            verifySerialEeprom();
        }
        return;
    }
    if (chip->mode() == 3) {
        Verify12C5XXChip();
        return;
    }
    if (chip->mode() == 4) {
        if (startFlow(command::kSuffixProgram, "verfon")) {
            verifyMode4();
        }
        return;
    }
    // The same finding picks the command suffix and goes on to verifyModes02, so the start of the
    // flow and its remainder agree on whether the image is blank.
    const bool blank = imageBlank(chip->mode() == 1);
    if (startFlow(blank ? command::kSuffixBlankCheck : command::kSuffixProgram, "verfon")) {
        verifyModes02(blank);
    }
}

void ProgrammerScreen::ReadPIC()
{
    const ChipRecord* chip = m_choice.device();
    if (!chip) {
        return;
    }
    // The file is forgotten before the flow starts, so this holds even if the start then fails.
    m_source.forgetFile();
    prepareOperation();
    if (chip->mode() == 1 || chip->mode() == 2) {
        m_image.clearEeprom();
    }
    if (m_eepromChoice) {
        // The flag goes up before the start and comes down again if the start fails; serialError
        // lowers it too when the port breaks down during a read.
        m_readInProgress = true;
        if (startFlow(command::kSuffixVerify, "readon")) {
            nameTheChipsRead();
            readSerialEeprom();
        } else {
            m_readInProgress = false;
        }
        return;
    }
    // With the OSCAL switch on, only the calibration word is read. The heading keeps its name and
    // m_readInProgress is not raised.
    if (chip->mode() != 4 && chip->hasCalibration() && m_switches.oscal) {
        if (startFlow(command::kSuffixProgram, "readon")) {
            readOscal();
        }
        return;
    }
    m_readInProgress = true;
    if (!startFlow(command::kSuffixProgram, "readon")) {
        m_readInProgress = false;
        return;
    }
    nameTheChipsRead();
    if (chip->mode() == 3) {
        readMode3();
    } else if (chip->mode() == 4) {
        readMode4();
    } else {
        readModes02();
    }
}

// From now on the image holds what comes from the chip, not the file loaded before.
void ProgrammerScreen::nameTheChipsRead()
{
    m_source.nameTheChipsRead();
    // The bar must come first, because its blue fill covers the area where the heading text goes.
    drawHeadingBar();
    DrawHeading();
}

// The device test stands before the EEPROM branch, so a serial EEPROM needs a chosen device as
// well.
void ProgrammerScreen::ErasePIC()
{
    const ChipRecord* chip = m_choice.device();
    if (!chip) {
        return;
    }
    prepareOperation();
    if (m_eepromChoice) {
        if (startFlow(command::kSuffixVerify, "erason")) {
            eraseSerialEeprom();
        }
        return;
    }
    if (!startFlow(chip->twelveBit() ? command::kSuffixProgram : command::kSuffixBlankCheck, "erason")) {
        return;
    }
    if (chip->mode() == 3) {
        eraseMode3();
    } else if (chip->mode() == 4) {
        eraseMode4();
    } else {
        eraseModes02();
    }
}

} // namespace kivoburner
