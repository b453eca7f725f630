// chipdat.txt: the device list and each device's section.
#include "FuzzSupport.h"
#include "disasm/core/DeviceFile.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(kivofuzz::textOf(data, size));
    const kivodisasm::DeviceFile file = kivodisasm::readDeviceFile(in);
    // The stream is read once; each name is then looked up in the kept lines, with a fresh Device
    // so nothing carries over between sections.
    for (const std::string& name : file.names) {
        kivodisasm::Device device;
        kivodisasm::ExtractPICInfo(file.lines, name, device);
    }
    return 0;
}
