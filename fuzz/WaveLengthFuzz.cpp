// Wave file lengths: any bytes give no length or one in range, and never read past the input.
#include "FuzzSupport.h"
#include "platform/core/WaveLength.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const auto length = platform::waveLengthMs(in);
    FUZZ_REQUIRE(!length || (*length >= 0 && *length <= 3'600'000));
    return 0;
}
