// A KivoAsm project: stem.bls, then the jump, RAM and constant table files, each after a NUL. What reads is
// written as every output file, and the project and tables written back read the same.
#include "FuzzSupport.h"
#include "asm/core/OutputFiles.h"
#include "asm/core/ProjectFiles.h"

#include <sstream>

namespace {

using namespace kivoasm;

// Gives back exactly the number of pieces asked for. The last piece takes the whole rest, further
// NULs included, and pieces the text doesn't reach are empty: "a", NUL, "b" split in 4 gives "a",
// "b", "", "".
std::vector<std::string> splitAtNuls(const std::string& text, std::size_t parts)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (pieces.size() + 1 < parts) {
        const auto nul = text.find('\0', start);
        if (nul == std::string::npos) {
            break;
        }
        pieces.push_back(text.substr(start, nul - start));
        start = nul + 1;
    }
    pieces.push_back(text.substr(start));
    pieces.resize(parts);
    return pieces;
}

// Returns a reference into the workspace, so the caller can replace the table by assigning to the
// result.
Table& tableOf(Workspace& ws, TableId table)
{
    return table == TableId::Ram ? ws.ram : table == TableId::Constants ? ws.constants : ws.jump;
}

// Compares cell by cell rather than as text, since the input may spell the same table differently
// from the writer. Rows count from 1 here, and rows after the last used one are not compared.
void checkTableRoundTrip(TableId table, const Table& cells)
{
    std::ostringstream out;
    writeTableFile(out, table, cells);
    std::istringstream in(out.str());
    const ReadResult<Table> again = readTableFile(in, table, cells, "again");
    FUZZ_REQUIRE(again.value);
    for (int row = 1; row <= cells.lastUsedRow(); ++row) {
        for (int column = 0; column < cells.columns(); ++column) {
            FUZZ_REQUIRE(again.value->cell(row, column) == cells.cell(row, column));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string> files = splitAtNuls(kivofuzz::textOf(data, size), 4);
    std::istringstream project(files[0]);
    ReadResult<ProjectContent> read = readProjectFile(project, "p.bls");
    Workspace ws;
    // The defaults go in before any reading, so a table whose piece is refused keeps its default
    // cells and the output writers still have something to work on.
    SetUpDefaultTableValues(ws);
    if (read.value) {
        ws.code = read.value->code;
    }
    // The order decides which piece feeds which table: files[0] is the project, so table i reads
    // files[i + 1].
    const TableId tables[] = {TableId::Jump, TableId::Ram, TableId::Constants};
    for (std::size_t i = 0; i < 3; ++i) {
        std::istringstream in(files[i + 1]);
        ReadResult<Table> table = readTableFile(in, tables[i], tableOf(ws, tables[i]), "t");
        if (table.value) {
            tableOf(ws, tables[i]) = std::move(*table.value);
        }
    }
    // The results of these writers are dropped; the calls are made so that a crash inside them
    // shows.
    crLfText(listFileLines(ws, "p"));
    crLfText(hexFileLines(ws));
    crLfText(asmSourceLines(ws, "p"));
    printLines(ws, "p", true);
    for (const TableId table : tables) {
        checkTableRoundTrip(table, tableOf(ws, table));
    }
    // Needs a project that was read, as the address to write comes from it.
    if (read.value) {
        std::ostringstream out;
        writeProjectFile(out, ws, read.value->currentAddress);
        std::istringstream in(out.str());
        const ReadResult<ProjectContent> again = readProjectFile(in, "again");
        FUZZ_REQUIRE(again.value);
        FUZZ_REQUIRE(again.value->code == ws.code);
        FUZZ_REQUIRE(again.value->currentAddress == read.value->currentAddress);
    }
    return 0;
}
