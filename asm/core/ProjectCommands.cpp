// Open and Save of a project, and the user table files of the O and S buttons.
#include "Assembler.h"

#include "NumberText.h"
#include "OutputFiles.h"
#include "ProjectFiles.h"
#include "platform/core/Desktop.h"
#include "platform/core/LineReader.h"
#include "platform/core/Messages.h"
#include "platform/core/TextFileWriter.h"

#include <cerrno>

#include <fstream>
#include <sstream>

namespace kivoasm {

using platform::MessageButtons;
using platform::MessageType;

namespace {

constexpr const char* kProjectFilter = "Project Files (*.bls)|*.bls|All Files (*.*)|*.*";
constexpr const char* kRamFilter = "Ram Table Files (*.urf)|*.urf|All Files (*.*)|*.*";
constexpr const char* kConstantFilter = "Constant Table Files (*.ucf)|*.ucf|All Files (*.*)|*.*";

void showError(const std::string& text)
{
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage(text, MessageType::Error);
}

// Used for both reading and writing, so a project's tables are found under the names they were
// saved with: stem "lamp" gives lamp.jtf, lamp.rlf and lamp.cnf.
const char* extensionOf(TableId table)
{
    switch (table) {
    case TableId::Ram:
        return ".rlf";
    case TableId::Constants:
        return ".cnf";
    default:
        return ".jtf";
    }
}

std::filesystem::path inFolder(const std::filesystem::path& folder, const std::string& name)
{
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

// Returns a reference into the workspace, so assigning to the result replaces the live table.
Table& tableOf(Workspace& ws, TableId table)
{
    return table == TableId::Ram ? ws.ram : table == TableId::Constants ? ws.constants : ws.jump;
}

} // namespace

// Shows the error itself, so callers only act on the result and need no message of their own.
bool writeTextFile(const std::filesystem::path& path, const std::string& text)
{
    const platform::WriteOutcome written = platform::writeTextFile(path, text);
    if (!written.ok()) {
        showError(written.error);
    }
    return written.ok();
}

void Assembler::setProjectCaption(const std::string& stem)
{
    m_caption = "KivoAsm 16F84 Assembler [ " + stem + " ]";
}

// Reads into a new table and leaves the workspace alone; takeTable puts the result in place. The
// current table is passed along because its headings and size are carried over to the new one.
std::optional<Table> Assembler::readTable(TableId table, const std::filesystem::path& path, bool inProject) const
{
    // Binary mode hands the line ends to the line reader as they stand in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        showError(platform::cannotOpenMessage(path.string(), errno));
        return std::nullopt;
    }
    const Table& current = table == TableId::Ram ? m_ws.ram : table == TableId::Constants ? m_ws.constants : m_ws.jump;
    ReadResult<Table> read = readTableFile(in, table, current, path.string());
    if (!read.value) {
        // Within a project the file is named, as the message alone does not say which of them failed.
        const bool unnamed = read.error == incompatibleMessage(table);
        showError(inProject && unnamed ? path.string() + ": " + read.error : read.error);
    }
    return std::move(read.value);
}

// The table now matches what was read, so its changed flag is cleared. The conditional expression
// yields the flag itself, which lets one assignment clear just that one.
void Assembler::takeTable(TableId table, Table cells)
{
    tableOf(m_ws, table) = std::move(cells);
    (table == TableId::Ram         ? m_ramTableChanged
     : table == TableId::Constants ? m_constantTableChanged
                                   : m_jumpTableChanged) = false;
}

// The old table is replaced only after the whole file has been read and checked.
bool Assembler::openTable(TableId table, const std::filesystem::path& path)
{
    std::optional<Table> read = readTable(table, path, false);
    if (read) {
        takeTable(table, std::move(*read));
    }
    return read.has_value();
}

// The changed flag is cleared only after a successful write, so a failed save still counts as
// unsaved work.
bool Assembler::saveTable(TableId table, const std::filesystem::path& path)
{
    std::ostringstream text;
    writeTableFile(text, table, tableOf(m_ws, table));
    if (!writeTextFile(path, text.str())) {
        return false;
    }
    (table == TableId::Ram         ? m_ramTableChanged
     : table == TableId::Constants ? m_constantTableChanged
                                   : m_jumpTableChanged) = false;
    return true;
}

void Assembler::openClick()
{
    if (lineUnderConstruction() || editMode()) {
        return;
    }
    ClearFindMode();
    const auto stem =
        chooseProject(platform::askOpenFileName("Open Project", kProjectFilter, m_projectFolder.string(), ""));
    if (stem) {
        readProjectFiles(m_projectFolder, *stem);
    }
}

// Turns the dialog's answer into a stem and remembers its folder in m_projectFolder, which the
// callers then pass on. The stem ends at the first full stop, so a name such as ".bls" leaves
// nothing and is refused, with the folder unchanged.
std::optional<std::string> Assembler::chooseProject(const std::optional<std::string>& chosen)
{
    if (!chosen) {
        return std::nullopt;
    }
    const std::string stem = ExtractFileName(*chosen);
    if (stem.empty()) {
        showError("A project name cannot begin with a full stop.");
        return std::nullopt;
    }
    m_projectFolder = std::filesystem::path(*chosen).parent_path();
    return stem;
}

bool Assembler::readProjectFiles(const std::filesystem::path& folder, const std::string& stem)
{
    // Every file is read and checked before anything changes, so a failed Open leaves the old project whole.
    const std::filesystem::path path = inFolder(folder, stem + ".bls");
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        showError(platform::cannotOpenMessage(path.string(), errno));
        return false;
    }
    ReadResult<ProjectContent> read = readProjectFile(in, path.string());
    if (!read.value) {
        showError(read.error);
        return false;
    }
    // The order matters: cells is filled in step with this array, and the label check below takes
    // cells[0] to be the jump table.
    const TableId tables[] = {TableId::Jump, TableId::Ram, TableId::Constants};
    std::vector<Table> cells;
    for (const TableId table : tables) {
        std::optional<Table> one = readTable(table, inFolder(folder, stem + extensionOf(table)), true);
        if (!one) {
            return false;
        }
        cells.push_back(std::move(*one));
    }
    // The two files can each be valid and still not belong together, so every jump address is
    // compared with the label in the code at that row.
    const std::string misplaced =
        misplacedJumpLabel(cells[0], read.value->code, inFolder(folder, stem + extensionOf(TableId::Jump)).string());
    if (!misplaced.empty()) {
        showError(misplaced);
        return false;
    }
    // From here on nothing can refuse, so the new project replaces the old one as a whole. The
    // code goes in before inUse and ScrollGrid are called, as the overwrite guard has to reflect
    // the new rows.
    m_codeChanged = false;
    m_ws.code = std::move(read.value->code);
    m_currentAddress = read.value->currentAddress;
    m_overwriteGuard = m_ws.inUse(m_currentAddress);
    m_pan.address = FormatFour(m_currentAddress);
    ScrollGrid();
    setProjectCaption(stem);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        takeTable(tables[i], std::move(cells[i]));
    }
    // Lines copied in the old project are dropped, so that they cannot be pasted into this one.
    m_codeMemo.clear();
    // Only the name kept for listings is cut to 20 characters; file names use the full stem.
    m_projectName = stem.substr(0, 20);
    return true;
}

