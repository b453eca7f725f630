/*
 * Drives a debug session with the monitor on the chip, one command and one reply at a time. A
 * command button's handler checks that the command is allowed, tells the dialogue which reply to
 * await and sends the bytes; the dialogue passes the answering byte with that state to reply,
 * which updates the flags and the view. Reading or writing a word takes two such exchanges, the
 * second started from reply. The connection, run and step flags live in the shared BoardDialogue;
 * the step table, break point and pause flag are kept here. setProgram has to fill the step table
 * before connecting.
 */
#include "DebugConsole.h"

#include "DebugDataText.h"
#include "serial/core/TSerial.h"

#include <cstdlib>

namespace kivolingo {
namespace {

// The debug states of the board dialogue, by the command whose reply they await.
constexpr int kConnectSent = 5;                             // "D"
constexpr int kStepSent = 6;                                // "P": the step number
constexpr int kRunSent = 7;                                 // "R"
constexpr int kStopSent = 8;                                // "H"
constexpr int kReadSent = 9;                                // "E" and a byte's address: its value
constexpr int kWriteSent = 10;                              // "W", a byte's address and value
constexpr int kReadLowSent = 11;                            // "E" and a word's low address: the low byte
constexpr int kReadHighSent = 12;                           // "E" and the high address: the high byte
constexpr int kWriteLowSent = 13;                           // "W", a word's low address and low byte
constexpr int kWriteHighSent = 14;                          // "W", the high address and high byte
constexpr int kBreakRunSent = 15;                           // "B" and the break step
constexpr int kBreakRunning = BoardDialogue::kBreakAwaited; // the chip reports the break step
constexpr int kPauseSent = 17;                              // "Z": the step where the run stopped
constexpr int kIdle = BoardDialogue::kIdle;

constexpr std::uint8_t kConnect = 'D';
constexpr std::uint8_t kStep = 'P';
constexpr std::uint8_t kRun = 'R';
constexpr std::uint8_t kBreakRun = 'B';
constexpr std::uint8_t kStop = 'H';
constexpr std::uint8_t kPause = 'Z';
constexpr std::uint8_t kRead = 'E';
constexpr std::uint8_t kWrite = 'W';
constexpr std::uint8_t kQuit = 'Q';

} // namespace

// The callback holds this object's address, so the console must stay where it is for as long as
// the dialogue can deliver replies; a copy would not receive them.
DebugConsole::DebugConsole(BoardDialogue& dialogue, View view) : m_dialogue(dialogue), m_view(std::move(view))
{
    m_dialogue.setDebugReply([this](int state, std::uint8_t byte) { reply(state, byte); });
}

void DebugConsole::setProgram(const std::vector<std::string>& statementLineMap, const SymbolList& symbols)
{
    m_stepLines.clear();
    for (const std::string& line : statementLineMap) {
        m_stepLines.push_back(std::atoi(line.c_str()));
    }
    m_symbols = symbols;
}

// Drops the session on this side only; nothing is sent to the chip. StepReady goes back to true
// because a step whose reply never came would otherwise keep canStep false after the next
// connection.
void DebugConsole::compileStarted()
{
    m_dialogue.DebugConnected = false;
    m_dialogue.RunMode = false;
    m_dialogue.StepReady = true;
    m_view.changed();
}

// Acts only when the kind of program changes. Windows that are already open stay as they are, with
// their break point, since ShowDebugWindows(true) would reset it.
void DebugConsole::compiled(bool debugProgram)
{
    if (debugProgram && !m_shown) {
        ShowDebugWindows(true);
    } else if (!debugProgram && m_shown) {
        ShowDebugWindows(false);
    }
}

// Gives -1 for a step outside the table, which stepReached takes as a sign that chip and source do
// not match.
int DebugConsole::lineOfStep(int step) const
{
    return step >= 0 && step < static_cast<int>(m_stepLines.size()) ? m_stepLines[step] : -1;
}

bool DebugConsole::canConnect() const
{
    return !m_dialogue.RunMode;
}

// StepReady is false from sending a step until its reply, so a second press cannot start another
// exchange in between.
bool DebugConsole::canStep() const
{
    return !m_dialogue.RunMode && m_dialogue.StepReady && m_dialogue.DebugConnected;
}

bool DebugConsole::canStop() const
{
    return m_dialogue.RunMode && m_dialogue.DebugConnected;
}

// m_pauseSent blocks a second pause request while the first is unanswered; Stop or the reply that
// starts a new run clears it.
bool DebugConsole::canPause() const
{
    return !m_pauseSent && canStop();
}

bool DebugConsole::canReadOrWrite() const
{
    return !m_dialogue.RunMode && m_dialogue.DebugConnected;
}

bool DebugConsole::canClear() const
{
    return !m_dialogue.DebugConnected && m_memosChanged;
}

bool DebugConsole::canExit() const
{
    return !m_dialogue.DebugConnected;
}

void DebugConsole::send(std::uint8_t byte)
{
    m_dialogue.serial().SendChar(static_cast<char>(byte));
}

void DebugConsole::DebugButtClick()
{
    if (!canConnect()) {
        return;
    }
    m_view.status("");
    if (!m_dialogue.DebugConnected) {
        // Here and in the other commands the awaited state is set before the byte goes out, so
        // that even an immediate reply finds the right state.
        m_dialogue.openExchange(kConnectSent, true);
        m_view.connectPicture("pcon");
        send(kConnect);
    } else {
        // The board's "Q" ends the connection; the time-out covers a board that stays silent.
        m_dialogue.openExchange(kIdle, true);
        m_view.connectPicture("pcoff");
        m_view.removeSelection();
        m_view.drawControlPanel(true);
        send(kQuit);
    }
    m_view.changed();
}

void DebugConsole::StepButtClick()
{
    m_view.status("");
    if (!canStep()) {
        return;
    }
    // A step may run a long Pause or wait for a Serin: no time-out.
    m_dialogue.openExchange(kStepSent, false);
    m_dialogue.StepReady = false;
    send(kStep);
    m_view.changed();
}

void DebugConsole::RunButtClick()
{
    if (!canRun()) {
        return;
    }
    m_view.status("");
    m_view.removeSelection();
    // A negative m_breakStatement means no break point, and the chip runs freely. With one set,
    // the command carries the step number and is answered twice: once when the run starts and
    // again when the step is reached.
    if (m_breakStatement < 0) {
        m_dialogue.openExchange(kRunSent, true);
        send(kRun);
    } else {
        m_dialogue.openExchange(kBreakRunSent, true);
        send(kBreakRun);
        // Step numbers travel as one byte.
        send(static_cast<std::uint8_t>(m_breakStatement & 0xFF));
    }
    m_view.changed();
}

void DebugConsole::StopButtClick()
{
    if (!canStop()) {
        return;
    }
    m_view.status("");
    // Stop stays available while a pause or a break point report is awaited. It replaces that
    // exchange, so the next byte counts as the answer to Stop and the pause is no longer
    // outstanding.
    m_pauseSent = false;
    m_view.removeSelection();
    m_dialogue.disarmTimeout();
    m_dialogue.openExchange(kStopSent, false);
    send(kStop);
    m_view.changed();
}

void DebugConsole::PauseSBClick()
{
    if (!canPause()) {
        return;
    }
    m_view.status("");
    m_view.removeSelection();
    m_dialogue.disarmTimeout();
    m_dialogue.openExchange(kPauseSent, false);
    m_pauseSent = true;
    send(kPause);
    m_view.changed();
}

void DebugConsole::ReadButtClick()
{
    m_view.status("");
    if (!canReadOrWrite()) {
        return;
    }
    const DataRequest request = parseReadText(m_view.readText(), m_symbols);
    if (request.outcome == DataRequest::Outcome::Refused) {
        m_view.errorBox(request.error);
    }
    if (request.outcome != DataRequest::Outcome::Ready) {
        return;
    }
    m_showHex = request.showHex;
    m_showBinary = request.showBinary;
    m_readWord = request.target.isWord();
    // The value is shown under the name it was read by, whatever the box holds when it comes.
    m_readName = request.name;
    // Kept for the second half of a word read, which reply requests once the low byte has come.
    m_highByteAddress = request.target.highAddress;
    m_dialogue.openExchange(m_readWord ? kReadLowSent : kReadSent, true);
    send(kRead);
    send(static_cast<std::uint8_t>(request.target.address));
}

void DebugConsole::WriteButtClick()
{
    m_view.status("");
    if (!canReadOrWrite()) {
        return;
    }
    const DataRequest request = parseWriteText(m_view.writeText(), m_symbols);
    if (request.outcome == DataRequest::Outcome::Refused) {
        m_view.errorBox(request.error);
    }
    if (request.outcome != DataRequest::Outcome::Ready) {
        return;
    }
    const bool word = request.target.isWord();
    m_highByteAddress = request.target.highAddress;
    // The low byte travels first and the high byte waits here for reply to send it: 1000 is split
    // into 3 and 232, and 232 goes out now. A byte write never uses the saved part.
    m_savedByte = request.value / 256;
    m_dialogue.openExchange(word ? kWriteLowSent : kWriteSent, true);
    send(kWrite);
    send(static_cast<std::uint8_t>(request.target.address));
    send(static_cast<std::uint8_t>(request.value % 256));
}

// The state says what the byte means, since the reply itself carries no tag. Cases that complete
// an exchange call finish first, so the link is already idle when the view is updated; the others
// set the next awaited state themselves.
void DebugConsole::reply(int state, std::uint8_t byte)
{
    switch (state) {
    case kConnectSent:
        finish();
        m_dialogue.DebugConnected = true;
        addInLine("IN> debug mode");
        m_view.drawControlPanel(false);
        // Without a step table no line can be shown for any step, so the connection just made is
        // ended again.
        if (m_stepLines.empty()) {
            endConnection();
        } else {
            m_view.selectLine(m_stepLines.front());
        }
        break;
    case kStepSent:
        finish();
        m_dialogue.StepReady = true;
        stepReached(byte, "IN> single step");
        break;
    case kRunSent:
        finish();
        m_dialogue.RunMode = true;
        m_pauseSent = false;
        addInLine("IN> run mode on");
        break;
    case kStopSent:
        finish();
        m_dialogue.RunMode = false;
        addInLine("IN> run mode off");
        break;
    case kReadSent:
        finish();
        showValue(byte);
        break;
    case kWriteSent:
    case kWriteHighSent:
        finish();
        addInLine("IN> Write complete");
        break;
    case kReadLowSent:
        // The state moves on before the second request is sent, and the time-out starts afresh so
        // that the high byte gets its full time.
        m_dialogue.setLinkState(kReadHighSent);
        m_savedByte = byte;
        send(kRead);
        send(static_cast<std::uint8_t>(m_highByteAddress));
        m_dialogue.restartTimeout();
        break;
    case kReadHighSent:
        finish();
        // The high byte arrives last: a 3 after a saved 232 gives 3 * 256 + 232 = 1000.
        showValue(byte * 256 + m_savedByte);
        break;
    case kWriteLowSent:
        m_dialogue.setLinkState(kWriteHighSent);
        send(kWrite);
        send(static_cast<std::uint8_t>(m_highByteAddress));
        send(static_cast<std::uint8_t>(m_savedByte));
        m_dialogue.restartTimeout();
        break;
    case kBreakRunSent:
        // The chip runs until it reaches the break step, which may take any time: no time-out.
        m_dialogue.disarmTimeout();
        m_dialogue.setLinkState(kBreakRunning);
        m_dialogue.RunMode = true;
        m_pauseSent = false;
        addInLine("IN> run mode on - break enabled");
        break;
    case kBreakRunning:
        finish();
        // The byte is not looked at here: the chip was given one break step, so the line
        // remembered with it is the one reached.
        m_view.selectLine(m_breakLine);
        addInLine("IN> stopped at break point");
        m_dialogue.RunMode = false;
        break;
    case kPauseSent:
        finish();
        m_dialogue.RunMode = false;
        m_dialogue.StepReady = true;
        stepReached(byte, "IN> run mode paused");
        break;
    default:
        break;
    }
    // Comes after the flags are set, so that a view which asks the can functions gets the new
    // answers.
    m_view.changed();
}

void DebugConsole::stepReached(std::uint8_t step, const char* line)
{
    const int editorLine = lineOfStep(step);
    if (editorLine < 0) {
        endConnection();
        return;
    }
    addInLine(line);
    m_view.selectLine(editorLine);
}

void DebugConsole::finish()
{
    m_dialogue.disarmTimeout();
    m_dialogue.setLinkState(kIdle);
}

// Clears the session flags and the link state before sending "Q", which takes the chip out of the
// session as well. The view is not told of the change here, because reply does that after the
// calls it makes.
void DebugConsole::endConnection()
{
    m_dialogue.clearReplyText();
    m_dialogue.DebugConnected = false;
    m_dialogue.RunMode = false;
    finish();
    m_dialogue.serial().SendString("Q");
    addInLine("IN> ERROR: Make sure source file matches chip code.");
}

void DebugConsole::showValue(int value)
{
    addOutLine("OUT> " + m_readName + " = " + formatReadValue(value, m_readWord, m_showHex, m_showBinary));
}

void DebugConsole::addInLine(const std::string& line)
{
    m_view.inMemo(line);
    memoChanged();
}

void DebugConsole::addOutLine(const std::string& line)
{
    m_view.outMemo(line);
    memoChanged();
}

void DebugConsole::memoChanged()
{
    // The picture changes with the first line only; forgetMemos resets the flag, so the next line
    // after a clear changes it again.
    if (!m_memosChanged) {
        m_view.clearPicture("trashful");
        m_memosChanged = true;
    }
}

void DebugConsole::ClearButtClick()
{
    if (!canClear()) {
        return;
    }
    m_view.status("");
    if (!m_view.confirm("Clear In and Out text?")) {
        return;
    }
    forgetMemos();
}

void DebugConsole::forgetMemos()
{
    m_view.clearMemos();
    m_view.clearPicture("trash");
    m_memosChanged = false;
    m_view.changed();
}

void DebugConsole::ExitDebugSBClick()
{
    if (!canExit()) {
        return;
    }
    ShowDebugWindows(false);
    m_view.drawControlPanel(true);
}

void DebugConsole::EditorLineClicked(int line)
{
    if (!m_shown || m_dialogue.RunMode) {
        return;
    }
    if (m_breakStatement >= 0) {
        // Its own line takes the break point away, whichever of the line's steps holds it; another line keeps it.
        if (line == m_breakLine) {
            removeBreakPoint();
            m_view.removeSelection();
        }
        return;
    }
    for (int step = 0; step < static_cast<int>(m_stepLines.size()); ++step) {
        if (m_stepLines[step] == line) {
            m_breakStatement = step;
        }
    }
    if (m_breakStatement < 0) {
        return;
    }
    m_breakLine = line;
    m_view.markLine(line, true);
    m_view.removeSelection();
}

void DebugConsole::removeBreakPoint()
{
    // The mark has to go first, while m_breakLine still names the marked line.
    m_view.markLine(m_breakLine, false);
    m_breakStatement = -1;
    m_breakLine = -1;
}

void DebugConsole::ShowDebugWindows(bool show)
{
    if (show) {
        m_view.layOut(true);
        m_shown = true;
        m_breakStatement = -1;
        m_breakLine = -1;
        m_pauseSent = false;
    } else {
        // Closing takes the break point away too, so that no mark stays in the editor once clicks
        // on its lines are ignored.
        if (m_breakStatement >= 0) {
            removeBreakPoint();
        }
        m_view.layOut(false);
        m_shown = false;
    }
    m_view.changed();
}

} // namespace kivolingo
