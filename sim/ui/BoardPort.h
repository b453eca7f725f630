#pragma once

namespace kivosim {

// The main window's view of the programmer board's serial link. The default has no port: it opens nothing,
// sends nothing and is never open, which is how the simulator runs without a board.
class BoardPort {
public:
    virtual ~BoardPort() = default;
    virtual bool open() { return false; }
    virtual bool isOpen() const { return false; }
    // Forget the replies counted so far (count and last character) before a command that awaits none.
    virtual void clearReplies() {}
    virtual void sendChar(char) {}
};

} // namespace kivosim
