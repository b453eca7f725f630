// KivoSim's Enter Data dialog: a register row, a radix and a mode from the first bytes, then the rest as a pasted
// entry or as typed keys, a radix change, and OK.
#include "FuzzSupport.h"
#include "sim/core/EnterData.h"
#include "sim/core/RegisterLabels.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4) {
        return 0;
    }
    kivosim::RegisterFile registers;
    registers.SetRAMatClear();
    kivosim::RegisterLabels labels;
    kivosim::EnterData dialog(registers, labels);
    const int row = data[0] % kivosim::Row::Count;
    if (row == kivosim::Row::W) {
        dialog.openForW("00");
    } else if (!dialog.openFor(row)) {
        return 0;
    }
    dialog.changeRadix(data[1] % 3 + 1);
    if (data[2] & 1) {
        dialog.SetTextMode();
    }
    const std::string entry = kivofuzz::textOf(data + 4, size - 4);
    if (data[2] & 2) {
        dialog.editText(entry);
    } else {
        for (const char key : entry) {
            dialog.Edit1KeyPress(key);
        }
    }
    dialog.changeRadix(data[3] % 3 + 1);
    dialog.OkButtClick();
    return 0;
}
