#pragma once

#include <array>
#include <string>
#include <vector>

namespace kivoasm {

constexpr int kCodeRows = 1024;
// The code grid shows this many rows, so its first shown row goes up to kCodeRows - kShownCodeRows.
constexpr int kShownCodeRows = 9;
constexpr int kLastTopRow = kCodeRows - kShownCodeRows;
enum CodeColumn { AddressCol = 0, CodeCol, LabelCol, MnemonicCol, OperandCol, CommentCol, CodeColumns };
using CodeRow = std::array<std::string, CodeColumns>;

// A string grid whose row 0 holds headings. Rows past the shown ones may hold entries read from a table file;
// they are kept (and written back) without being shown.
class Table {
public:
    Table(int columns, int shownRows) : m_columns(columns), m_shownRows(shownRows) { clear(); }

    const std::string& cell(int row, int column) const;
    void setCell(int row, int column, std::string text);
    int columns() const { return m_columns; }
    int shownRows() const { return m_shownRows; } // data rows 1..shownRows()
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    void clear();            // every cell empty, headings included; extra rows dropped
    int lastUsedRow() const; // last row >= 1 whose first two cells are not both empty; 0 when none

    bool operator==(const Table& other) const = default;

private:
    int m_columns;
    int m_shownRows;
    std::vector<std::vector<std::string>> m_rows;
};

// Everything the assembler works on: the code grid and the three label tables.
struct Workspace {
    std::vector<CodeRow> code = std::vector<CodeRow>(kCodeRows);
    Table jump{2, 254};      // address, label
    Table ram{3, 84};        // address, label, watch letter
    Table constants{2, 254}; // value, label

    bool inUse(int row) const { return row >= 0 && row < kCodeRows && !code[row][CodeCol].empty(); }
};

enum class TableId { None = 0, Jump = 1, Ram = 2, Constants = 3 };

// The tables and the address column as they are at start-up and after New.
void SetUpDefaultTableValues(Workspace& workspace);

} // namespace kivoasm
