/*
 * Sends message boxes and beeps to the installed sink, or to a fallback that prints the text when
 * none is set. The sink is borrowed and must stay alive until it is replaced.
 */
#include "Messages.h"

#include <iostream>

namespace platform {
namespace {

class StderrSink final : public MessageSink {
public:
    Answer show(const Message& message) override
    {
        std::cerr << message.text << '\n';
        // Nobody can be asked here, so a YesNo question is answered Yes at once.
        return defaultAnswer(message.buttons);
    }
    void beep(BeepKind) override {}
};

StderrSink g_fallback;
MessageSink* g_sink = nullptr;

} // namespace

Answer defaultAnswer(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return Answer::Ok;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
    case MessageButtons::YesCancel:
        return Answer::Yes;
    }
    // Reached only by a value outside the enumeration, since the switch handles each named button
    // set.
    return Answer::Ok;
}

Answer showMessage(const std::string& text, MessageType type, MessageButtons buttons)
{
    return messageSink()->show(Message{text, type, buttons});
}

void messageBeep(BeepKind kind)
{
    messageSink()->beep(kind);
}

void setMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

MessageSink* messageSink()
{
    return g_sink ? g_sink : &g_fallback;
}

} // namespace platform
