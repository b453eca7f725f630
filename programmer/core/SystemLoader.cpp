/*
 * Drives the board through a firmware load as a state machine in which each reply releases the
 * next command. start sends the link test, and heard then moves through the receive request, the
 * words and the configuration word to the closing "Q". A refused word skips the configuration and
 * goes straight to closing. The two error flags outlive that step, because the final message is
 * chosen only when the reply to "Q" arrives.
 */
#include "SystemLoader.h"

#include "BoardPageDrawing.h"
#include "HexDigits.h"

#include <utility>

namespace kivoburner {

SystemLoader::SystemLoader(BoardDialogue& dialogue, Canvas& canvas, Message message)
    : m_dialogue(dialogue), m_canvas(canvas), m_message(std::move(message))
{
}

void SystemLoader::start(const std::vector<std::string>& words)
{
    m_lines.clear();
    for (const std::string& word : words) {
        m_lines.push_back("P" + word);
    }
    drawLoaderLamp(m_canvas, Colour::Red, Colour::Maroon);
    m_programmingError = m_configurationError = false;
    m_step = Step::AwaitL;
    m_dialogue.clearReply();
    m_dialogue.restartTicks();
    m_message("Testing serial link");
    m_dialogue.send("L");
    m_dialogue.startTimeout();
}

// Sends nothing and leaves the lamp and the time-out as they are; a caller that wants the lamp
// dark calls lampOff as well.
void SystemLoader::stop()
{
    m_step = Step::Idle;
}

void SystemLoader::lampOff()
{
    drawLoaderLamp(m_canvas, Colour::Maroon, Colour::Red);
}

void SystemLoader::close()
{
    m_dialogue.send("Q");
    m_step = Step::Closing;
    m_dialogue.restartTicks();
}

void SystemLoader::heard(bool bootChip74A)
{
    // Only the first character counts; an empty reply is not a yes, so the later steps test for
    // emptiness before they take a no as a failure.
    const bool yes = !m_dialogue.reply().empty() && m_dialogue.reply()[0] == 'Y';
    switch (m_step) {
    case Step::AwaitL:
        if (yes) {
            m_dialogue.send("V");
            m_step = Step::AwaitV;
            m_dialogue.restartTicks();
            m_dialogue.clearReply();
        }
        // Without a yes the step stays, and the reply is kept for the next call.
        break;
    case Step::AwaitV:
        if (yes) {
            m_step = Step::Sending;
            m_nextLine = 0;
            // Nothing has been sent yet that would bring a reply, so a made-up "Y" lets the
            // Sending step send the first line at once.
            m_dialogue.setReply("Y");
            heard(bootChip74A);
        }
        break;
    case Step::Sending:
        if (m_dialogue.reply().empty()) {
            break;
        }
        if (!yes) {
            m_message("Programming Error");
            lampOff();
            m_programmingError = true;
            close();
            // Left in place, the refusal would be taken for the answer to "Q" and end the closing
            // step too early.
            m_dialogue.clearReply();
            break;
        }
        m_dialogue.clearReply();
        m_dialogue.restartTicks();
        if (m_nextLine < m_lines.size()) {
            // At most 10 characters go out, the "P" included.
            m_dialogue.send(m_lines[m_nextLine].substr(0, 10));
            // The first line goes unannounced; the second shows as 0001h, its index in the list.
            if (m_nextLine > 0) {
                m_message("Programming Location  " + hexText(static_cast<unsigned>(m_nextLine), 4) + "h");
            }
            ++m_nextLine;
        } else {
            m_message("Programming Fuse");
            m_dialogue.send(bootChip74A ? "F3FB2" : "F3FBA");
            m_step = Step::AwaitConfig;
        }
        break;
    case Step::AwaitConfig:
        if (m_dialogue.reply().empty()) {
            break;
        }
        m_configurationError = !yes;
        m_dialogue.clearReply();
        close();
        break;
    case Step::Closing:
        // Any reply to "Q" ends the load; the outcome was settled by the earlier steps.
        if (m_dialogue.reply().empty()) {
            break;
        }
        m_step = Step::Idle;
        m_message(m_configurationError ? "Fuse Error"
                  : m_programmingError ? "Programming Error"
                                       : "Programming Complete");
        m_dialogue.stopTimeout();
        m_dialogue.clearReply();
        lampOff();
        break;
    case Step::Idle:
        break;
    }
}

} // namespace kivoburner
