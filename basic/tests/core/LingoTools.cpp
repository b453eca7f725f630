#include "LingoTools.h"

#include "basic/core/CompileCommand.h"
#include "basic/core/Translation.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sstream>

namespace fs = std::filesystem;
using simtest::readFile;
using simtest::runTool;

namespace lingotest {
namespace {

// The address of a label in gpasm's listing, where a label line carries its address and the label at column 28.
int labelAddress(const std::string& listing, const std::string& label)
{
    constexpr std::size_t kLabelColumn = 28;
    std::stringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        if (line.size() < kLabelColumn + label.size() || !std::isxdigit(static_cast<unsigned char>(line[0]))) {
            continue;
        }
        const std::string rest = line.substr(kLabelColumn);
        if (rest.compare(0, label.size(), label) == 0 &&
            (rest.size() == label.size() || std::isspace(static_cast<unsigned char>(rest[label.size()])))) {
            return std::stoi(line.substr(0, 4), nullptr, 16);
        }
    }
    return -1;
}

} // namespace

fs::path binDir()
{
    const char* dir = std::getenv("KIVO_BIN_DIR");
    std::error_code error;
    return dir ? fs::path(dir) : fs::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "bin";
}

bool haveTools()
{
    return simtest::findOnPath("gpasm") && simtest::findOnPath("gpsim") && fs::exists(binDir() / "simrun");
}

fs::path compile(const platform::testing::TempFolder& folder, const std::string& name,
                 const std::vector<std::string>& lines)
{
    kivolingo::Translation t = kivolingo::translate(lines, {}, 0);
    const fs::path path = folder.file(name + ".asm");
    if (t.outcome != kivolingo::Translation::Outcome::Done) {
        ADD_FAILURE() << name << ": " << t.error;
        return path;
    }
    kivolingo::finishOutput(t.OutputList, name);
    EXPECT_TRUE(kivolingo::saveAssemblerFile(path.string(), t.OutputList));
    return path;
}

int assemble(const platform::testing::TempFolder& folder, const std::string& name)
{
    return runTool({"gpasm", "-q", name + ".asm"}, folder.file(name + ".gpasm.txt"), folder.path());
}

std::optional<simtest::ChipState> runOnSimrun(const platform::testing::TempFolder& folder, const std::string& name,
                                              int steps)
{
    runTool(
        {(binDir() / "simrun").string(), "--seed", "7", "--steps", std::to_string(steps), folder.file(name + ".lst")},
        folder.file(name + ".simrun.txt"));
    return simtest::parseSimrun(readFile(folder.file(name + ".simrun.txt")));
}

std::optional<simtest::ChipState> runOnGpsim(const platform::testing::TempFolder& folder, const std::string& name)
{
    const int end = labelAddress(readFile(folder.file(name + ".lst")), "Do_End");
    EXPECT_GE(end, 0) << "no Do_End in the listing";
    char script[160];
    std::snprintf(script, sizeof script, "break e 0x%X\nrun\ndump r\nx W\nx pc\ndump e\nquit\n", end);
    folder.write(name + ".stc", script);
    runTool({"timeout", "120", "gpsim", "-i", "-p", "p16f84", "-c", folder.file(name + ".stc").string(),
             folder.file(name + ".hex").string()},
            folder.file(name + ".gpsim.txt"));
    return simtest::parseGpsim(readFile(folder.file(name + ".gpsim.txt")));
}

} // namespace lingotest
