#pragma once

#include <string>

namespace platform {

enum class MessageType { Error, Warning, Information, Confirmation };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class BeepKind { Default, Information, Warning, Error, Question };

struct Message {
    std::string text;
    MessageType type = MessageType::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

// Where modal message boxes and beeps go: the Qt layer shows them, tests record and answer them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual Answer show(const Message& message) = 0;
    virtual void beep(BeepKind kind) = 0;
};

// The answer a box gives when it is dismissed without a choice (the first button).
Answer defaultAnswer(MessageButtons buttons);

Answer showMessage(const std::string& text, MessageType type, MessageButtons buttons = MessageButtons::Ok);
void messageBeep(BeepKind kind = BeepKind::Default);

// nullptr restores the fallback, which writes the text to standard error and answers the first button.
void setMessageSink(MessageSink* sink);
MessageSink* messageSink();

} // namespace platform
