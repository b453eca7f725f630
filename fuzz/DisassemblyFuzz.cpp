// The two disassembly passes over a hex file, for a device of the shipped chipdat.txt chosen by the first byte.
#include "FuzzSupport.h"
#include "disasm/core/Disassembler.h"

#include <fstream>
#include <sstream>

namespace {

std::vector<std::pair<std::string, kivodisasm::Device>> g_devices;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::ifstream in(KIVO_SOURCE_DIR "/disasm/chipdat.txt");
    const kivodisasm::DeviceFile file = kivodisasm::readDeviceFile(in);
    for (const std::string& name : file.names) {
        kivodisasm::Device device;
        // A true result means the section gave no usable device, so that name is left out.
        if (!kivodisasm::ExtractPICInfo(file.lines, name, device)) {
            g_devices.emplace_back(name, device);
        }
    }
    // An empty list would make the modulo in LLVMFuzzerTestOneInput divide by zero.
    if (g_devices.empty()) {
        kivofuzz::propertyFailed("chipdat.txt holds a device");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const auto& [name, device] = g_devices[data[0] % g_devices.size()];
    kivodisasm::Disassembler disassembler(device, name);
    disassembler.decoder().reset();
    // Both passes run on the same disassembler, so the second can use what the first left in it.
    // Each needs its own stream over the same bytes, since a pass uses its stream up, and only
    // pass 1 is given somewhere to write.
    for (int pass = 0; pass < 2; ++pass) {
        std::istringstream in(kivofuzz::textOf(data + 1, size - 1));
        std::ostringstream out;
        disassembler.DissassembleData(pass, in, pass == 1 ? &out : nullptr);
    }
    return 0;
}
