// kvlasm.dat, the external assembler's path on its first line.
#include "FuzzSupport.h"
#include "basic/core/AssemblerChoice.h"

#include <climits>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const std::string path = kivolingo::assemblerPathFrom(in);
    FUZZ_REQUIRE(path.size() <= PATH_MAX && path.find('\n') == std::string::npos);
    return 0;
}
