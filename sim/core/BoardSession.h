#pragma once

#include "lib/boardlink/BoardPort.h"
#include "platform/core/Timer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kivosim {

class RegisterFile;

// The lit parts of the converter's module picture: lamps POWER and READ, the lines RA0 and RA1, and the eight
// DIGITAL DATA lines on PORTB. Lit is red, dark maroon.
struct AnalogPicture {
    bool powerLamp = false;
    bool readLamp = false;
    bool ra0Line = false;
    bool ra1Line = false;
    std::uint8_t digitalData = 0;
};

// What the window shows of the session: menu items, the pictures at the ports and the module picture.
struct BoardSessionView {
    bool realWorldChecked = false;
    bool analogChecked = false;
    bool portMenusEnabled = true; // "Port&A" and "Port&B"
    bool tutorialsEnabled = true;
    bool picturesShown = false;  // PAImage and Seg7
    bool analogPictures = false; // the converter module; otherwise the space scenes of real-world mode
    bool chargeGaugeHidden = false;
    AnalogPicture analog;
};

// What the session asks of the window around it.
struct BoardSessionHooks {
    std::function<void()> stopAll;
    std::function<bool()> soundOn;
    std::function<std::string()> codeText;
    std::function<void(const std::string&)> setCodeText;
    std::function<void()> uncheckModules;   // the seven module items of the port menus
    std::function<void()> pinsChanged;      // PAInPan and PBInPan show PortAPins and PortBPins
    std::function<void()> registersChanged; // the ports' rows and panels after SetInitialAnalog
    std::function<void()> viewChanged;
};

// KivoSim's dialogue with the programmer board in real-world mode (the board mirrors the ports and returns its
// pins after each instruction) and analog mode (the board's converter as a module on the ports). Port writes,
// received characters and the reply timer come in; commands, pin levels, messages and the view go out. Every
// wait for a reply is bounded by SerTimer.
class BoardSession {
public:
    static constexpr int kReplyTimeoutMs = 2000;
    static constexpr std::size_t kReplyBufferSize = 11;

    BoardSession(RegisterFile& registers, boardlink::BoardPort& port, BoardSessionHooks hooks);

    const BoardSessionView& view() const { return m_view; }
    platform::Timer& SerTimer() { return m_serTimer; }
    bool BoardMode() const { return m_BoardMode; }
    bool modeOn() const { return m_view.realWorldChecked || m_view.analogChecked; }
    // While the converter's answer is awaited the animation's ticks do nothing.
    bool awaitingConverter() const { return m_ReadingPending || m_AckPending; }
    bool portReplyPending() const { return m_PortReplyPending; }
    const std::string& pendingPortCommand() const { return m_PendingPortCommand; }

    void RealWorld2Click();
    void Analog2Click();
    // The port writes of an instruction; the last one wins.
    void RecordBoardCommand(int row, int value);
    // An instruction starts.
    void NewMove() { m_PendingPortCommand.clear(); }
    // An instruction ended.
    void SendBoardUpdate();
    void SetInitialAnalog();
    void Serial1RxData();
    void Serial1Error();
    static constexpr const char* kPortAccessError =
        "Serial port access error. You may need to reset the programmer board";
    void SerTimerTimer();
    void ShutDown();
    // The main window closes: a mode on is left with 'Q', awaiting no reply.
    void windowClosing();

private:
    void enter(bool analog);
    void leave(bool analog);
    void UpdateAnalogControl();
    void DrawPortBAnalogConnectors(std::uint8_t value);
    void clearReply();
    void startSerTimer();
    void stopSerTimer() { m_serTimer.setEnabled(false); }
    void play(const char* wave) const;
    void showError(const char* text) const;
    void changed() const;
    void pinsChanged() const;
    std::uint8_t replyByte(std::size_t at) const;
    void onModeReply(bool analog);
    bool examineReply();

    RegisterFile& m_registers;
    boardlink::BoardPort& m_port;
    BoardSessionHooks m_hooks;
    BoardSessionView m_view;
    platform::Timer m_serTimer{kReplyTimeoutMs};

    bool m_BoardMode = false;
    std::string m_PendingPortCommand;
    std::array<char, kReplyBufferSize> m_ReplyBuffer{};
    std::size_t m_ReplyCount = 0;
    bool m_PortReplyPending = false;
    int m_PortRepliesAwaited = 0; // pin replies on their way, in the order of their commands
    bool m_ReadingPending = false;
    bool m_AckPending = false;
    bool m_IgnoreNextReply = false;
    bool m_AnalogPower = false;
    bool m_ReadLine = false;
    std::string m_SavedCodeText;
};

} // namespace kivosim
