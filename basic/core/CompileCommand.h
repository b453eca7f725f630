#pragma once

#include "AssemblerChoice.h"
#include "BoardPort.h"
#include "NoteTable.h"
#include "Translation.h"
#include "Workspace.h"

#include <functional>
#include <string>
#include <vector>

namespace kivolingo {

// The Compile button: translate the editor's lines, name the output (asking for a file name while the source is
// untitled), save the .asm beside the .kls and start the chosen assembler, showing each phase and its outcome.
class CompileCommand {
public:
    struct View {
        CompileProgress progress;
        std::function<void(const std::string&)> romWords;                // "ROM words used = n"
        std::function<void(const std::vector<std::string>&)> showSource; // the "Source Code" window
        std::function<void(int)> selectLine;
        std::function<void()> assemblerChanged; // the choice was switched off
    };

    CompileCommand(Workspace& workspace, AssemblerChoice& assembler, BoardPort& board, const NoteTable& notes)
        : m_workspace(workspace), m_assembler(assembler), m_board(board), m_notes(notes)
    {
    }

    // True when the .asm was written (and the assembler, when it runs, succeeded).
    bool CompileSBClick(const std::vector<std::string>& lines, const View& view);
    const Translation& translation() const { return m_translation; }

private:
    bool runChosenAssembler(const std::string& asmPath, const View& view);
    // A failed compile takes the earlier .asm, .hex and .lst away, so that Program (or a simulator) cannot take the
    // last program instead.
    void removeEarlierOutput(bool assemblerTextToo);

    Workspace& m_workspace;
    AssemblerChoice& m_assembler;
    BoardPort& m_board;
    const NoteTable& m_notes;
    Translation m_translation;
};

// Writes the lines as a text file; false when it cannot be written completely.
bool saveAssemblerFile(const std::string& path, const std::vector<std::string>& lines);

} // namespace kivolingo
