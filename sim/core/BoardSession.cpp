/*
 * Runs the serial dialogue with a project board in one of two modes that exclude each other:
 * mirroring the ports, or working an analog converter. A click sends a mode command, and the menu
 * item is checked once Serial1RxData sees the board's reply. During an instruction
 * RecordBoardCommand keeps the last port write; SendBoardUpdate then sends it, polls the pins or
 * works the converter lines. Replies gather in m_ReplyBuffer, and the awaited flags decide how
 * examineReply reads them. When the timer runs out or a serial error comes in, the session falls
 * back to no mode.
 */
#include "BoardSession.h"

#include "lib/boardlink/BoardCommands.h"
#include "lib/boardlink/ModeCommands.h"
#include "lib/numbers/NumberText.h"
#include "lib/pic/RegisterFile.h"
#include "lib/pic/Registers.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

namespace kivosim {
namespace {

namespace idle = boardlink::idle;
namespace mirror = boardlink::mirror;
namespace analog = boardlink::analog;

constexpr std::size_t kSavedCodeLength = 40;
constexpr std::uint8_t kRa0 = 0x01;
constexpr std::uint8_t kRa1 = 0x02;

std::string hexByte(int value)
{
    // High digit first: 0x1F goes out as the digits 1 and F. Bits above the low eight are masked
    // off.
    return {HexToAscii((value >> 4) & 0xF), HexToAscii(value & 0xF)};
}

} // namespace

BoardSession::BoardSession(RegisterFile& registers, boardlink::BoardPort& port, BoardSessionHooks hooks)
    : m_registers(registers), m_port(port), m_hooks(std::move(hooks))
{
    m_serTimer.setOnTick([this] { SerTimerTimer(); });
}

void BoardSession::changed() const
{
    // Hooks may be left unset; calling an empty std::function would throw, hence the test before
    // each call.
    if (m_hooks.viewChanged) {
        m_hooks.viewChanged();
    }
}

void BoardSession::pinsChanged() const
{
    if (m_hooks.pinsChanged) {
        m_hooks.pinsChanged();
    }
}

void BoardSession::play(const char* wave) const
{
    if (m_hooks.soundOn && m_hooks.soundOn()) {
        platform::playWave(wave);
    }
}

void BoardSession::showError(const char* text) const
{
    platform::showMessage(text, platform::MessageType::Error, platform::MessageButtons::Ok);
}

void BoardSession::clearReply()
{
    m_ReplyCount = 0;
    m_ReplyBuffer[0] = 0;
}

// A running timer keeps its 2000 ms: a command sent while another's reply is awaited shares its wait.
void BoardSession::startSerTimer()
{
    if (!m_serTimer.enabled()) {
        m_serTimer.setEnabled(true);
    }
}

void BoardSession::RealWorld2Click()
{
    // A click does nothing while the timer runs or the other mode is on, so it cannot cut into a
    // wait for a reply.
    if (m_serTimer.enabled() || m_view.analogChecked) {
        return;
    }
    if (m_view.realWorldChecked) {
        leave(false);
    } else {
        enter(false);
    }
    play("chin.wav");
    changed();
}

void BoardSession::Analog2Click()
{
    if (m_serTimer.enabled() || m_view.realWorldChecked) {
        return;
    }
    if (m_view.analogChecked) {
        m_ReadingPending = false;
        leave(true);
    } else {
        enter(true);
    }
    play("chin.wav");
    changed();
}

void BoardSession::leave(bool analog)
{
    clearReply();
    // The view and m_BoardMode go back at once, without waiting for the board; the timer runs on
    // until kQuitReply stops it or it expires.
    m_port.SendChar(idle::kQuit);
    startSerTimer();
    m_view.picturesShown = false;
    m_view.portMenusEnabled = true;
    if (m_hooks.setCodeText) {
        m_hooks.setCodeText({});
    }
    (analog ? m_view.analogChecked : m_view.realWorldChecked) = false;
    m_BoardMode = false;
    m_view.tutorialsEnabled = true;
}

// The item is checked only when the board answers.
void BoardSession::enter(bool analog)
{
    const std::string code = m_hooks.codeText ? m_hooks.codeText() : std::string{};
    // A text of 60 characters is kept as its first 40, and one containing ERROR as an empty
    // string. onModeReply puts it back once the board has answered.
    m_SavedCodeText = code.find("ERROR") == std::string::npos ? code.substr(0, kSavedCodeLength) : std::string{};
    if (m_hooks.setCodeText) {
        m_hooks.setCodeText({});
    }
    m_view.chargeGaugeHidden = true;
    m_view.analogPictures = analog;
    if (m_hooks.uncheckModules) {
        m_hooks.uncheckModules();
    }
    clearReply();
    m_port.SendChar(analog ? idle::kAnalog : idle::kMirror);
    startSerTimer();
    // Set before the board answers, so port writes are recorded from now on, while the menu item
    // still waits for onModeReply.
    m_BoardMode = true;
    m_view.tutorialsEnabled = false;
    if (analog) {
        SetInitialAnalog();
        m_ReadLine = false;
        m_ReadingPending = false;
        m_AckPending = false;
        m_IgnoreNextReply = false;
    }
}

void BoardSession::RecordBoardCommand(int row, int value)
{
    if (!m_BoardMode) {
        return;
    }
    switch (row) {
    case Row::PORTA:
        m_PendingPortCommand = mirror::kWritePortA + hexByte(value);
        break;
    case Row::PORTB:
        m_PendingPortCommand = mirror::kWritePortB + hexByte(value);
        break;
    case Row::TRISA:
        m_PendingPortCommand = mirror::kWriteTrisA + hexByte(value);
        break;
    case Row::TRISB:
        m_PendingPortCommand = mirror::kWriteTrisB + hexByte(value);
        break;
    case Row::OPTION:
        // Bit 7 of OPTION set disables the PORTB pull-ups: 0x80 records kPullUpsOff, 0x7F records
        // kPullUpsOn.
        m_PendingPortCommand = (value & 0x80) ? mirror::kPullUpsOff : mirror::kPullUpsOn;
        break;
    default:
        break;
    }
}

// The run does not wait for the pin reply: the next instruction reads the levels known so far. A port write is
// sent even while earlier replies are on their way; the board answers in order, so the replies are counted and
// what has come of an earlier one is kept, never framed together with the half of another.
void BoardSession::SendBoardUpdate()
{
    if (!m_view.analogChecked && !m_PendingPortCommand.empty()) {
        if (m_PortRepliesAwaited == 0) {
            clearReply();
        }
        m_port.SendString(m_PendingPortCommand);
        // Each reply is four characters, so three writes sent before any answer leave twelve
        // characters to come, taken off four at a time.
        ++m_PortRepliesAwaited;
        m_PortReplyPending = true;
        m_PendingPortCommand.clear();
        startSerTimer();
    } else if (m_view.realWorldChecked && !m_PortReplyPending) {
        // With no write to send, the pins are polled instead. A poll waits until no reply is
        // pending, so polls do not pile up.
        clearReply();
        m_port.SendString(mirror::kReadPins);
        m_PortRepliesAwaited = 1;
        m_PortReplyPending = true;
        startSerTimer();
    }
    if (m_view.analogChecked) {
        UpdateAnalogControl();
    }
}

void BoardSession::UpdateAnalogControl()
{
    const std::uint8_t trisA = m_registers.value(Row::TRISA);
    // A TRISA bit of 1 is an input. The converter is worked only when RA0 and RA1 are both
    // outputs: 0x1C goes on, 0x1D returns here.
    if (trisA & (kRa0 | kRa1)) {
        return;
    }
    // The converter's data arrives on PORTB, so all eight pins must be inputs. A single output
    // stops the run and returns before any command is sent.
    if (m_registers.value(Row::TRISB) != 0xFF) {
        play("Zap2.wav");
        if (m_hooks.stopAll) {
            m_hooks.stopAll();
        }
        showError("Any PortB pins set to outputs may cause a short with this component.");
        return;
    }
    const std::uint8_t portA = m_registers.value(Row::PORTA);
    // Output pins follow the latch and inputs are set to 0: TRISA 0x1C with PORTA 0x05 gives 0x01.
    // The mask 0x1F keeps the port's five pins.
    m_registers.PortAPins = static_cast<std::uint8_t>(~trisA & portA & 0x1F);
    pinsChanged();
    const bool ra0 = portA & kRa0;
    const bool ra1 = portA & kRa1;
    AnalogPicture& picture = m_view.analog;
    // Each branch is an edge, found by comparing a level with the remembered one, and a call acts
    // on one edge at most. RA0 comes first; when RA1 rises with it, m_ReadLine takes that level
    // too, so the next call sees no new RA1 edge.
    if (ra0 && !m_AnalogPower) {
        m_AnalogPower = true;
        picture.powerLamp = true;
        picture.ra0Line = true;
        picture.readLamp = picture.readLamp || ra1;
        m_ReadLine = ra1;
        clearReply();
        m_port.SendString(analog::kPowerOn);
        startSerTimer();
        m_AckPending = true;
    } else if (!ra0 && m_AnalogPower) {
        m_AnalogPower = false;
        picture.powerLamp = false;
        picture.readLamp = false;
        picture.ra0Line = false;
        clearReply();
        m_port.SendString(analog::kPowerOff);
        startSerTimer();
        m_AckPending = true;
    } else if (ra1 && !m_ReadLine) {
        m_ReadLine = true;
        picture.readLamp = picture.readLamp || m_AnalogPower;
        picture.ra1Line = true;
    } else if (!ra1 && m_ReadLine) {
        m_ReadLine = false;
        picture.readLamp = false;
        picture.ra1Line = false;
        // The falling edge of RA1 asks for a reading, provided the power is on: RA1 at 1 after one
        // instruction and 0 after a later one sends one kRead.
        if (m_AnalogPower) {
            clearReply();
            m_port.SendChar(analog::kRead);
            startSerTimer();
            m_ReadingPending = true;
        }
    }
    changed();
}

void BoardSession::SetInitialAnalog()
{
    m_registers.setValueOnly(Row::PORTA, 0);
    m_registers.PortAPins = 0;
    m_registers.setValueOnly(Row::PORTB, 0);
    m_registers.PortBPins = 0;
    // 31 makes the five pins of PORTA inputs and 255 the eight of PORTB. The shadows are set along
    // with the registers so that the two agree.
    m_registers.setValueOnly(Row::TRISA, 31);
    m_registers.TrisAShadow = 31;
    m_registers.setValueOnly(Row::TRISB, 255);
    m_registers.TrisBShadow = 255;
    if (m_hooks.registersChanged) {
        m_hooks.registersChanged();
    }
    if (m_AnalogPower) {
        m_view.analog.powerLamp = false;
        m_view.analog.readLamp = false;
        m_view.analog.ra0Line = false;
        DrawPortBAnalogConnectors(0);
        clearReply();
        m_IgnoreNextReply = true;
        m_port.SendString(analog::kPowerOff);
        startSerTimer();
    }
    m_AnalogPower = false;
    changed();
}

void BoardSession::DrawPortBAnalogConnectors(std::uint8_t value)
{
    m_view.analog.digitalData = value;
}

std::uint8_t BoardSession::replyByte(std::size_t at) const
{
    // The characters 3 and F give 16 * 3 + 15 = 63. The caller must first check that both places
    // are filled.
    return static_cast<std::uint8_t>(16 * HxToDc(m_ReplyBuffer[at]) + HxToDc(m_ReplyBuffer[at + 1]));
}

// The characters of one event are examined one by one, so a burst that holds several replies is taken reply by
// reply; an ignored reply is the whole event.
void BoardSession::Serial1RxData()
{
    std::string arrived;
    char c = 0;
    while (m_port.ReceiveChar(c)) {
        arrived += c;
    }
    if (arrived.empty()) {
        return; // nothing to examine: place 0 may still hold an old reply
    }
    if (m_IgnoreNextReply) {
        m_IgnoreNextReply = false;
        stopSerTimer();
        return;
    }
    for (const char received : arrived) {
        m_ReplyBuffer[m_ReplyCount] = received;
        // The count stops at 10, the last index of the buffer, so surplus characters overwrite
        // that place instead of running past the end.
        if (m_ReplyCount < kReplyBufferSize - 1) {
            ++m_ReplyCount;
        }
        if (!examineReply()) {
            return;
        }
    }
}

// False when the session shut down.
bool BoardSession::examineReply()
{
    // The mode, quit and error codes are tested before any awaited reply, so they are recognised
    // even while pin data is due, provided they stand first in the buffer.
    switch (m_ReplyBuffer[0]) {
    case idle::kMirrorReply:
        onModeReply(false);
        return true;
    case idle::kAnalogReply:
        onModeReply(true);
        return true;
    case boardlink::command::kQuitReply:
        // The board has left its mode: no reply awaited will come.
        m_ReplyCount = 0;
        m_BoardMode = false;
        m_PortReplyPending = false;
        m_PortRepliesAwaited = 0;
        m_AckPending = false;
        m_ReadingPending = false;
        stopSerTimer();
        return true;
    case boardlink::command::kSerialError:
        ShutDown();
        showError("A serial error occurred. You may need to reset the programmer board");
        return false;
    default:
        break;
    }
    if (m_PortRepliesAwaited > 0) {
        // 1FA0 sets PortAPins to 0x1F and PortBPins to 0xA0. With fewer than four characters the
        // buffer is kept for the next event.
        if (m_ReplyCount >= 4) {
            m_registers.PortAPins = replyByte(0);
            m_registers.PortBPins = replyByte(2);
            --m_PortRepliesAwaited;
            m_PortReplyPending = m_PortRepliesAwaited > 0;
            m_ReplyCount = 0;
            m_ReplyBuffer[0] = 0;
            // startSerTimer leaves a running timer alone, so it must be stopped first for the next
            // wait to begin anew.
            stopSerTimer();
            if (m_PortReplyPending) {
                startSerTimer(); // the next reply has its own 2000 ms
            }
            pinsChanged();
        }
    } else if (m_AnalogPower && m_ReadingPending) {
        // A reading is two hex digits: 80 puts 128 on PORTB's pins and on the drawn data lines.
        if (m_ReplyCount >= 2) {
            m_registers.PortBPins = replyByte(0);
            pinsChanged();
            DrawPortBAnalogConnectors(m_registers.PortBPins);
            m_ReplyBuffer[0] = 0;
            m_ReplyCount = 0;
            m_ReadingPending = false;
            stopSerTimer();
            changed();
        }
    } else if (m_AckPending) {
        // A single character that is none of the codes above serves as the acknowledgement; its
        // value is not looked at.
        m_ReplyBuffer[0] = 0;
        m_ReplyCount = 0;
        m_AckPending = false;
        stopSerTimer();
    }
    return true;
}

void BoardSession::onModeReply(bool analog)
{
    m_view.picturesShown = true;
    (analog ? m_view.analogChecked : m_view.realWorldChecked) = true;
    m_view.portMenusEnabled = false;
    m_ReplyCount = 0;
    if (m_hooks.setCodeText) {
        m_hooks.setCodeText(m_SavedCodeText);
    }
    // A reply still awaited keeps its time-out: without it the run would wait on it for good.
    if (!m_PortReplyPending && !m_AckPending && !m_ReadingPending) {
        stopSerTimer();
    }
    changed();
}

// A mode command left unanswered clears BoardMode too: otherwise each later instruction would send its port
// writes in no visible mode and end in a serial time-out.
void BoardSession::SerTimerTimer()
{
    stopSerTimer();
    // With a flag set, the reply to a port or converter command is overdue and the whole session
    // is shut down. With none set, a mode or quit command went unanswered, and dropping the mode
    // is enough.
    if (m_PortReplyPending || m_AckPending || m_ReadingPending) {
        ShutDown();
        showError("ERROR: Serial Timeout.");
        return;
    }
    m_BoardMode = false;
    m_view.tutorialsEnabled = true;
    changed();
    showError("ERROR: Project Board not found.");
}

void BoardSession::Serial1Error()
{
    // The state is cleared before the message is shown, so whatever runs while it is open finds no
    // reply awaited.
    ShutDown();
    showError(kPortAccessError);
}

// AnalogPower and ReadLine keep their values: entering analog mode resets them.
void BoardSession::ShutDown()
{
    if (m_hooks.stopAll) {
        m_hooks.stopAll();
    }
    stopSerTimer();
    play("Zap2.wav");
    m_ReplyCount = 0;
    m_view.picturesShown = false;
    m_view.portMenusEnabled = true;
    m_view.realWorldChecked = false;
    m_view.analogChecked = false;
    m_BoardMode = false;
    m_PortReplyPending = false;
    m_PortRepliesAwaited = 0;
    m_AckPending = false;
    m_ReadingPending = false;
    m_IgnoreNextReply = false;
    m_view.tutorialsEnabled = true;
    // Called last, so the window is told of the change when the fields above are already reset.
    changed();
}

void BoardSession::windowClosing()
{
    if (modeOn()) {
        clearReply();
        m_port.SendChar(idle::kQuit);
    }
}

} // namespace kivosim
