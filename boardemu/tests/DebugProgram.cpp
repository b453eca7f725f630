/*
 * Compiles BASIC lines into program words with two external tools, and turns such words into the
 * board commands that program them. buildBasic writes the source into the caller's folder, runs
 * lingoc and then gpasm, and reads the hex file; a stage that fails returns at once with no words
 * and a problem text.
 */
#include "DebugProgram.h"

#include "boardemu/core/ProgrammerBoard.h"
#include "lib/inhx8m/Inhx8m.h"
#include "platform/testing/ExternalTool.h"

#include <cstdlib>
#include <fstream>

namespace serial::testing {

BuiltProgram buildBasic(const platform::testing::TempFolder& folder, const std::vector<std::string>& lines)
{
    const char* binDir = std::getenv("KIVO_BIN_DIR");
    // Without KIVO_BIN_DIR the path is just lingoc, looked up in the current directory.
    const std::filesystem::path lingoc = std::filesystem::path(binDir ? binDir : "") / "lingoc";
    if (!std::filesystem::exists(lingoc) || !platform::testing::findOnPath("gpasm")) {
        return {{}, "lingoc and gpasm are needed"};
    }
    std::string source;
    for (const std::string& line : lines) {
        source += line + "\n";
    }
    folder.write("debug.kls", source);
    if (platform::testing::runTool({lingoc.string(), folder.file("debug.kls").string()}, folder.file("lingoc.txt")) !=
        0) {
        return {{}, "lingoc: " + folder.read("lingoc.txt")};
    }
    // The tool runs inside the folder because debug.asm is given without a path.
    if (platform::testing::runTool({"gpasm", "-q", "debug.asm"}, folder.file("gpasm.txt"), folder.path()) != 0) {
        return {{}, "gpasm: " + folder.read("gpasm.txt")};
    }
    std::ifstream hex(folder.file("debug.hex"));
    const inhx8m::ReadResult read = inhx8m::read(hex);
    if (!read.ok()) {
        return {{}, read.error->text("debug.hex")};
    }
    BuiltProgram built;
    for (const auto& [address, word] : inhx8m::toWords(inhx8m::toBytes(read.records))) {
        // Words from 2000h up, the configuration at 2007h among them, are no program words and are
        // left out.
        if (address < 0x2000) {
            built.words[static_cast<int>(address)] = word;
        }
    }
    return built;
}

std::vector<std::string> programmingCommands(const std::map<int, std::uint16_t>& words)
{
    std::vector<std::string> commands{"PH104000400100E303FFA0W", "J1T1"};
    int next = 0;
    for (const auto& [address, word] : words) {
        // The map is in address order, so a gap shows as a jump: words at 0, 1 and 4 give G, G,
        // A0004, G.
        if (address != next) {
            commands.push_back("A" + boardemu::hexDigits(address, 4));
        }
        commands.push_back("G" + boardemu::hexDigits(word, 4));
        next = address + 1;
    }
    commands.insert(commands.end(), {"X", "F", "Q"});
    return commands;
}

} // namespace serial::testing
