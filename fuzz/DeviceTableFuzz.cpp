// KivoBurner's device table picps.ini, read from a file as the program reads it; a table that reads is listed.
#include "FuzzSupport.h"
#include "programmer/core/DeviceTable.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const std::filesystem::path& scratchFile()
{
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kivo-fuzz-picps-" + std::to_string(::getpid()) + ".ini");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit([] { std::filesystem::remove(scratchFile()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path& file = scratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kivofuzz::textOf(data, size);
    kivoburner::DeviceTable table;
    table.GetPICIniFile(file);
    if (table.usable()) {
        table.names();
        table.lines();
    }
    return 0;
}
