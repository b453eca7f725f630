#pragma once

#include <string>

namespace kivoasm {

// What the table entry dialog shows and returns.
struct EntryFields {
    std::string caption = "Entry Form";
    std::string dataCaption = "Data";
    std::string labelCaption = "Label";
    std::string data;
    std::string label;
    int dataMaxLength = 0; // 0: no limit
    bool dataEnabled = false;
    bool watchEnabled = false;
    char watch = ' '; // ' ' No, 'D' Dec, 'B' Bin, 'H' Hex
};

} // namespace kivoasm
