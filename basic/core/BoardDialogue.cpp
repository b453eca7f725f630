/*
 * Runs the exchanges with the programmer board as a state machine driven by received characters
 * and timer ticks. StartProgramming() loads the hex file and sends the opening command; each
 * sufficient reply then moves m_linkState onward until endRun() closes the run. In the debug
 * states the reply bytes go to the registered handler instead. Both uses share the reply buffer,
 * the state and the time-out, so only one exchange can be open at a time. A signal from the board
 * or a time-out drops the exchange and returns to idle.
 */
#include "BoardDialogue.h"

#include "lib/boardlink/BoardCommands.h"
#include "serial/core/TSerial.h"

#include <cstdio>

namespace kivolingo {
namespace {

constexpr std::size_t kReplyRoom = 20;
// The programming states are numbered in the order they are passed. handle() tests them as a range
// and the debug states start at 5, so the values must stay contiguous and below that.
constexpr int kErased = 0;
constexpr int kModeSent = 1;
constexpr int kWordPhase = 2;
constexpr int kEndSent = 3;
constexpr int kFuseSent = 4;

// Keeps the low 16 bits, so the result is four digits for any input: 10 gives 000A and -1 gives
// FFFF.
std::string fourHex(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value) & 0xFFFF);
    return text;
}

} // namespace

bool BoardDialogue::awaitsData(int state)
{
    // The step after "P", the value after "E" (both bytes of a word), the break report and the step after "Z".
    return state == 6 || state == 9 || state == 11 || state == 12 || state == kBreakAwaited || state == 17;
}

// Without arming, a time-out that is already running keeps its count and stays armed.
void BoardDialogue::openExchange(int state, bool armTimeoutNow)
{
    clearReply();
    m_linkState = state;
    if (armTimeoutNow) {
        armTimeout();
    }
}

void BoardDialogue::armTimeout()
{
    m_timeoutTicks = 0;
    m_waitTimer = true;
}

boardlink::DeviceHeader BoardDialogue::header()
{
    boardlink::DeviceHeader header;
    header.mode = 1;
    header.romWords = HexImage::kWords;
    header.dataBytes = HexImage::kEepromBytes;
    header.cycles = 1;
    header.extraCycles = 0;
    header.vpp = 3;
    header.config = 0x3FFA;
    return header;
}

void BoardDialogue::StartProgramming(const std::filesystem::path& hexPath)
{
    m_image.blank();
    const HexImage::Load load = m_image.LoadHexFile(hexPath);
    // Errors are shown even if the load counts as successful; only the ok flag decides whether the
    // run goes on.
    for (const std::string& error : load.errors) {
        m_view.errorBox(error);
    }
    if (!load.ok) {
        return;
    }
    m_wordIndex = 0;
    if (m_image.empty()) {
        m_view.infoBox("Nothing to program.");
        return;
    }
    // State and buffer are prepared before the command goes out, so the reply is counted from its
    // first character.
    m_linkState = kErased;
    clearReply();
    m_timeoutTicks = 0;
    m_view.progressMax(HexImage::kWords);
    m_view.status("Erasing chip");
    m_serial.SendString(boardlink::command::kOpen + boardlink::formatDeviceHeader(header()) +
                        boardlink::command::kSuffixWrite);
    m_waitTimer = true;
}

void BoardDialogue::Serial1RxData()
{
    // A box of an earlier reply runs its own event loop: characters that arrive meanwhile are handled after it.
    if (m_handling) {
        m_handleAgain = true;
        return;
    }
    m_handling = true;
    do {
        // Cleared before handling, so characters announced during handle() cause another pass.
        // Clearing it afterwards would lose them.
        m_handleAgain = false;
        handle();
    } while (m_handleAgain);
    m_handling = false;
}

// Debug states are served before the search for signals, because a raw data byte may equal X or Q.
// Without a registered handler they fall through to that search.
void BoardDialogue::handle()
{
    gather();
    if (isDebugState(m_linkState) && m_debugReply) {
        debugReplies();
        return;
    }
    if (signalled()) {
        return;
    }
    if (!m_reply.empty() && m_linkState >= kErased && m_linkState <= kFuseSent) {
        programmingStep();
    }
}

void BoardDialogue::gather()
{
    // Any receive event restarts the count, so the time-out measures silence and not the length of
    // the whole run.
    m_timeoutTicks = 0;
    char c = 0;
    while (m_serial.ReceiveChar(c) == 1) {
        if (m_reply.size() == kReplyRoom) {
            m_reply.back() = c;
        } else {
            m_reply += c;
        }
    }
}

bool BoardDialogue::signalled()
{
    // When both letters are in the buffer the character error wins.
    const bool characterError = m_reply.find('X') != std::string::npos;
    if (!characterError && m_reply.find('Q') == std::string::npos) {
        return false;
    }
    signal(characterError);
    return true;
}

void BoardDialogue::debugReplies()
{
    while (!m_reply.empty() && isDebugState(m_linkState)) {
        // The handler may change the state, so the byte is passed with the state it arrived in,
        // while the loop condition looks at the new one.
        const int state = m_linkState;
        const char first = m_reply.front();
        if (!awaitsData(state) && (first == 'X' || first == 'Q')) {
            signal(first == 'X');
            return;
        }
        m_reply.erase(0, 1);
        m_debugReply(state, static_cast<std::uint8_t>(first));
        // Only the break report may come together with the acknowledgement of "B"; anything else that came with a
        // reply belongs to no command.
        if (m_linkState != kBreakAwaited) {
            clearReply();
        }
    }
}

