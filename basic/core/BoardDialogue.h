#pragma once

#include "HexImage.h"
#include "programmer/link/DeviceHeader.h"

#include <filesystem>
#include <functional>
#include <string>

namespace serial {
class TSerial;
}

namespace kivolingo {

// The Source Code window's one dialogue with the programmer board: programming the compiled program word by word.
// Replies are gathered on every OnRxData; an "X" anywhere is a character error and a "Q" the board's quit. The time-out
// counts 300 ms ticks and is armed only while an exchange is open.
class BoardDialogue {
public:
    static constexpr int kIdle = -1;
    static constexpr int kTimeoutTicks = 10;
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
    bool DebugConnected = false;
    bool StepReady = true;
    bool RunMode = false;
    const HexImage& image() const { return m_image; }

private:
    void handle();
    void gather();
    bool signalled();
    void programmingStep();
    void wordStep();
    void endRun(const std::string& box, bool error);
    void clearReply() { m_reply.clear(); }
    void sendWord();
    std::string notProgrammed() const;

    serial::TSerial& m_serial;
    View m_view;
    HexImage m_image;
    std::string m_reply; // at most 20 characters: later ones overwrite the 20th
    int m_linkState = kIdle;
    int m_wordIndex = 0;
    int m_timeoutTicks = 0;
    bool m_waitTimer = false;
    bool m_handling = false;
    bool m_handleAgain = false;
};

} // namespace kivolingo
