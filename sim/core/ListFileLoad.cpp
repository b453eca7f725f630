/*
 * Loads a list file into the chip. The path overload opens the file and passes the stream on; the
 * stream overload reads it all into an image before it touches the chip, then resets the chip,
 * swaps the image in, applies the labels and reports refused lines. Only a Loaded outcome goes on
 * to set the pins and the PC.
 */
#include "ListFileLoad.h"

#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"
#include "sim/core/Chip.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace kivosim {
namespace {

constexpr std::size_t kInvalidLabelBoxes = 3;

void warn(const std::string& text)
{
    platform::messageBeep(platform::BeepKind::Warning);
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

ListFileLoad loadListFile(Chip& chip, std::istream& in, const std::string& fileName)
{
    const ListFileImage image = readListFile(in);
    if (image.outcome == ListFileImage::Outcome::ReadFailed) {
        platform::showMessage(platform::cannotReadMessage(fileName), platform::MessageType::Error);
        ListFileLoad failed;
        // The chip has not been touched yet, so the caller can keep its previous mark.
        failed.changed = false;
        failed.CodePan = "0000  Code space vacant.";
        return failed;
    }
    RegisterFile& regs = chip.registers();
    // The defaults come back before the file's labels are applied below; the other way round would
    // wipe those labels.
    chip.labels().ClearRadix();
    chip.labels().ResetRAMNames();
    chip.SetRAMatClear();
    // Nothing of the old program's run is left: no PORTB change awaits a read ("MISMATCH"), no return address.
    chip.core().NewStartUp();
    chip.program() = image.memory;
    chip.programChanged();
    for (const ListLine& label : image.labels) {
        const int row = Row::ofAddress(label.address);
        chip.labels().setName(row, label.label);
        chip.labels().setRadix(row, label.radix);
        // A register seen in both banks has two rows, so its twin gets the same name and radix.
        if (RegisterFile::TestForDuplication(row)) {
            chip.labels().setName(RegisterFile::twinRow(row), label.label);
            chip.labels().setRadix(RegisterFile::twinRow(row), label.radix);
        }
    }
    // A box for each of the first few refused lines, then one that counts the rest: a file with thousands of
    // them must not trap the user in boxes.
    const std::size_t shown = std::min(image.invalidLabels.size(), kInvalidLabelBoxes);
    for (std::size_t i = 0; i < shown; ++i) {
        warn("Invalid RAM Data line: " + image.invalidLabels[i]);
    }
    // shown never exceeds the size, so the subtraction cannot wrap. With 5 refused lines, 3 get
    // their own box and a fourth box counts 2 more; with 3 or fewer, rest is 0 and no such box
    // appears.
    if (const std::size_t rest = image.invalidLabels.size() - shown) {
        warn(std::to_string(rest) +
             (rest == 1 ? " more Invalid RAM Data line was" : " more Invalid RAM Data lines were") + " refused.");
    }

    ListFileLoad load;
    load.CodePan = "0000  Code space vacant.";
    // The two failing outcomes return with loaded false but changed still true, because the chip
    // has already been reset and holds the new image.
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
    case ListFileImage::Outcome::ReadFailed:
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
    // Binary mode passes the bytes through unchanged, with no line-end translation on Windows.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::showMessage(platform::cannotOpenMessage(path, errno), platform::MessageType::Error);
        ListFileLoad failed;
        failed.changed = false;
        failed.CodePan = "0000  Code space vacant.";
        return failed;
    }
    return loadListFile(chip, in, path);
}

} // namespace kivosim
