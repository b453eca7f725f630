#include "platform/core/Messages.h"

namespace {

// Every box answered with its first button, nothing printed.
class QuietMessages final : public platform::MessageSink {
public:
    QuietMessages() { platform::setMessageSink(this); }
    platform::Answer show(const platform::Message& message) override
    {
        return platform::defaultAnswer(message.buttons);
    }
    void beep(platform::BeepKind) override {}
};

const QuietMessages g_quiet;

} // namespace
