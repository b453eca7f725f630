/*
 * Saves the circuit to a schematic file and loads it back, with a dialog for the file name. Both
 * commands need mayEdit(), remember the folder of the chosen file and set the working folder back
 * to the start folder once the dialog is done. Loading reads the whole file into a separate result
 * first, so a file that cannot be read leaves the board untouched.
 */
#include "MainWindow.h"
#include "bench/core/SchematicFile.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "platform/core/TextFileWriter.h"

#include <filesystem>
#include <fstream>

namespace kivobench {

namespace {

constexpr const char* kSchematicFilter = "Schematics (*.cct)|*.cct|All Files (*.*)|*.*";

} // namespace

void MainWindow::backToStartFolder()
{
    // With an error code the call does not throw; if the folder cannot be entered, the working
    // folder stays as it is.
    std::error_code ignored;
    std::filesystem::current_path(m_bench.startFolder(), ignored);
}

// Returns true only when the file was written; an empty board, a cancelled dialog and a failed
// write all give false.
bool MainWindow::SaveSBClick()
{
    if (!mayEdit() || m_bench.circuit().ComponentTotal() == 0) {
        return false;
    }
    const BenchOptions& options = m_bench.options();
    // The null pointer leaves the options out of the text. The text is made before the dialog
    // opens, from the circuit as it is at the click.
    const std::string text = schematicText(m_bench.circuit(), options.saveOptions ? &options : nullptr);
    const std::optional<std::string> path =
        platform::askSaveFileName("Save Schematic File", kSchematicFilter, m_bench.lastFileFolder(), "*.cct");
    bool saved = false;
    if (path) {
        m_bench.setLastFileFolder(std::filesystem::path(*path).parent_path().string());
        const platform::WriteOutcome outcome = platform::writeTextFile(*path, text);
        if (outcome.ok()) {
            // Only a successful write clears the changed mark and takes over the name.
            m_editor.setSchematicChanged(false);
            m_bench.caption().setCircuitFile(*path);
            showCaption();
            saved = true;
        } else {
            platform::showMessage(outcome.error, platform::MessageType::Error);
        }
    }
    backToStartFolder();
    return saved;
}

void MainWindow::LdComSBClick()
{
    if (!mayEdit()) {
        return;
    }
    // The file first, then the question, so that a cancelled dialog leaves the board as it was.
    const std::optional<std::string> path =
        platform::askOpenFileName("Open Schematic File", kSchematicFilter, m_bench.lastFileFolder(), "*.cct");
    if (path) {
        m_bench.setLastFileFolder(std::filesystem::path(*path).parent_path().string());
        loadSchematic(*path);
    }
    backToStartFolder();
}

void MainWindow::loadSchematic(const std::string& path)
{
    if (m_bench.circuit().ComponentTotal() > 0) {
        platform::messageBeep(platform::BeepKind::Warning);
        if (platform::showMessage("This action will clear the screen. Continue?", platform::MessageType::Confirmation,
                                  platform::MessageButtons::YesNo) != platform::Answer::Yes) {
            return;
        }
    }
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives the same kind of result as one that cannot be read, so
    // one test handles both.
    SchematicRead read = in ? readSchematic(in, std::filesystem::path(path).filename().string(), m_bench.options())
                            : SchematicRead{std::nullopt, "Cannot open the file " + path + "."};
    if (!read.schematic) {
        platform::messageBeep(platform::BeepKind::Warning);
        platform::showMessage(read.error, platform::MessageType::Error);
        return;
    }
    m_editor.ClearEverything();
    followSinglePartWindows(); // the terminal closes, and a converter read comes in at 0 volts
    m_bench.circuit() = read.schematic->circuit;
    // A file without options leaves the current ones in force.
    if (read.schematic->options) {
        m_bench.options() = *read.schematic->options;
    }
    // Must follow the assignment of the circuit, which it searches for the port interface.
    followPortInterface(true);
    m_bench.caption().setCircuitFile(path);
    showCaption();
    redrawBoard();
}

} // namespace kivobench
