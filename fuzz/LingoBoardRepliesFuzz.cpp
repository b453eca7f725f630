// The board's replies as KivoLingo's BoardDialogue reads them: programming a compiled program, and the debug
// console's exchanges in every debug state. The dialogue reads the serial component itself, so the replies come
// through a pseudo-terminal whose far end this target writes. The first byte picks programming or the console; then
// each byte before a piece says what comes: top bit clear, a piece of replies of (byte % 16) + 1 characters; set,
// one press of the console (or a tick of the reply timer), its kind in the low bits. Every exchange must end, at the
// latest by its time-out.
#include "FuzzSupport.h"
#include "basic/core/BoardDialogue.h"
#include "basic/core/DebugConsole.h"
#include "serial/core/RecordingLineDriver.h"
#include "serial/core/TSerial.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// COM1 is the slave of a pseudo-terminal opened once; the dialogue's commands are read off its master and dropped.
struct Line {
    Line()
    {
        master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
            std::abort();
        }
        ::setenv("KIVO_COM1", ::ptsname(master), 1);
        serial.SetPort(1);
        serial.SetBaudrate(19200);
        serial.SetDataBits(serial::d8bit);
        serial.SetRxQueueSize(1024);
        serial.SetTxQueueSize(1024);
        serial.SetCheckParity(false);
        serial.SetPortOpen(true);
        if (!serial.PortOpen()) {
            std::abort();
        }
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kivo-fuzz-lingo-replies";
        std::filesystem::create_directories(folder);
        hex = folder / "program.hex";
        // movlw 12h at 0, goto 0 at 10h, an EEPROM byte: a word, a skipped run and the data left unprogrammed.
        std::ofstream(hex) << ":020000001230BC\n:020020000028B6\n:024200000500B7\n:00000001FF\n";
    }

    // What the dialogue sent is dropped; what is still waiting for it is read away.
    void clear()
    {
        char dropped[256];
        while (::read(master, dropped, sizeof dropped) > 0) {
        }
        char c = 0;
        while (serial.ReceiveChar(c) == 1) {
        }
    }

    // The piece is on the dialogue's side of the line once the call returns (bounded).
    void write(std::string_view piece)
    {
        if (piece.empty() || ::write(master, piece.data(), piece.size()) != static_cast<ssize_t>(piece.size())) {
            return;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
        while (serial.RxWaiting() < static_cast<int>(piece.size()) && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
    }

    int master = -1;
    serial::EventQueue events; // never drained: the dialogue is called here, not through the events
    serial::TSerial serial{events, std::make_shared<serial::RecordingLineDriver>()};
    std::filesystem::path hex;
};

Line& line()
{
    static Line* const opened = new Line; // stays open for the whole run
    return *opened;
}

kivolingo::BoardDialogue::View quietDialogueView()
{
    kivolingo::BoardDialogue::View view;
    view.status = [](const std::string&) {};
    view.progressMax = [](int) {};
    view.progress = [](int) {};
    view.errorBox = [](const std::string&) {};
    view.infoBox = [](const std::string&) {};
    view.inMemo = [](const std::string&) {};
    view.clearSelection = [] {};
    return view;
}

kivolingo::DebugConsole::View quietConsoleView()
{
    kivolingo::DebugConsole::View view;
    view.inMemo = [](const std::string&) {};
    view.outMemo = [](const std::string&) {};
    view.clearMemos = [] {};
    view.status = [](const std::string&) {};
    view.errorBox = [](const std::string&) {};
    view.confirm = [](const std::string&) { return true; };
    view.selectLine = [](int) {};
    view.removeSelection = [] {};
    view.markLine = [](int, bool) {};
    view.connectPicture = [](const std::string&) {};
    view.clearPicture = [](const std::string&) {};
    view.drawControlPanel = [](bool) {};
    view.layOut = [](bool) {};
    view.readText = [] { return std::string("count"); };
    view.writeText = [] { return std::string("12"); };
    view.changed = [] {};
    return view;
}

void press(kivolingo::DebugConsole& console, kivolingo::BoardDialogue& dialogue, std::uint8_t kind,
           std::uint8_t argument)
{
    switch (kind % 12) {
    case 0:
        console.DebugButtClick();
        break;
    case 1:
        console.StepButtClick();
        break;
    case 2:
        console.RunButtClick();
        break;
    case 3:
        console.StopButtClick();
        break;
    case 4:
        console.PauseSBClick();
        break;
    case 5:
        console.ReadButtClick();
        break;
    case 6:
        console.WriteButtClick();
        break;
    case 7:
        console.ClearButtClick();
        break;
    case 8:
        console.ExitDebugSBClick();
        break;
    case 9:
        console.EditorLineClicked(argument % 8);
        break;
    default:
        dialogue.WaitTimerTimer();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    Line& wire = line();
    wire.clear();
    kivolingo::BoardDialogue dialogue(wire.serial, quietDialogueView());
    kivolingo::DebugConsole console(dialogue, quietConsoleView());
    kivolingo::SymbolList symbols;
    symbols.add("count");
    symbols.add("v043");
    console.setProgram({"1", "3", "3", "5"}, symbols);
    const bool programming = data[0] & 1;
    if (programming) {
        dialogue.StartProgramming(wire.hex);
    } else {
        console.compiled(true);
        console.ShowDebugWindows(true);
    }

    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[at++]);
        if (lead & 0x80) {
            press(console, dialogue, lead, at < text.size() ? static_cast<std::uint8_t>(text[at]) : 0);
        } else {
            const std::size_t piece = lead % 16 + 1;
            wire.write(text.substr(at, piece));
            at += piece;
            dialogue.Serial1RxData();
        }
        // The programming exchange is always bounded by its time-out.
        const int state = dialogue.LinkState();
        FUZZ_REQUIRE(state < 0 || state > 4 || dialogue.WaitTimerEnabled());
    }
    for (int tick = 0; tick <= kivolingo::BoardDialogue::kTimeoutTicks; ++tick) {
        dialogue.WaitTimerTimer();
    }
    FUZZ_REQUIRE(!dialogue.WaitTimerEnabled());
    return 0;
}
