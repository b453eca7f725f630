#pragma once

#include "asm/core/Assembler.h"
#include "asm/core/NumberText.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace kivoasm::testing {

inline int rowOfLabel(const Table& table, const std::string& label, int column = 1)
{
    for (int row = 1; row < table.rowCount(); ++row) {
        if (table.cell(row, column) == label) {
            return row;
        }
    }
    ADD_FAILURE() << "no row holds " << label;
    return 0;
}

// Presses one input of the construction row, written as:
//   "addwf" ... an instruction button;  "L:Start" the jump label Start;  "R:TRISA" / "R:0C" a RAM row by label or
//   address;  "C:rb3" a constant;  "K:1A" keypad keys;  "D" "B" "H" "A" radix buttons;  "A:x" a character typed
//   after A;  "F" / "W" the destinations;  "#text" a comment;  "OK".
inline void press(Assembler& a, const std::string& step)
{
    const Workspace& ws = a.workspace();
    if (step == "OK") {
        a.okButClick();
    } else if (step == "F") {
        a.tofilebutClick();
    } else if (step == "W") {
        a.towregbutClick();
    } else if (step == "D" || step == "B" || step == "H" || step == "A") {
        const std::string names = "DBHA";
        a.radixClick(static_cast<RadixButton>(names.find(step)));
    } else if (step.rfind("L:", 0) == 0) {
        a.selectCell(TableId::Jump, rowOfLabel(ws.jump, step.substr(2)), 1);
        a.JumpGridMouseUp();
    } else if (step.rfind("R:", 0) == 0) {
        const std::string name = step.substr(2);
        int row = 0;
        for (int r = 1; r <= 84 && row == 0; ++r) {
            if (ws.ram.cell(r, 1) == name || ws.ram.cell(r, 0) == name) {
                row = r;
            }
        }
        EXPECT_NE(row, 0) << "no register " << name;
        a.selectCell(TableId::Ram, row, 1);
        a.RamGridMouseUp();
    } else if (step.rfind("C:", 0) == 0) {
        a.selectCell(TableId::Constants, rowOfLabel(ws.constants, step.substr(2)), 1);
        a.ConstantGridMouseUp();
    } else if (step.rfind("K:", 0) == 0) {
        for (char key : step.substr(2)) {
            a.keypadClick(key <= '9' ? key - '0' : key - 'A' + 10);
        }
    } else if (step.rfind("A:", 0) == 0) {
        a.CalcEditKeyPress(step[2]);
    } else if (step.rfind("#", 0) == 0) {
        a.setComment(step.substr(1));
    } else {
        for (const InstructionForm& form : kInstructionForms) {
            if (step == mnemonicOf(form)) {
                a.instructionClick(form.code);
                return;
            }
        }
        ADD_FAILURE() << "unknown step " << step;
    }
}

inline void pressAll(Assembler& a, const std::vector<std::string>& steps)
{
    for (const std::string& step : steps) {
        press(a, step);
    }
}

// An assembler after start-up, with the default tables.
inline void startUp(Assembler& a)
{
    a.Timer1Timer();
}

inline void addJumpLabel(Assembler& a, int row, const std::string& label)
{
    a.workspace().jump.setCell(row, 1, label);
}

} // namespace kivoasm::testing
