/*
 * Turns a project's code and tables into text lines and reads them back, checking every line on
 * the way in. The code file has one cell to a line in a fixed order and ends with the current
 * address, while a table file has a header line and then two or three lines for an entry. The
 * readers fill a new result and return either that or an error text, so a caller can drop a failed
 * read without harm. The shape of a number is matched before it is converted, which keeps the
 * conversions from throwing. The final comparison of jump table and code expects addresses that
 * have already passed the table reader.
 */
#include "ProjectFiles.h"

#include "LabelRules.h"
#include "NumberText.h"
#include "platform/core/LineReader.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace kivoasm {
namespace {

constexpr const char* kCrLf = "\r\n";
constexpr int kMaxTableEntries = 1024;
constexpr std::size_t kMaxCellLength = 256;

// A line longer than any cell is cut one character past the longest, which the cell checks then refuse.
bool readLine(platform::LineReader& in, std::string& line)
{
    const platform::LineReader::Result got = in.next(line);
    return got == platform::LineReader::Result::Line || got == platform::LineReader::Result::LongLine;
}

// Made with an empty message so that callers can append their own text after the file and line.
std::string at(const std::string& fileName, int line)
{
    return platform::fileLineError(fileName, line, "");
}

// Lower case digits are refused. The pattern alone would also match an empty string, so the length
// limits do the rest.
bool isHex(const std::string& text, std::size_t minDigits, std::size_t maxDigits)
{
    static const std::regex upperHex("[0-9A-F]*");
    return text.size() >= minDigits && text.size() <= maxDigits && std::regex_match(text, upperHex);
}

// The sizes are compared first because std::equal reads as many characters from b as a has.
bool sameLabel(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::toupper(x) == std::toupper(y);
           });
}

// Accepts a resolved word of at most 3FFF, the largest value of a 14-bit instruction, so 281A
// passes and 4000 does not. The other form is the placeholder CheckLineforGotoCall writes, such as
// "20XX    ;7;", which lets an unfinished project be opened again.
bool isCodeWord(const std::string& code)
{
    static const std::regex unresolved("2[08]XX    ;[0-9]{1,4};");
    if (code.size() == 4 && isHex(code, 4, 4)) {
        return std::stoi(HexToDec(code)) <= 0x3FFF;
    }
    return std::regex_match(code, unresolved);
}

// Written as the first line of a table file and compared exactly on reading, so changing a word
// here makes existing files unreadable.
const char* headerOf(TableId table)
{
    switch (table) {
    case TableId::Ram:
        return "RAM";
    case TableId::Constants:
        return "constants";
    default:
        return "jump";
    }
}

int linesPerEntry(TableId table)
{
    return table == TableId::Ram ? 3 : 2;
}

// Why an entry's cell cannot be taken, or empty when it can.
std::string checkCell(TableId table, int column, const std::string& text)
{
    // Empty cells pass, because a table may have unused rows between its entries.
    if (text.empty()) {
        return {};
    }
    if (text.size() > kMaxCellLength) {
        return "entry too long";
    }
    // Column 1 is the label in all three tables, so it is dealt with before the tables differ.
    if (column == 1) {
        if (!isAssemblerSymbol(text)) {
            return "'" + text + "' is not a valid label";
        }
        return isReservedWord(text) ? reservedWordMessage(text) : std::string();
    }
    switch (table) {
    case TableId::Jump:
        // The address must also be a row of program memory: with 1024 rows, 03FF is taken and 0400
        // refused.
        return isHex(text, 4, 4) && std::stoi(HexToDec(text)) < kCodeRows ? std::string()
                                                                          : "'" + text + "' is not an address";
    case TableId::Ram:
        if (column == 2) {
            return text == "D" || text == "B" || text == "H" ? std::string() : "'" + text + "' is not D, B or H";
        }
        return isHex(text, 2, 2) ? std::string() : "'" + text + "' is not a register address of two hex digits";
    default: {
        static const std::regex decimal("[0-9]{1,3}");
        // Three digits at most means std::stoi cannot overflow; a value such as 300 gets through
        // the pattern and is refused by the limit.
        return std::regex_match(text, decimal) && std::stoi(text) <= 255 ? std::string()
                                                                         : "'" + text + "' is not a value 0 to 255";
    }
    }
}

} // namespace

