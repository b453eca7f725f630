/*
 * Runs the assembler, the compiler and gpsim as child processes and turns their text output into
 * values a test can compare. A typical path assembles a fixture in a temporary folder, looks up a
 * stop address in the listing, runs gpsim to that address and parses its dump. Both simulators'
 * output ends up in the same ChipState, so two runs can be compared field by field. The steps
 * share nothing but files in the folder, so the hex file must exist before gpsimAt is called.
 */
#include "ExternalTools.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>

namespace simtest {

namespace fs = std::filesystem;

fs::path programsBinDir()
{
    // getenv gives null for an unset variable, and a path must not be built from null.
    const char* dir = std::getenv("KIVO_BIN_DIR");
    return dir ? fs::path(dir) : fs::path();
}

fs::path sourceDir()
{
    const char* dir = std::getenv("KIVO_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path();
}

bool assembleFixture(const platform::testing::TempFolder& folder, const std::string& name)
{
    const fs::path programs = sourceDir() / "sim" / "tests" / "programs";
    const fs::path source = folder.file(name + ".asm");
    // Assembling a copy keeps gpasm's output out of the source tree, and overwriting lets a test
    // assemble the same fixture twice. The -I option below still points at the original folder, so
    // include files are found there.
    fs::copy_file(programs / (name + ".asm"), source, fs::copy_options::overwrite_existing);
    const int status = runTool({"gpasm", "-a", "inhx8m", "-p", "p16f84", "-I", programs.string(), "-o",
                                folder.file(name + ".hex").string(), source.string()},
                               folder.file(name + ".gpasm.txt"));
    if (status != 0) {
        // ADD_FAILURE records the failure and goes on, so the function can still return false. The
        // fatal macros work only in functions that return void.
        ADD_FAILURE() << readFile(folder.file(name + ".gpasm.txt"));
        return false;
    }
    return true;
}

int labelAddress(const std::string& listing, const std::string& label)
{
    constexpr std::size_t kLabelColumn = 28;
    std::stringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        // Only lines that begin with a hex digit carry an address. Continuation and equ lines
        // begin with spaces, so a name defined by equ is not found. The length test keeps the
        // substr and the comparison below within the line.
        if (line.size() < kLabelColumn + label.size() || !std::isxdigit(static_cast<unsigned char>(line[0]))) {
            continue;
        }
        const std::string rest = line.substr(kLabelColumn);
        // The label must end at a space or at the end of the line, otherwise a search for "loop"
        // would stop at "loop2".
        if (rest.compare(0, label.size(), label) == 0 &&
            (rest.size() == label.size() || std::isspace(static_cast<unsigned char>(rest[label.size()])))) {
            return std::stoi(line.substr(0, 4), nullptr, 16);
        }
    }
    return -1;
}

bool compileBasic(const std::filesystem::path& folder, const std::string& name, const std::string& source)
{
    const std::filesystem::path lingoc = programsBinDir() / "lingoc";
    if (!std::filesystem::exists(lingoc) || !findOnPath("gpasm")) {
        return false;
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before lingoc opens it.
    std::ofstream(folder / (name + ".kls")) << source;
    const std::filesystem::path log = folder / (name + ".log");
    // gpasm runs only after lingoc has succeeded, so a compiler failure stays in the log. It gets
    // a bare file name and therefore has to run in the folder.
    return runTool({lingoc.string(), (folder / (name + ".kls")).string()}, log) == 0 &&
           runTool({"gpasm", "-q", name + ".asm"}, log, folder) == 0;
}

HexImage readHex(const std::string& text)
{
    HexImage image;
    // Bytes are gathered first and paired afterwards, because a record may end in the middle of a
    // word.
    std::map<int, int> bytes;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Eleven characters make the shortest record: the colon, two for the count, four for the
        // address, two for the type and two for the checksum.
        if (line.size() < 11 || line[0] != ':') {
            continue;
        }
        const int count = std::stoi(line.substr(1, 2), nullptr, 16);
        const int address = std::stoi(line.substr(3, 4), nullptr, 16);
        const int type = std::stoi(line.substr(7, 2), nullptr, 16);
        if (type != 0) {
            continue;
        }
        for (int i = 0; i < count; ++i) {
            // Data starts at character 9 with two digits a byte, so byte 2 is read from character
            // 13.
            bytes[address + i] = std::stoi(line.substr(static_cast<std::size_t>(9 + 2 * i), 2), nullptr, 16);
        }
    }
    for (const auto& [address, value] : bytes) {
        const int word = address / 2;
        if (word < 0x400 && address % 2 == 0) {
            // The low byte comes first: 03 at address 0 and 30 at address 1 give the word 0x3003.
            // Asking count first keeps operator[] from adding entries to the map being walked.
            image.words[word] = value | (bytes.count(address + 1) ? bytes[address + 1] << 8 : 0);
        } else if (word >= 0x2100 && word < 0x2140 && address % 2 == 0) {
            // EEPROM cells lie at word 0x2100 and up, one byte a word: byte address 0x4206 is word
            // 0x2103, cell 3. Configuration and ID words fall in neither range and are dropped.
            image.eeprom[word - 0x2100] = value;
        }
    }
    return image;
}

std::optional<ChipState> parseSimrun(const std::string& output)
{
    std::stringstream in(output);
    std::string first, ram, eeprom;
    std::getline(in, first);
    std::getline(in, ram);
    std::getline(in, eeprom);
    ChipState state;
    std::stringstream fields(first);
    for (std::string field; fields >> field;) {
        const auto equals = field.find('=');
        // A word without '=' means the first line is no register line, as with an error message.
        // Empty output passes this loop and is turned down at the RAM tag.
        if (equals == std::string::npos) {
            return std::nullopt;
        }
        state.registers[field.substr(0, equals)] = std::stoi(field.substr(equals + 1), nullptr, 16);
    }
    std::stringstream ramFields(ram), eepromFields(eeprom);
    std::string tag;
    ramFields >> tag;
    if (tag != "RAM") {
        return std::nullopt;
    }
    for (int& byte : state.ram) {
        std::string text;
        ramFields >> text;
        byte = std::stoi(text, nullptr, 16);
    }
    eepromFields >> tag;
    if (tag != "EEPROM") {
        return std::nullopt;
    }
    for (int& byte : state.eeprom) {
        std::string text;
        eepromFields >> text;
        byte = std::stoi(text, nullptr, 16);
    }
    return state;
}

std::optional<ChipState> parseGpsim(const std::string& output)
{
    // Dumps start with a row of column numbers; the register dump is the one that shows 0080h.
    static const std::string heads = "00 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f\n";
    // A row is an address and sixteen cells, each two hex digits or "--", which is read as 0
    // below.
    static const std::regex row(R"(^([0-9a-f]{4}):  ((?:[0-9a-f-]{2} ){16}))");
    std::map<int, int> registers, eeprom;
    std::size_t at = output.find(heads);
    while (at != std::string::npos) {
        const std::size_t next = output.find(heads, at + heads.size());
        std::stringstream block(
            output.substr(at + heads.size(), next == std::string::npos ? std::string::npos : next - at - heads.size()));
        std::map<int, int> cells;
        for (std::string line; std::getline(block, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, row)) {
                continue;
            }
            std::stringstream items(m[2].str());
            int address = std::stoi(m[1].str(), nullptr, 16);
            for (std::string item; items >> item; ++address) {
                cells[address] = item == "--" ? 0 : std::stoi(item, nullptr, 16);
            }
        }
        if (cells.count(0x80)) {
            // A later register dump replaces an earlier one, while for the EEPROM the first block
            // that reaches 3Fh without reaching 80h is kept.
            registers = cells;
        } else if (eeprom.empty() && cells.count(0x3F)) {
            eeprom = cells;
        }
        at = next;
    }
    std::smatch m;
    static const std::regex w(R"(\nW = ([0-9a-fA-F]+))"), pc(R"(\npc = 0x([0-9a-fA-F]+))");
    if (registers.empty() || eeprom.empty() || !std::regex_search(output, m, w)) {
        return std::nullopt;
    }
    ChipState state;
    // W is taken out before the next search, which overwrites m.
    state.registers["W"] = std::stoi(m[1].str(), nullptr, 16);
    if (!std::regex_search(output, m, pc)) {
        return std::nullopt;
    }
    state.registers["PC"] = std::stoi(m[1].str(), nullptr, 16);
    const std::pair<const char*, int> named[] = {{"STATUS", 0x03}, {"FSR", 0x04},    {"PCLATH", 0x0A}, {"INTCON", 0x0B},
                                                 {"TMR0", 0x01},   {"OPTION", 0x81}, {"TRISA", 0x85},  {"TRISB", 0x86}};
    for (const auto& [name, address] : named) {
        state.registers[name] = registers[address];
    }
    // 68 bytes from 0x0C end at 0x4F.
    for (int i = 0; i < 68; ++i) {
        state.ram[static_cast<std::size_t>(i)] = registers[0x0C + i];
    }
    for (int i = 0; i < 64; ++i) {
        state.eeprom[static_cast<std::size_t>(i)] = eeprom[i];
    }
    return state;
}

std::optional<ChipState> gpsimAt(const platform::testing::TempFolder& folder, const std::string& name, int address)
{
    char script[160];
    // The commands print what parseGpsim looks for: registers, W, pc and EEPROM.
    std::snprintf(script, sizeof script, "break e 0x%X\nrun\ndump r\nx W\nx pc\ndump e\nquit\n", address);
    folder.write(name + ".stc", script);
    // The time limit ends a run that never reaches the breakpoint. The exit status is not looked
    // at: output that lacks a dump gives nullopt from the parser.
    runTool({"timeout", "120", "gpsim", "-i", "-p", "p16f84", "-c", folder.file(name + ".stc").string(),
             folder.file(name + ".hex").string()},
            folder.file(name + ".gpsim.txt"));
    return parseGpsim(readFile(folder.file(name + ".gpsim.txt")));
}

} // namespace simtest
