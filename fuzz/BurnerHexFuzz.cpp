// KivoBurner's hex loading: the lines of a file, the record check, then the load into the program image for a
// device of the shipped picps.ini (or a serial EEPROM) chosen by the first byte.
#include "FuzzSupport.h"
#include "programmer/core/DeviceTable.h"
#include "programmer/core/HexLoader.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Filled once by LLVMFuzzerInitialize and then shared by all inputs.
kivoburner::DeviceTable g_devices;

// The process id in the name keeps fuzzers running side by side from overwriting each other's
// files.
std::filesystem::path scratchFile(const char* name)
{
    return std::filesystem::temp_directory_path() / ("kivo-fuzz-" + std::to_string(::getpid()) + name);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path copy = scratchFile("-devices.ini");
    // atexit takes a plain function pointer, so the lambda captures nothing and builds the names
    // again. Removing a file that was never made does no harm.
    std::atexit([] {
        std::filesystem::remove(scratchFile("-devices.ini"));
        std::filesystem::remove(scratchFile("-burner.hex"));
    });
    std::filesystem::copy_file(KIVO_SOURCE_DIR "/programmer/picps.ini", copy,
                               std::filesystem::copy_options::overwrite_existing);
    g_devices.GetPICIniFile(copy);
    if (!g_devices.usable() || g_devices.size() == 0) {
        kivofuzz::propertyFailed("the shipped picps.ini holds devices");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte picks the device and the second holds the switches; the hex file starts at
    // the third.
    if (size < 2) {
        return 0;
    }
    static const std::filesystem::path file = scratchFile("-burner.hex");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before readHexLines opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << kivofuzz::textOf(data + 2, size - 2);
    const auto lines = kivoburner::readHexLines(file);
    if (!lines) {
        return 0;
    }
    const bool serialEeprom = data[1] & 1;
    const bool insert = data[1] & 2;
    // A result from the check ends the run, so the loaders below only get lines that passed it.
    if (kivoburner::ScanHexFile(*lines, !serialEeprom)) {
        return 0;
    }
    kivoburner::ProgramImage image;
    if (serialEeprom) {
        const auto& eeproms = kivoburner::builtInSerialEeproms();
        kivoburner::CreateEEPHexFile(*lines, image, &eeproms[data[0] % eeproms.size()]);
    } else {
        kivoburner::FuseModel fuses;
        // One choice more than there are devices: with 3 devices, 0 to 2 pick a record and 3 loads
        // with no device (nullptr).
        const int device = data[0] % (g_devices.size() + 1);
        kivoburner::CreateHexFile(*lines, image, fuses,
                                  device == g_devices.size() ? nullptr : &g_devices.record(device), insert);
    }
    return 0;
}
