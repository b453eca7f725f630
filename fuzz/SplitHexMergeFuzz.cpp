// An INHX8S pair (high file, NUL, low file) merged, and what merges disassembled as a 14-bit device would be.
#include "FuzzSupport.h"
#include "disasm/core/Disassembler.h"
#include "disasm/core/SplitHexMerge.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [highText, lowText] = kivofuzz::splitAtNul(data, size);
    std::istringstream high(highText);
    std::istringstream low(lowText);
    const std::optional<std::string> merged = kivodisasm::mergeSplitHex(high, low);
    if (!merged) {
        return 0;
    }
    kivodisasm::Device device;
    device.section = {"<False,1>"};
    kivodisasm::Disassembler disassembler(device, "16F84");
    disassembler.decoder().reset();
    std::istringstream in(*merged);
    disassembler.DissassembleData(0, in, nullptr);
    return 0;
}
