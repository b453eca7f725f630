// com.dat: the port number and the baud rate.
#include "FuzzSupport.h"
#include "serial/core/PortSettingsFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    if (const auto settings = serial::parsePortSettings(in)) {
        FUZZ_REQUIRE(settings->port >= 1 && settings->port <= 4);
    }
    return 0;
}
