// The serial component's message framer: start character, end character and appended count from the first three
// bytes, then every byte fed in turn.
#include "FuzzSupport.h"
#include "serial/core/MessageFramer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    serial::MessageFramer framer;
    const char start = static_cast<char>(data[0]);
    const char end = static_cast<char>(data[1]);
    const auto appendCount = static_cast<std::uint16_t>(data[2] % 8);
    for (std::size_t i = 3; i < size; ++i) {
        if (const auto message = framer.feed(static_cast<char>(data[i]), start, end, appendCount)) {
            FUZZ_REQUIRE(message->size() <= i);
        }
    }
    return 0;
}
