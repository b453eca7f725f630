#pragma once

#include "Workspace.h"

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace kivoasm {

// The stem of a chosen file name: the file part up to its first full stop (prog.new.bls -> prog).
std::string ExtractFileName(const std::string& path);

// A reader's outcome: the fresh object, or the message to show (naming the file and line).
template <typename T> struct ReadResult {
    std::optional<T> value;
    std::string error;
};

struct ProjectContent {
    std::vector<CodeRow> code;
    int currentAddress = 0;
};

// stem.bls: the 6144 cells row by row ("{}" for an empty one), then the current address.
void writeProjectFile(std::ostream& out, const Workspace& workspace, int currentAddress);
ReadResult<ProjectContent> readProjectFile(std::istream& in, const std::string& fileName);

// stem.jtf, .rlf (.urf), .cnf (.ucf): a header word, then each entry's cells a line each. Every row up to the
// last used one is written, holes as empty entries, so no entry after a gap is lost.
void writeTableFile(std::ostream& out, TableId table, const Table& cells);
// The table comes back fresh, headings as in `headings`, entries from row 1 on.
ReadResult<Table> readTableFile(std::istream& in, TableId table, const Table& headings, const std::string& fileName);

// Why a jump table does not fit the code it was saved with (an entry whose address row holds another label), as
// "name, line 4: ...", or empty when it fits.
std::string misplacedJumpLabel(const Table& jump, const std::vector<CodeRow>& code, const std::string& fileName);

// The header mismatch message of each table file.
std::string incompatibleMessage(TableId table);

} // namespace kivoasm
