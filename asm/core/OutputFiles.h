#pragma once

#include "Workspace.h"

#include <string>
#include <vector>

namespace kivoasm {

// What the simulators load: equates and code lines in the fixed listing columns, numbered from 00000.
std::vector<std::string> listFileLines(const Workspace& workspace, const std::string& projectName);

// Program memory as INHX8M data records over each block of rows in use, then the end record.
std::vector<std::string> hexFileLines(const Workspace& workspace);

// Source for the chip maker's assembler: equates, an origin before each block after a gap, the lines, end.
std::vector<std::string> asmSourceLines(const Workspace& workspace, const std::string& stem);

// The printed listing; with the header it carries the RAM and constant equates too.
std::vector<std::string> printLines(const Workspace& workspace, const std::string& projectName, bool withHeader);

// Lines joined with carriage return and line feed after each.
std::string crLfText(const std::vector<std::string>& lines);

} // namespace kivoasm
