#pragma once

#include "HexImage.h"
#include "lib/boardlink/DeviceHeader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace serial {
class TSerial;
}

namespace kivolingo {

// The Source Code window's one dialogue with the programmer board: programming the compiled program word by word,
// and the debug console's exchanges. Replies are gathered on every OnRxData; an "X" anywhere is a character error and
// a "Q" the board's quit. The debug states take their reply a byte at a time: a state that waits for a raw byte (a
// step number or a register's value) reads whatever byte comes as data. The time-out counts 300 ms ticks and is
// armed only while an exchange is open.
class BoardDialogue {
public:
    static constexpr int kIdle = -1;
    static constexpr int kTimeoutTicks = 10;
    static constexpr int kFirstDebugState = 5;
    static constexpr int kLastDebugState = 17;
    static constexpr int kBreakAwaited = 16;
    static bool isDebugState(int state) { return state >= kFirstDebugState && state <= kLastDebugState; }
    // The states whose reply is a raw byte (0..255), so 58h, 51h and 00h are values there, not signals.
    static bool awaitsData(int state);
    // Every run programs a PIC16F84 with this one header, whose configuration word is 3FFA.
    static boardlink::DeviceHeader header();

    struct View {
        std::function<void(const std::string&)> status;
        std::function<void(int)> progressMax;
        std::function<void(int)> progress;
        std::function<void(const std::string&)> errorBox;
        std::function<void(const std::string&)> infoBox;
        std::function<void(const std::string&)> inMemo; // only while the debug console is connected
        std::function<void()> pcButtonOff;              // optional: the Connect button's picture
        std::function<void()> clearSelection;
    };

    BoardDialogue(serial::TSerial& serial, View view) : m_serial(serial), m_view(std::move(view)) {}

    void StartProgramming(const std::filesystem::path& hexPath);
    void Serial1RxData();
    // One 300 ms tick of the wait timer; nothing while it is disarmed.
    void WaitTimerTimer();

    int LinkState() const { return m_linkState; }
    bool WaitTimerEnabled() const { return m_waitTimer; }

    // The debug console's side: the reply of a debug state, one byte at a time, with the state it arrived in.
    void setDebugReply(std::function<void(int state, std::uint8_t byte)> handler) { m_debugReply = std::move(handler); }
    serial::TSerial& serial() { return m_serial; }
    // A command opens an exchange: the reply so far is dropped and the state set; armed, the time-out restarts.
    void openExchange(int state, bool armTimeout);
    void setLinkState(int state) { m_linkState = state; }
    void clearReplyText() { clearReply(); }
    void armTimeout();
    void disarmTimeout() { m_waitTimer = false; }
    // A reply came and the next command of the same exchange goes out: the time-out counts from now.
    void restartTimeout() { m_timeoutTicks = 0; }
    bool DebugConnected = false;
    bool StepReady = true;
    bool RunMode = false;
    const HexImage& image() const { return m_image; }

private:
    void handle();
    void gather();
    bool signalled();
    void signal(bool characterError);
    void debugReplies();
    void programmingStep();
    void wordStep();
    void endRun(const std::string& box, bool error);
    void clearReply() { m_reply.clear(); }
    void sendWord();
    std::string notProgrammed() const;

    serial::TSerial& m_serial;
    View m_view;
    HexImage m_image;
    std::function<void(int, std::uint8_t)> m_debugReply;
    std::string m_reply; // at most 20 characters: later ones overwrite the 20th
    int m_linkState = kIdle;
    int m_wordIndex = 0;
    int m_timeoutTicks = 0;
    bool m_waitTimer = false;
    bool m_handling = false;
    bool m_handleAgain = false;
};

} // namespace kivolingo
