#include "ListFileLoad.h"

#include "platform/core/Messages.h"
#include "sim/core/Chip.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace kivosim {
namespace {

void warn(const std::string& text)
{
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

ListFileLoad loadListFile(Chip& chip, std::istream& in)
{
    RegisterFile& regs = chip.registers();
    regs.ClearRadix();
    regs.ResetRAMNames();
    regs.SetRAMatClear();

    const ListFileImage image = readListFile(in);
    chip.program() = image.memory;
    chip.programChanged();
    for (const ListLine& label : image.labels) {
        const int row = Row::ofAddress(label.address);
        regs.setName(row, label.label);
        regs.setRadix(row, label.radix);
        if (RegisterFile::TestForDuplication(row)) {
            regs.setName(RegisterFile::twinRow(row), label.label);
            regs.setRadix(RegisterFile::twinRow(row), label.radix);
        }
    }
    for (const std::string& line : image.invalidLabels) {
        warn("Invalid RAM Data line: " + line);
    }

    ListFileLoad load;
    load.CodePan = "0000  Code space vacant.";
    switch (image.outcome) {
    case ListFileImage::Outcome::Refused:
        warn(image.refusedKind == InstructionKind::OPTION ? "Option Instruction is not supported."
                                                          : "Tris Instruction is not supported.");
        warn("List File error.");
        return load;
    case ListFileImage::Outcome::NoStart:
        warn("List File contains no data or \nList File start address is not 0000h.");
        return load;
    case ListFileImage::Outcome::Loaded:
        break;
    }
    regs.setRandomPins();
    regs.PortAControl();
    regs.PortBControl();
    chip.setPc(0);
    load.loaded = true;
    load.CodePan = chip.program().CodePan(0);
    load.PromPan = chip.program().PromPan();
    return load;
}

ListFileLoad loadListFile(Chip& chip, const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::showMessage("Cannot open file " + path + ": " + std::strerror(errno), platform::MessageType::Error);
        ListFileLoad failed;
        failed.changed = false;
        failed.CodePan = "0000  Code space vacant.";
        return failed;
    }
    return loadListFile(chip, in);
}

} // namespace kivosim
