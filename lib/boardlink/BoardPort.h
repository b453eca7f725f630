#pragma once

#include <functional>
#include <string>

namespace boardlink {

// The serial port every program talks to the programmer board through: the programs hand their dialogues a
// SerialBoardPort, tests a recorder. A port that only carries a dialogue on a line someone else opened keeps the
// defaults: it is never opened here and has no lines to set.
class BoardPort {
public:
    virtual ~BoardPort() = default;

    // Opens the port at the rate; false when it did not, with the reason in openError(). A port that reports by
    // event runs onError as well.
    virtual bool open(int /*port*/, int /*baudrate*/) { return false; }
    virtual bool isOpen() const { return false; }
    virtual void close() {}
    // The system's reason (an errno) the last open failed; 0 when the port is open or none was tried.
    virtual int openError() const { return 0; }
    // A new rate for the open port, or the one the next open uses.
    virtual void setBaudrate(int /*baudrate*/) {}

    virtual void SendChar(char c) = 0;
    virtual void SendString(const std::string& s) = 0;
    // One waiting character; false when none is left.
    virtual bool ReceiveChar(char& c) = 0;
    // Every character waiting.
    std::string receive()
    {
        std::string text;
        char c = 0;
        while (ReceiveChar(c)) {
            text += c;
        }
        return text;
    }

    // The handshake lines: 0 RTS, 1 DTR. False when the line could not be set, as on a port without lines.
    virtual bool setSignal(int /*line*/, bool /*on*/) { return false; }

    // Set by the program, run on the user-interface thread: characters are waiting, a port operation failed.
    std::function<void()> onRxData;
    std::function<void()> onError;
};

} // namespace boardlink