// A code cell containing X is a jump whose target is unknown. Each such row is asked about in
// turn, and one refusal ends the save before a file name is chosen. Going on clears complete,
// which makes writeProject leave out the listing, hex and assembler files.
void Assembler::saveClick()
{
    if (lineUnderConstruction() || editMode()) {
        return;
    }
    ClearFindMode();
    bool complete = true;
    for (int row = 0; row < kCodeRows; ++row) {
        if (m_ws.code[row][CodeCol].find('X') == std::string::npos) {
            continue;
        }
        platform::messageBeep(platform::BeepKind::Information);
        if (platform::showMessage("Target Label missing at address " + m_ws.code[row][AddressCol] +
                                      ". \nHex, List and .asm files will not be saved. Proceed?",
                                  MessageType::Warning, MessageButtons::YesCancel) != platform::Answer::Yes) {
            return;
        }
        complete = false;
    }
    const auto chosen = platform::askSaveFileName("Save Project", kProjectFilter, m_projectFolder.string(), "");
    const auto stem = chooseProject(chosen);
    // The stem is tested first because chosen may be empty; a stem exists only when a path was
    // chosen, so the dereference further along the condition is valid.
    if (!stem || !mayReplaceProjectFiles(m_projectFolder, *stem, *chosen)) {
        return;
    }
    // Set before writing, because writeProject puts this name into the listing.
    m_projectName = stem->substr(0, 20);
    if (writeProject(m_projectFolder, *stem, complete)) {
        // Only a project whose every file was written counts as saved.
        m_codeChanged = false;
    }
    m_codeMemo.clear();
    setProjectCaption(*stem);
}