// Cuts at the first full stop and not the last, so "work/lamp.v2.bls" gives "lamp".
std::string ExtractFileName(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void writeProjectFile(std::ostream& out, const Workspace& workspace, int currentAddress)
{
    for (const CodeRow& row : workspace.code) {
        for (const std::string& cell : row) {
            // The "{}" mark stands for an empty cell and is turned back into one on reading.
            out << (cell.empty() ? "{}" : cell) << kCrLf;
        }
    }
    out << currentAddress << kCrLf;
}

ReadResult<ProjectContent> readProjectFile(std::istream& in, const std::string& fileName)
{
    ProjectContent content;
    content.code.resize(kCodeRows);
    // The limit is one above the longest cell, so an overlong line arrives with 257 characters and
    // fails the size check below.
    platform::LineReader lines(in, kMaxCellLength + 1);
    std::string line;
    int number = 0;
    for (int row = 0; row < kCodeRows; ++row) {
        for (int column = 0; column < CodeColumns; ++column) {
            ++number;
            if (!readLine(lines, line)) {
                return {std::nullopt, at(fileName, number) + "the file ends before the last code row."};
            }
            if (line.size() > kMaxCellLength) {
                return {std::nullopt, at(fileName, number) + platform::lineTooLongProblem(kMaxCellLength) + "."};
            }
            std::string cell = line == "{}" ? std::string() : line;
            // Each row's address serves as a check on position: a line lost or added earlier in
            // the file shifts the rest, and the next address no longer fits.
            if (column == AddressCol && cell != FormatFour(row)) {
                return {std::nullopt, at(fileName, number) + "expected the address " + FormatFour(row) + "."};
            }
            if (column == CodeCol && !cell.empty() && !isCodeWord(cell)) {
                return {std::nullopt, at(fileName, number) + "'" + cell + "' is not a code word."};
            }
            content.code[row][column] = std::move(cell);
        }
    }
    ++number;
    static const std::regex decimal("[0-9]{1,4}");
    // The pattern is tried before std::stoi, which therefore sees one to four digits. The value
    // 1024 is allowed although the last row is 1023, as it is the position after a full program.
    if (!readLine(lines, line) || !std::regex_match(line, decimal) || std::stoi(line) > kCodeRows) {
        return {std::nullopt, at(fileName, number) + "the current address (0 to 1024) is missing."};
    }
    content.currentAddress = std::stoi(line);
    return {std::move(content), {}};
}

// Unused rows up to the last used one are written as blank lines, so entries keep their row
// numbers. Placeholders in the code refer to jump rows by number, so closing the gaps would make
// them point at other labels.
void writeTableFile(std::ostream& out, TableId table, const Table& cells)
{
    out << headerOf(table) << kCrLf;
    const int columns = linesPerEntry(table);
    for (int row = 1; row <= cells.lastUsedRow(); ++row) {
        for (int column = 0; column < columns; ++column) {
            out << cells.cell(row, column) << kCrLf;
        }
    }
}

// Row 0 holds the column headings, which are copied from the current table since the file does not
// carry them. A wrong header gives the plain incompatibleMessage text, which readTable recognises
// by comparison in order to add the path.
ReadResult<Table> readTableFile(std::istream& in, TableId table, const Table& headings, const std::string& fileName)
{
    platform::LineReader lines(in, kMaxCellLength + 1);
    std::string line;
    if (!readLine(lines, line) || line != headerOf(table)) {
        return {std::nullopt, incompatibleMessage(table)};
    }
    Table result(headings.columns(), headings.shownRows());
    for (int column = 0; column < headings.columns(); ++column) {
        result.setCell(0, column, headings.cell(0, column));
    }
    const int columns = linesPerEntry(table);
    int number = 1;
    // This read fetches the first cell of an entry and the inner loop fetches the rest. The end of
    // the file is therefore normal here and an error inside an entry.
    for (int row = 1; readLine(lines, line); ++row) {
        for (int column = 0; column < columns; ++column) {
            ++number;
            if (column > 0 && !readLine(lines, line)) {
                return {std::nullopt, at(fileName, number) + "the file ends inside an entry."};
            }
            if (row > kMaxTableEntries) {
                return {std::nullopt,
                        at(fileName, number) + "more than " + std::to_string(kMaxTableEntries) + " entries."};
            }
            // A one-digit register address can only mean 00 to 0F.
            if (table == TableId::Ram && column == 0 && line.size() == 1) {
                line.insert(0, "0");
            }
            const std::string problem = checkCell(table, column, line);
            if (!problem.empty()) {
                return {std::nullopt, at(fileName, number) + problem + "."};
            }
            result.setCell(row, column, line);
        }
        const std::string& label = result.cell(row, 1);
        if (table == TableId::Constants && !label.empty() && result.cell(row, 0).empty()) {
            return {std::nullopt, at(fileName, number - 1) + "the constant " + label + " has no value."};
        }
        for (int earlier = 1; earlier < row && !label.empty(); ++earlier) {
            if (sameLabel(result.cell(earlier, 1), label)) {
                return {std::nullopt, at(fileName, number - columns + 2) + "the label " + label + " is there twice."};
            }
        }
    }
    return {std::move(result), {}};
}

std::string misplacedJumpLabel(const Table& jump, const std::vector<CodeRow>& code, const std::string& fileName)
{
    for (int row = 1; row <= jump.lastUsedRow(); ++row) {
        const std::string& address = jump.cell(row, 0);
        if (address.empty()) {
            continue;
        }
        const auto codeRow = static_cast<std::size_t>(std::stoi(HexToDec(address)));
        if (codeRow >= code.size() || code[codeRow][LabelCol] != jump.cell(row, 1)) {
            return at(fileName, 2 * row) + "the label " + jump.cell(row, 1) + " is not at address " + address +
                   " of the project.";
        }
    }
    return {};
}

std::string incompatibleMessage(TableId table)
{
    switch (table) {
    case TableId::Ram:
        return "Ram File data not compatable.";
    case TableId::Constants:
        return "Constant File data not compatable.";
    default:
        return "Jump File data not compatable.";
    }
}

} // namespace kivoasm
