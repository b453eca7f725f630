/*
 * Runs one compile from the editor's lines to an .asm file, and on to the assembler when one is
 * switched on. Any translation outcome but Done removes the earlier output files, reports the
 * error and returns false. After a good translation the source needs a file name, because the
 * output paths are that name with another extension. Only then are the finished lines written and
 * shown, and a started assembler's exit status decides between Success and Fail.
 */
#include "CompileCommand.h"

#include "AssemblerRun.h"
#include "platform/core/Messages.h"
#include "platform/core/Random.h"

#include <filesystem>
#include <fstream>

namespace kivolingo {
namespace {

void error(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

bool saveAssemblerFile(const std::string& path, const std::vector<std::string>& lines)
{
    // Binary mode keeps each line end a single "\n" on every platform.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) {
        out << line << "\n";
    }
    // Closing writes out what is still buffered, so a full disk shows in the state returned below;
    // a file that could not be opened gives false too.
    out.close();
    return static_cast<bool>(out);
}

bool CompileCommand::CompileSBClick(const std::vector<std::string>& lines, const View& view)
{
    const auto status = [&](const std::string& text) { view.progress.status(text); };
    view.romWords("ROM words used = 0");
    m_board.SendChar('Q');
    platform::Random::program().seedFromClock();
    m_translation = translate(lines, m_notes, platform::Random::program().below(255), view.progress);
    const Translation& t = m_translation;
    if (t.outcome != Translation::Outcome::Done) {
        removeEarlierOutput(true);
    }
    switch (t.outcome) {
    case Translation::Outcome::ParseError:
        status({});
        error(t.error);
        view.selectLine(t.errorLine);
        status("Fail");
        return false;
    case Translation::Outcome::GenerateError:
        status("Fail");
        error(t.error);
        if (t.errorLine >= 0) {
            view.selectLine(t.errorLine);
        }
        return false;
    case Translation::Outcome::TooBig:
    case Translation::Outcome::OpenFor:
        view.romWords("ROM words used = " + std::to_string(t.romWords));
        error(t.error);
        if (t.errorLine >= 0) {
            view.selectLine(t.errorLine);
        }
        status("Fail");
        return false;
    case Translation::Outcome::Done:
        break;
    }
    view.romWords("ROM words used = " + std::to_string(t.romWords));
    if (m_workspace.SourceFileName() == kUntitled) {
        // An untitled source has no path to derive the .asm name from, so the compile ends here
        // when the save does not go through.
        view.showSource(t.OutputList);
        // The source goes to its .kls name, so the .asm written beside it never replaces it.
        if (!m_workspace.SaveSBClick()) {
            return false;
        }
    }
    // Until the assembler has run on the new text, a hex file beside the source would be the last program's.
    removeEarlierOutput(false);
    // The output is finished in a copy, so m_translation keeps the lines as the translation left
    // them.
    std::vector<std::string> output = t.OutputList;
    finishOutput(output, m_workspace.SetTheCaption(), view.progress);
    const std::string asmPath = std::filesystem::path(m_workspace.SourceFileName()).replace_extension(".asm").string();
    if (!saveAssemblerFile(asmPath, output)) {
        error("Cannot write the file " + asmPath + ".");
        status("Fail");
        return false;
    }
    view.showSource(output);
    // With the assembler switched off the right side is not run, and the written .asm alone counts
    // as success.
    if (m_assembler.RunAssembler() && !runChosenAssembler(asmPath, view)) {
        status("Fail");
        return false;
    }
    status("Success");
    return true;
}

void CompileCommand::removeEarlierOutput(bool assemblerTextToo)
{
    if (m_workspace.SourceFileName() == kUntitled) {
        return;
    }
    std::filesystem::path path(m_workspace.SourceFileName());
    // Given an error_code, remove reports a file system error there instead of throwing, so a file
    // that cannot be deleted does not stop the compile.
    std::error_code ignored;
    std::filesystem::remove(path.replace_extension(".hex"), ignored);
    if (assemblerTextToo) {
        // The simulators load the assembler's listing.
        std::filesystem::remove(path.replace_extension(".asm"), ignored);
        std::filesystem::remove(path.replace_extension(".lst"), ignored);
    }
}

bool CompileCommand::runChosenAssembler(const std::string& asmPath, const View& view)
{
    const AssemblerRun run = runAssembler(m_assembler.AssemblerPath(), asmPath);
    if (!run.started) {
        m_assembler.forget();
        view.assemblerChanged();
        error("Could not run chosen assembler.\r\rPlease press Assembler Button to reload assembler details.");
        // The .asm is written; only the assembler is missing.
        return true;
    }
    if (run.exitStatus == 0) {
        return true;
    }
    error("The assembler stopped with exit status " + std::to_string(run.exitStatus) + ".\r\r" + run.output);
    return false;
}

} // namespace kivolingo
