// The board's replies as KivoBurner's programming dialogue reads them. The first byte picks the device (a record of
// the shipped picps.ini, or a two-wire or three-wire serial EEPROM), the second the option switches and the
// operation (program, verify, read, erase, or the loader of the system page). The rest comes in pieces as a serial
// line brings them: each piece's length is taken from the byte before it, whose top bit makes it a tick of the reply
// timer instead and whose bit 6 presses Cancel first. Every flow must end, at the latest by its time-out.
#include "FuzzSupport.h"
#include "programmer/core/ProgrammerScreen.h"
#include "programmer/tests/support/NoCanvas.h"
#include "programmer/tests/support/ScriptedPort.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace {

// The Chip dialog answers with the device the input picked.
class PickedDevice final : public kivoburner::ScreenDialogs {
public:
    explicit PickedDevice(std::uint8_t pick) : m_pick(pick) {}
    std::optional<int> chooseChip(kivoburner::DeviceTable& table, bool& eepromChoice,
                                  const std::filesystem::path&) override
    {
        const int serialEeproms = 2;
        const int choice = m_pick % (table.size() + serialEeproms);
        if (choice >= table.size()) {
            table.useSerialEeproms();
            eepromChoice = true;
            return choice == table.size() ? 0 : 3; // 24C01 (two-wire), 93C56 (three-wire)
        }
        eepromChoice = false;
        return choice;
    }
    std::optional<std::pair<int, int>> saveRange(int, int, const kivoburner::ChipRecord*) override
    {
        return std::nullopt;
    }
    std::optional<std::string> oscalValue(const std::string&, const std::string&) override { return "5A"; }

private:
    std::uint8_t m_pick;
};

// The program's folder with the shipped device table and loader file; the screen reads both from the current
// folder, which is the fuzzer's own again after each input.
const std::filesystem::path& programFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = std::filesystem::temp_directory_path() / "kivo-fuzz-burner-replies";
        std::filesystem::create_directories(made);
        const std::filesystem::path source = std::filesystem::path(KIVO_SOURCE_DIR) / "programmer";
        const auto copy = std::filesystem::copy_options::overwrite_existing;
        std::filesystem::copy_file(source / "picps.ini", made / "picps.ini", copy);
        std::filesystem::copy_file(source / "firmware" / "ser74.hex", made / "ser74.hex", copy);
        return made;
    }();
    return folder;
}

class InProgramFolder {
public:
    InProgramFolder() : m_before(std::filesystem::current_path()) { std::filesystem::current_path(programFolder()); }
    ~InProgramFolder() { std::filesystem::current_path(m_before); }

private:
    std::filesystem::path m_before;
};

void click(kivoburner::ProgrammerScreen& screen, int x, int y)
{
    screen.mouseDown(x, y);
    screen.mouseUp(x, y);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2) {
        return 0;
    }
    const InProgramFolder folder;
    kivoburner::testing::NoCanvas canvas;
    PickedDevice dialogs(data[0]);
    kivoburner::testing::ScriptedPort port;
    kivoburner::ProgrammerScreen screen(canvas, dialogs, port);
    screen.setBootWait([](int) {});
    screen.StartUpTimer();
    click(screen, 390, 95); // the programmer page
    screen.keyPress('C');
    for (int step = 0; step < 6 && screen.startUpStep() > 0; ++step) {
        screen.startUpTimer().tick();
    }
    // Something to write: a word at each end and a data byte.
    screen.image().setWord(0, 0x2805);
    screen.image().setWord(0x3F, 0x0123);
    screen.image().setEepromByte(1, 0x42);

    const std::uint8_t choice = data[1];
    const char* const switches = "AMFO"; // ERASED, MULTYV, FUSE ONLY, OSCAL
    for (int bit = 0; bit < 4; ++bit) {
        if (choice & (1 << bit)) {
            screen.keyPress(switches[bit]);
        }
    }
    const int operation = (choice >> 4) % 5;
    if (operation == 4) {
        click(screen, 593, 40);  // back to the index page
        click(screen, 390, 275); // System
        click(screen, 165, 155); // the loader's button
    } else {
        screen.keyPress("PVRE"[operation]);
    }

    const std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at++]);
        if (lead & 0x80) {
            screen.waitTimer().tick();
            continue;
        }
        if (lead & 0x40) {
            screen.keyPress('N');
        }
        const std::size_t piece = lead % 16 + 1;
        port.reply(text.substr(at, piece));
        at += piece;
    }
    for (int tick = 0; tick < 41; ++tick) {
        screen.waitTimer().tick();
    }
    FUZZ_REQUIRE(screen.protocolState() == -1);
    FUZZ_REQUIRE(!screen.systemBusy());
    return 0;
}