void BoardDialogue::signal(bool characterError)
{
    // Without an open exchange the status bar holds the last compile's result, which stays until the next compile.
    const bool exchangeOpen = m_linkState != kIdle;
    clearReply();
    m_waitTimer = false;
    m_linkState = kIdle;
    m_view.progress(0);
    if (exchangeOpen) {
        m_view.status("");
    }
    // The memo line has to come before DebugConnected is cleared, as the memo is meant for a
    // connected console.
    if (DebugConnected) {
        m_view.inMemo(characterError ? "IN> character error" : "IN> quit");
    }
    DebugConnected = false;
    StepReady = true;
    RunMode = false;
    if (characterError) {
        m_serial.SendChar('U');
    }
    if (m_view.pcButtonOff) {
        m_view.pcButtonOff();
    }
    // The box comes last, once the exchange is over, so what arrives while it is open meets an idle dialogue.
    if (characterError) {
        m_view.errorBox("Serial data error");
    }
}

// Replies may arrive in pieces: a reply that is still too short stays in the buffer and the next
// receive event tries again. After the opening command, one character does nothing, and two more
// complete the three that are needed.
void BoardDialogue::programmingStep()
{
    switch (m_linkState) {
    case kErased:
        if (m_reply.size() >= 3) {
            clearReply();
            m_linkState = kModeSent;
            m_serial.SendString(boardlink::command::kSuffixProgram);
        }
        break;
    case kModeSent:
        if (m_reply.size() >= 2) {
            clearReply();
            m_linkState = kWordPhase;
            m_view.status("Programming ROM");
            sendWord();
        }
        break;
    case kWordPhase:
        if (m_reply[0] == 'Y') {
            wordStep();
        } else {
            // sendWord() has already moved the index on, so a failure on word 5 finds 6 here and
            // reports 0005.
            endRun("Programming failed at address: " + fourHex(m_wordIndex - 1), true);
        }
        break;
    case kEndSent:
        if (m_reply[0] == 'Y') {
            clearReply();
            m_linkState = kFuseSent;
            m_serial.SendString(boardlink::command::kWriteConfig);
        }
        break;
    case kFuseSent:
        if (m_reply[0] == 'Y') {
            endRun("Programming complete", false);
        } else {
            endRun("Programming Fuse failed", true);
        }
        break;
    default:
        break;
    }
}

void BoardDialogue::sendWord()
{
    m_serial.SendString(boardlink::command::kWriteWord + m_image.ExtractROMWord(m_wordIndex));
    ++m_wordIndex;
    m_view.progress(m_wordIndex);
}

// Runs on each Y of the word phase and passes over erased words. After a skip it sends the new
// address first and stays in the same state; the next Y then sends the word itself. If words 1 to
// 9 are 3FFF, the index goes from 1 to 10 and 000A is sent. When only erased words remain, the
// pass ends without a further address.
void BoardDialogue::wordStep()
{
    bool skipped = false;
    while (m_wordIndex < HexImage::kWords && m_image.ExtractROMWord(m_wordIndex) == "3FFF") {
        ++m_wordIndex;
        m_view.progress(m_wordIndex);
        skipped = true;
    }
    clearReply();
    if (skipped && m_wordIndex < HexImage::kWords) {
        m_serial.SendString(boardlink::command::kSetAddress + fourHex(m_wordIndex));
    } else if (m_wordIndex < HexImage::kWords) {
        sendWord();
    } else {
        m_view.status("Programming Fuse");
        m_view.progress(0);
        m_serial.SendString(boardlink::command::kEndPass);
        m_linkState = kEndSent;
    }
}

void BoardDialogue::endRun(const std::string& box, bool error)
{
    // The board's "Q" to our quit closes the exchange quietly; without an open exchange no time-out is armed, so no
    // "No response" can follow the result.
    m_waitTimer = false;
    clearReply();
    m_linkState = kIdle;
    m_serial.SendString("Q");
    m_view.progress(0);
    m_view.status("");
    if (error) {
        m_view.errorBox(box);
        return;
    }
    m_view.infoBox(box);
    // Checked only after success, since a failed run has already reported its own error.
    if (const std::string missing = notProgrammed(); !missing.empty()) {
        m_view.errorBox(missing);
    }
}

std::string BoardDialogue::notProgrammed() const
{
    std::string missing;
    for (int b = 0; b < HexImage::kEepromBytes; ++b) {
        if (m_image.ExtractEEPData(b) != "FF") {
            missing = "The EEPROM data of the hex file were not programmed.";
            break;
        }
    }
    // A file without a configuration word gives no message. One with 3FF1 is reported, because the
    // header programs 3FFA.
    if (const auto config = m_image.configWord(); config && *config != header().config) {
        missing += std::string(missing.empty() ? "" : "\n") + "The configuration word of the hex file (" +
                   fourHex(*config) + ") was not programmed: the chip has " + fourHex(header().config) + ".";
    }
    return missing;
}

void BoardDialogue::WaitTimerTimer()
{
    // Ticks are counted only while armed. The tenth tick, about three seconds after the last
    // restart, closes the exchange before the box opens.
    if (!m_waitTimer || ++m_timeoutTicks != kTimeoutTicks) {
        return;
    }
    clearReply();
    m_waitTimer = false;
    m_linkState = kIdle;
    m_view.progress(0);
    m_view.status("");
    DebugConnected = false;
    StepReady = true;
    RunMode = false;
    m_serial.SendString("Q");
    m_view.errorBox("No response from interface board.");
    m_view.clearSelection();
    if (m_view.pcButtonOff) {
        m_view.pcButtonOff();
    }
}

} // namespace kivolingo