// The save dialog deals with one path, but a save can write up to seven files beside each other.
// This asks once about the others: choosing lamp.bls when lamp.bls and lamp.hex both exist names
// only lamp.hex.
bool Assembler::mayReplaceProjectFiles(const std::filesystem::path& folder, const std::string& stem,
                                       const std::filesystem::path& confirmedByDialog)
{
    std::string existing;
    for (const char* extension : {".bls", ".lst", ".jtf", ".rlf", ".cnf", ".hex", ".asm"}) {
        const std::filesystem::path path = inFolder(folder, stem + extension);
        std::error_code unknown;
        // equivalent compares the files themselves and not the spelling of their paths. The error
        // code stops it from throwing when the confirmed path does not exist yet; it then returns
        // false and the existing file is listed.
        if (std::filesystem::exists(path, unknown) && !std::filesystem::equivalent(path, confirmedByDialog, unknown)) {
            existing += (existing.empty() ? "" : ", ") + path.filename().string();
        }
    }
    if (existing.empty()) {
        return true;
    }
    platform::messageBeep(platform::BeepKind::Warning);
    return platform::showMessage("Saving replaces the existing files " + existing + ". Replace them?",
                                 MessageType::Warning, MessageButtons::YesNo) == platform::Answer::Yes;
}

// Writes the files in order and stops at the first failure, keeping those already written. When
// complete is false, an earlier .lst, .hex or .asm stays on disk as it was.
bool Assembler::writeProject(const std::filesystem::path& folder, const std::string& stem, bool complete)
{
    // Every text is made before the first file is written, so a fault in making one writes none.
    std::vector<std::pair<std::string, std::string>> files; // extension, text
    std::ostringstream project;
    writeProjectFile(project, m_ws, m_currentAddress);
    files.emplace_back(".bls", project.str());
    // Output files other programs read are written only when every jump target is known.
    if (complete) {
        files.emplace_back(".lst", crLfText(listFileLines(m_ws, m_projectName)));
    }
    for (TableId table : {TableId::Jump, TableId::Ram, TableId::Constants}) {
        std::ostringstream text;
        writeTableFile(text, table, tableOf(m_ws, table));
        files.emplace_back(extensionOf(table), text.str());
    }
    if (complete) {
        files.emplace_back(".hex", crLfText(hexFileLines(m_ws)));
        files.emplace_back(".asm", crLfText(asmSourceLines(m_ws, stem)));
    }
    for (const auto& [extension, text] : files) {
        if (!writeTextFile(inFolder(folder, stem + extension), text)) {
            return false;
        }
    }
    // Reached only when every file was written, so after a failure all three tables still count as
    // changed. The code's own flag is left to saveClick, which clears it on a true result.
    m_jumpTableChanged = m_ramTableChanged = m_constantTableChanged = false;
    return true;
}

// An empty optional means the user cancelled; answering No still gives a listing, only without the
// header.
std::optional<std::vector<std::string>> Assembler::printRequest()
{
    const platform::Answer answer = platform::showMessage("Print with 16F84 header information?",
                                                          MessageType::Information, MessageButtons::YesNoCancel);
    if (answer == platform::Answer::Cancel) {
        return std::nullopt;
    }
    return printLines(m_ws, m_projectName, answer == platform::Answer::Yes);
}

void Assembler::ErrorFileBox()
{
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage("Cannot load labels unless code pad is empty!", MessageType::Information);
}

void Assembler::rlsSBClick()
{
    openUserTable(TableId::Ram, "Open User Ram Table", kRamFilter);
}

void Assembler::clSBClick()
{
    openUserTable(TableId::Constants, "Open User Constant Table", kConstantFilter);
}

// The code pad counts as empty when the current address is 0; the rows themselves are not looked
// at. A file that fails to read leaves the present table in place.
void Assembler::openUserTable(TableId table, const std::string& title, const std::string& filter)
{
    if (m_currentAddress != 0 || lineUnderConstruction()) {
        return ErrorFileBox();
    }
    m_codeMemo.clear();
    if (const auto chosen = platform::askOpenFileName(title, filter)) {
        openTable(table, *chosen);
    }
    m_codeMemo.clear();
}

// Writes to the chosen path as it stands, without deriving a stem or adding an extension. The path
// is remembered before the write, so the next dialog offers it even if this save fails.
void Assembler::rloSBClick()
{
    if (lineUnderConstruction()) {
        return;
    }
    m_codeMemo.clear();
    if (const auto chosen = platform::askSaveFileName("Save User Ram Table", kRamFilter, {}, m_lastUserRamName)) {
        m_lastUserRamName = *chosen;
        saveTable(TableId::Ram, *chosen);
    }
    m_codeMemo.clear();
}

// Works like the Ram table save but remembers its own path, so the two dialogs do not offer each
// other's files.
void Assembler::coSBClick()
{
    if (lineUnderConstruction()) {
        return;
    }
    m_codeMemo.clear();
    if (const auto chosen =
            platform::askSaveFileName("Save User Constant Table", kConstantFilter, {}, m_lastUserConstantName)) {
        m_lastUserConstantName = *chosen;
        saveTable(TableId::Constants, *chosen);
    }
    m_codeMemo.clear();
}

} // namespace kivoasm
