/*
 * Turns the workspace into the text of the list file, the hex file, the assembler source and the
 * printout. The source and the printout take their code from forEachSourceLine, which decides
 * where origins and labels go while each caller supplies the layout. The list file walks the rows
 * itself, because it shows addresses and codes instead of origins. Nothing here changes the
 * workspace or writes to disk; the lines are returned, and crLfText can join them.
 */
#include "OutputFiles.h"

#include "NumberText.h"
#include "lib/inhx8m/Inhx8m.h"

#include <functional>

namespace kivoasm {
namespace {

const std::string kIndent(10, ' ');

// Pads but never cuts, so a longer text goes through whole and widens its column.
std::string padLeft(const std::string& text, std::size_t width, char fill)
{
    return text.size() >= width ? text : std::string(width - text.size(), fill) + text;
}

std::string padRight(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string lineNumber(int number)
{
    return padLeft(std::to_string(number), 5, '0');
}

std::string titleLine(const std::string& indent, const std::string& name)
{
    return indent + "Title \"" + name + "\"";
}

// gpasm cannot take a double quote or a backslash between single quotes, so those ASCII literals become numbers.
std::string assemblerOperand(const std::string& operand)
{
    // Matches exactly one character between single quotes; labels and numbers are returned
    // unchanged.
    const bool asciiLiteral = operand.size() == 3 && operand.front() == '\'' && operand.back() == '\'';
    if (asciiLiteral && (operand[1] == '"' || operand[1] == '\\')) {
        static const char kDigits[] = "0123456789ABCDEF";
        const auto code = static_cast<unsigned char>(operand[1]);
        // The double quote becomes 0x22 and the backslash 0x5C. The unsigned code keeps both digit
        // indexes within 0 to 15.
        return std::string("0x") + kDigits[code >> 4] + kDigits[code & 0x0F];
    }
    return operand;
}

// Visits rows in table order and skips those without a label, since an equate needs a name.
void forEachRamLabel(const Workspace& ws, const std::function<void(int)>& visit)
{
    for (int row = 1; row <= 84; ++row) {
        if (!ws.ram.cell(row, 1).empty()) {
            visit(row);
        }
    }
}

void forEachConstantLabel(const Workspace& ws, const std::function<void(int)>& visit)
{
    for (int row = 1; row <= 254; ++row) {
        if (!ws.constants.cell(row, 1).empty()) {
            visit(row);
        }
    }
}

// The name is cut to 30 characters here and in constantEquate, while the list file prints it in
// full. The value is a hex address with an 'h' suffix; constants are written as decimal d'...'.
std::string ramEquate(const Workspace& ws, int row)
{
    return ws.ram.cell(row, 1).substr(0, 30) + " equ " + ws.ram.cell(row, 0) + "h";
}

std::string constantEquate(const Workspace& ws, int row)
{
    return ws.constants.cell(row, 1).substr(0, 30) + " equ d'" + ws.constants.cell(row, 0) + "'";
}

// The code rows in source order: an origin line after each gap, the label alone, then the instruction.
void forEachSourceLine(const Workspace& ws, const std::function<void(const std::string& org)>& origin,
                       const std::function<void(const CodeRow&)>& label,
                       const std::function<void(const CodeRow&)>& line)
{
    // Counts blank rows since the last used one. With rows 0 and 1 used, 2 and 3 blank and 4 used,
    // an origin with the address of row 4 comes out just before it. Blank rows at the end produce
    // nothing, and code starting at row 0 gets no origin, so the callers write "Org 0h"
    // themselves.
    int gap = 0;
    for (int row = 0; row < kCodeRows; ++row) {
        if (!ws.inUse(row)) {
            ++gap;
            continue;
        }
        const CodeRow& cells = ws.code[row];
        if (gap != 0) {
            origin("Org " + cells[AddressCol] + "h");
            gap = 0;
        }
        if (!cells[LabelCol].empty()) {
            label(cells);
        }
        line(cells);
    }
}

} // namespace

std::vector<std::string> listFileLines(const Workspace& ws, const std::string& projectName)
{
    std::vector<std::string> lines{titleLine(kIndent, projectName), kIndent + "List p=16F84"};
    // One counter runs through RAM labels, constants and code, so line numbers continue across the
    // three sections.
    int number = 0;
    forEachRamLabel(ws, [&](int row) {
        std::string line = "  " + padLeft(ws.ram.cell(row, 0), 8, '0') + kIndent + lineNumber(number++) + " " +
                           ws.ram.cell(row, 1) + " equ " + ws.ram.cell(row, 0) + "h";
        if (!ws.ram.cell(row, 2).empty()) {
            line += "   ; /W" + ws.ram.cell(row, 2);
        }
        lines.push_back(line);
    });
    forEachConstantLabel(ws, [&](int row) {
        const std::string& value = ws.constants.cell(row, 0);
        // The value appears twice, as two hex digits padded to eight and as the decimal text: 10
        // gives 0000000A and d'10'.
        lines.push_back("  " + padLeft(DecToHex(value, 1), 8, '0') + kIndent + lineNumber(number++) + " " +
                        ws.constants.cell(row, 1) + " equ d'" + value + "'");
    });
    for (const CodeRow& cells : ws.code) {
        if (cells[CodeCol].empty()) {
            continue;
        }
        // The code cell is printed as it stands, so an unresolved goto shows its XX and jump-table
        // row.
        lines.push_back(cells[AddressCol] + " " + cells[CodeCol] + std::string(11, ' ') + lineNumber(number++) +
                        std::string(9, ' ') + cells[LabelCol] + " " + cells[MnemonicCol] + " " + cells[OperandCol] +
                        " " + cells[CommentCol]);
    }
    return lines;
}

std::vector<std::string> hexFileLines(const Workspace& ws)
{
    inhx8m::ByteImage bytes;
    for (int row = 0; row < kCodeRows; ++row) {
        if (!ws.inUse(row)) {
            continue;
        }
        // Only the first four characters are the instruction word; an unresolved code carries more
        // text after them.
        const int word = std::stoi(HexToDec(ws.code[row][CodeCol].substr(0, 4)));
        // The hex file counts bytes, so a word lies at twice its row, low byte first: 2812 in row
        // 5 puts 12h at byte 10 and 28h at byte 11.
        bytes[2u * row] = static_cast<std::uint8_t>(word & 0xFF);
        bytes[2u * row + 1] = static_cast<std::uint8_t>(word >> 8);
    }
    std::vector<std::string> lines;
    for (const inhx8m::Record& record : inhx8m::makeRecords(bytes)) {
        lines.push_back(inhx8m::formatRecord(record));
    }
    return lines;
}

std::vector<std::string> asmSourceLines(const Workspace& ws, const std::string& stem)
{
    std::vector<std::string> lines{titleLine(kIndent, stem), kIndent + "List p=16F84"};
    forEachRamLabel(ws, [&](int row) { lines.push_back(ramEquate(ws, row)); });
    forEachConstantLabel(ws, [&](int row) { lines.push_back(constantEquate(ws, row)); });
    lines.push_back(kIndent + "Org 0h");
    forEachSourceLine(
        ws, [&](const std::string& org) { lines.push_back(kIndent + org); },
        [&](const CodeRow& cells) { lines.push_back(cells[LabelCol]); },
        [&](const CodeRow& cells) {
            lines.push_back(kIndent + cells[MnemonicCol] + " " + assemblerOperand(cells[OperandCol]) + kIndent +
                            cells[CommentCol]);
        });
    lines.push_back(kIndent + "end");
    return lines;
}

std::vector<std::string> printLines(const Workspace& ws, const std::string& projectName, bool withHeader)
{
    const std::string indent(5, ' ');
    std::vector<std::string> lines(5, "");
    lines.push_back(titleLine(indent, projectName));
    lines.push_back("");
    lines.push_back(indent + "List p=16F84");
    lines.insert(lines.end(), 2, "");
    // Without the header both equate blocks and the blank lines after them are left out, while the
    // title and List lines stay.
    if (withHeader) {
        forEachRamLabel(ws, [&](int row) { lines.push_back(ramEquate(ws, row)); });
        lines.push_back("");
        forEachConstantLabel(ws, [&](int row) { lines.push_back(constantEquate(ws, row)); });
        lines.push_back("");
    }
    lines.push_back(indent + "Org 0h");
    lines.push_back("");
    forEachSourceLine(
        ws,
        [&](const std::string& org) {
            lines.push_back("");
            lines.push_back(indent + org);
        },
        [&](const CodeRow& cells) {
            lines.push_back("");
            lines.push_back(cells[LabelCol]);
        },
        [&](const CodeRow& cells) {
            // Comments line up at column 33 unless the instruction is longer, in which case the
            // comment follows it directly. The operand is printed as typed, without the
            // replacement made by assemblerOperand.
            lines.push_back(padRight(indent + cells[MnemonicCol] + " " + cells[OperandCol], 33) + cells[CommentCol]);
        });
    lines.push_back("");
    lines.push_back(indent + "end");
    // The printer prints an empty line as a single blank.
    for (std::string& line : lines) {
        if (line.empty()) {
            line = " ";
        }
    }
    return lines;
}

// The last line gets its line end too; no lines give an empty text.
std::string crLfText(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

} // namespace kivoasm
