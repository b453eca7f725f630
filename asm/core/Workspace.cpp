/*
 * Implements the string grid behind the label tables and fills the tables with their starting
 * entries. Reads outside a grid give an empty string and writes below its last row make it grow,
 * so more entries than the shown rows still fit. SetUpDefaultTableValues empties the three tables
 * first, then writes headings into row 0 and defaults from row 1 on.
 */
#include "Workspace.h"

#include "NumberText.h"

namespace kivoasm {
namespace {

// cell() returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;

struct Constant {
    const char* value;
    const char* label;
};

constexpr Constant kDefaultConstants[] = {
    {"0", "carry"}, {"1", "dc"},   {"2", "z"},    {"3", "pd"},    {"4", "to"},   {"5", "rp0"},    {"0", "ra0"},
    {"1", "ra1"},   {"2", "ra2"},  {"3", "ra3"},  {"4", "ra4"},   {"0", "rb0"},  {"1", "rb1"},    {"2", "rb2"},
    {"3", "rb3"},   {"4", "rb4"},  {"5", "rb5"},  {"6", "rb6"},   {"7", "rb7"},  {"0", "rbif"},   {"1", "intf"},
    {"2", "t0if"},  {"3", "rbie"}, {"4", "inte"}, {"5", "t0ie"},  {"6", "eeie"}, {"7", "gie"},    {"0", "ps0"},
    {"1", "ps1"},   {"2", "ps2"},  {"3", "psa"},  {"4", "t0se"},  {"5", "t0cs"}, {"6", "intedg"}, {"7", "rpbu"},
    {"0", "rd"},    {"1", "wr"},   {"2", "wren"}, {"3", "wrerr"}, {"4", "eeif"},
};

constexpr Constant kDefaultRegisters[] = {
    {"00", "INDF"},  {"01", "TMR0"},   {"02", "PCL"},    {"03", "STATUS"}, {"04", "FSR"},    {"05", "PORTA"},
    {"06", "PORTB"}, {"08", "EEDATA"}, {"09", "EEADR"},  {"0A", "PCLATH"}, {"0B", "INTCON"}, {"81", "OptionReg"},
    {"85", "TRISA"}, {"86", "TRISB"},  {"88", "EECON1"}, {"89", "EECON2"},
};

} // namespace

const std::string& Table::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_columns) {
        return kEmpty;
    }
    return m_rows[row][column];
}

void Table::setCell(int row, int column, std::string text)
{
    if (row < 0 || column < 0 || column >= m_columns) {
        return;
    }
    if (row >= rowCount()) {
        // Rows skipped over are created empty: writing row 300 of a table that ends at 254 also
        // makes 255 to 299.
        m_rows.resize(row + 1, std::vector<std::string>(m_columns));
    }
    m_rows[row][column] = std::move(text);
}

void Table::clear()
{
    m_rows.assign(m_shownRows + 1, std::vector<std::string>(m_columns));
}

int Table::lastUsedRow() const
{
    for (int row = rowCount() - 1; row >= 1; --row) {
        // A watch letter alone does not make a row count as used.
        if (!m_rows[row][0].empty() || !m_rows[row][1].empty()) {
            return row;
        }
    }
    return 0;
}

void SetUpDefaultTableValues(Workspace& workspace)
{
    workspace.jump.clear();
    workspace.ram.clear();
    workspace.constants.clear();

    workspace.ram.setCell(0, 0, "ADDR");
    workspace.ram.setCell(0, 1, "LABEL");
    int row = 1;
    for (const Constant& reg : kDefaultRegisters) {
        workspace.ram.setCell(row, 0, reg.value);
        workspace.ram.setCell(row, 1, reg.label);
        ++row;
    }
    for (; row <= 84; ++row) {
        // The 16 named registers fill rows 1 to 16, so row 17 gives 12, which is 0C, and row 84
        // gives 79, which is 4F.
        workspace.ram.setCell(row, 0, FormatFour(row - 5).substr(2)); // general registers 0C..4F
    }

    workspace.constants.setCell(0, 0, "VALUE");
    workspace.constants.setCell(0, 1, "LABEL");
    row = 1;
    for (const Constant& constant : kDefaultConstants) {
        workspace.constants.setCell(row, 0, constant.value);
        workspace.constants.setCell(row, 1, constant.label);
        ++row;
    }

    workspace.jump.setCell(0, 0, "ADDR");
    workspace.jump.setCell(0, 1, "LABEL");
    workspace.jump.setCell(1, 1, "Start");
    workspace.jump.setCell(2, 1, "IRQVector");

    // Only the address column is written; code already in the rows stays.
    for (int address = 0; address < kCodeRows; ++address) {
        workspace.code[address][AddressCol] = FormatFour(address);
    }
}

} // namespace kivoasm
