#include "ListingParser.h"

#include "lib/pic/MemorySizes.h"

#include <algorithm>
#include <cctype>

namespace kivosim {
namespace {

constexpr std::size_t kGroupsColumn = 7;
constexpr std::size_t kLineNumberColumn = 22;
constexpr std::size_t kSourceColumn = 27;
constexpr int kLastProgramWord = 0x03FF;
constexpr int kFirstEepromAddress = 0x2100;
constexpr int kLastEepromAddress = 0x21FF;
constexpr std::size_t kLabelLength = 10;

bool isHex(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

int hexValue(std::string_view digits)
{
    return std::stoi(std::string(digits), nullptr, 16);
}

std::string_view columns(std::string_view line, std::size_t from, std::size_t to)
{
    return from < line.size() ? line.substr(from, std::min(line.size(), to) - from) : std::string_view();
}

// The words or bytes of columns 7-21: groups of four or two hex digits, one blank apart.
bool hasGroups(std::string_view groups)
{
    std::size_t at = 0;
    bool any = false;
    while (at < groups.size()) {
        if (groups[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(groups.find(' ', at), groups.size());
        const std::size_t width = end - at;
        if ((width != 2 && width != 4) || !isHex(groups.substr(at, width))) {
            return false;
        }
        any = true;
        at = end;
    }
    return any;
}

// "00015" or a macro's "    M" in columns 22-26.
bool isLineNumber(std::string_view field)
{
    return field.size() == 5 &&
           (std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }) || field == "    M");
}

bool isPageHeader(std::string_view line)
{
    if (!line.empty() && line.front() == '\f') {
        line.remove_prefix(1);
    }
    return line.substr(0, 6) == "gpasm-";
}

// The lines a page break puts between a statement's words: the header, the column heads, blank lines.
bool isPageLayout(std::string_view line)
{
    return isBlank(line) || isPageHeader(line) || line.substr(0, 4) == "LOC " || line == "  VALUE";
}

// A gpasm statement line: an address in columns 0-3, blanks to column 6, words or nothing, the line number.
bool isStatement(std::string_view line)
{
    if (line.size() < kSourceColumn || !isHex(line.substr(0, 4)) || !isBlank(line.substr(4, 3)) ||
        !isLineNumber(line.substr(kLineNumberColumn, 5))) {
        return false;
    }
    const std::string_view groups = columns(line, kGroupsColumn, kLineNumberColumn);
    return isBlank(groups) || hasGroups(groups);
}

// The further words of a statement: blanks to column 6, then words only.
bool isContinuation(std::string_view line)
{
    return line.size() > kGroupsColumn && isBlank(line.substr(0, kGroupsColumn)) &&
           hasGroups(columns(line, kGroupsColumn, kLineNumberColumn)) &&
           isBlank(columns(line, kLineNumberColumn, std::string_view::npos));
}

// gpasm writes a register label's name as its source text; the List File's rule would take the line number.
void takeGpasmLabel(ListLine& label)
{
    const std::size_t start = label.line.find_first_not_of(' ', kSourceColumn);
    if (start == std::string::npos) {
        label.label.clear();
        return;
    }
    const std::size_t stop = label.line.find(' ', start);
    label.label = label.line.substr(
        start, std::min(kLabelLength, (stop == std::string::npos ? label.line.size() : stop) - start));
}

} // namespace

std::vector<ListLine> ListingParser::parse(std::string_view text)
{
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    text = text.substr(0, std::min(text.size(), kListLineWidth));
    if (!m_gpasm && (isPageHeader(text) || isStatement(text))) {
        m_gpasm = true;
    }
    if (m_gpasm) {
        return parseGpasm(text);
    }
    return {parseListLine(text)};
}

std::vector<ListLine> ListingParser::parseGpasm(std::string_view text)
{
    const std::string line(text);
    if (isStatement(text)) {
        m_nextAddress = hexValue(text.substr(0, 4));
        m_statementLine = line;
        m_continues = true;
        return takeGroups(columns(text, kGroupsColumn, kLineNumberColumn), line);
    }
    if (m_continues && isContinuation(text)) {
        return takeGroups(columns(text, kGroupsColumn, kLineNumberColumn), line);
    }
    // A page break may fall inside a statement's words.
    if (!isPageLayout(text)) {
        m_continues = false;
    }
    // The two layouts' code columns never match the same line, so a List File line under a gpasm header (a
    // listing turned into the List File's columns line by line) still reads as it always has.
    ListLine other = parseListLine(text);
    if (other.kind == ListLine::Kind::RamLabel) {
        takeGpasmLabel(other);
    }
    return {other};
}

std::vector<ListLine> ListingParser::takeGroups(std::string_view groups, const std::string& line)
{
    std::vector<ListLine> out;
    std::size_t at = 0;
    while ((at = groups.find_first_not_of(' ', at)) != std::string_view::npos) {
        const std::size_t end = std::min(groups.find(' ', at), groups.size());
        const std::string_view group = groups.substr(at, end - at);
        at = end;
        const int address = m_nextAddress++;
        ListLine word;
        word.line = line;
        if (address <= kLastProgramWord && group.size() == 4) {
            word.kind = ListLine::Kind::ProgramWord;
            word.address = address;
            word.opcode = upper(group);
            // Every word of a statement takes its text and comment directive from the statement's line.
            word.line = m_statementLine;
            readSourceText(word, kSourceColumn);
            word.line = line;
            out.push_back(std::move(word));
        } else if (address >= kFirstEepromAddress && address <= kLastEepromAddress) {
            // Bytes count from 2100h in bytes, two to an EEPROM cell; a word is one cell.
            const int cell = group.size() == 2 ? (address - kFirstEepromAddress) / 2 : address - kFirstEepromAddress;
            const bool lowByte = group.size() == 4 || (address - kFirstEepromAddress) % 2 == 0;
            if (lowByte && cell < kEepromBytes) {
                word.kind = ListLine::Kind::EepromByte;
                word.address = cell;
                word.value = hexValue(group.substr(group.size() - 2));
                out.push_back(std::move(word));
            }
        }
    }
    return out;
}

} // namespace kivosim
