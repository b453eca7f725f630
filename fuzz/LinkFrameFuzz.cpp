// The window link's socket input: any bytes, in any pieces, give whole messages no longer than the limit that
// encode back to the same frames, and every message text reads as a lesson request of eight binary digits each.
#include "FuzzSupport.h"
#include "platform/link/LessonRequest.h"
#include "platform/link/LinkFrame.h"

#include <vector>

using namespace platform::link;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks the size of the pieces the rest arrives in.
    const std::size_t piece = 1 + data[0] % 16;
    const std::string bytes = kivofuzz::textOf(data + 1, size - 1);
    LinkFrameReader reader;
    std::vector<LinkMessage> messages;
    std::string accepted;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        reader.feed(std::string_view(bytes).substr(at, piece));
        while (auto message = reader.next()) {
            FUZZ_REQUIRE(message->bytes.size() <= kMaxLinkBytes);
            accepted += encodeLinkFrame(*message);
            messages.push_back(*message);
        }
    }
    FUZZ_REQUIRE(accepted.size() <= bytes.size());
    FUZZ_REQUIRE(bytes.compare(0, accepted.size(), accepted) == 0);
    for (const LinkMessage& message : messages) {
        const LessonRequest request = parseLessonRequest(messageText(message));
        FUZZ_REQUIRE(request.digitsA.size() == 8 && request.digitsB.size() == 8);
        FUZZ_REQUIRE(request.digitsA.find_first_not_of("01") == std::string::npos);
        if (request.operation) {
            const LessonRequest again =
                parseLessonRequest(formatLessonRequest(*request.operation, request.numberA, request.numberB));
            FUZZ_REQUIRE(again.numberA == request.numberA && again.numberB == request.numberB);
        }
    }
    return 0;
}
