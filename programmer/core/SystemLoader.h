#pragma once

#include "BoardDialogue.h"
#include "Canvas.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace kivoburner {

// The system page's loading of the board's firmware into its loader: the serial link tested ("L"), the loader
// asked to receive ("V"), one word per command, the configuration word, then "Q". Its messages go to the page's
// message band, its lamp lights while the board is written.
class SystemLoader {
public:
    using Message = std::function<void(const std::string& text)>;

    SystemLoader(BoardDialogue& dialogue, Canvas& canvas, Message message);

    // Starts with the firmware's words ("P" and the address and word each), opening with the link test.
    void start(const std::vector<std::string>& words);
    // Judges what has arrived; the boot chip decides the configuration word.
    void heard(bool bootChip74A);
    bool busy() const { return m_step != Step::Idle; }
    // The "Q" has gone and its reply is awaited.
    bool closing() const { return m_step == Step::Closing; }
    // Ends the loading where it stands: the board went silent or the port failed.
    void stop();
    void lampOff();

private:
    enum class Step { Idle, AwaitL, AwaitV, Sending, AwaitConfig, Closing };

    void close();

    BoardDialogue& m_dialogue;
    Canvas& m_canvas;
    Message m_message;
    Step m_step = Step::Idle;
    bool m_programmingError = false;
    bool m_configurationError = false;
    std::size_t m_nextLine = 0;
    std::vector<std::string> m_lines;
};

} // namespace kivoburner
