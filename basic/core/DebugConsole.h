#pragma once

#include "BoardDialogue.h"
#include "SymbolList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kivolingo {

// The debug console of a program compiled with DebugMode: the commands its buttons send to the board, the debug
// states of the reply handler, the break point and the map from the step numbers the chip reports to editor lines.
// Buttons are refused by the flags below; the window also enables each one by the same test.
class DebugConsole {
public:
    struct View {
        std::function<void(const std::string&)> inMemo;  // "Message Text"
        std::function<void(const std::string&)> outMemo; // "Data Text"
        std::function<void()> clearMemos;
        std::function<void(const std::string&)> status;
        std::function<void(const std::string&)> errorBox;
        std::function<bool(const std::string&)> confirm; // Yes/No; true for Yes
        std::function<void(int line)> selectLine;
        std::function<void()> removeSelection;
        std::function<void(int line, bool red)> markLine; // the break line's colour
        std::function<void(const std::string&)> connectPicture;
        std::function<void(const std::string&)> clearPicture;
        std::function<void(bool dockControls)> drawControlPanel; // false: the picture strip stands in its place
        std::function<void(bool shown)> layOut;                  // the console shown, the editor read-only
        std::function<std::string()> readText;                   // RRegEdit
        std::function<std::string()> writeText;                  // WRegEdit
        std::function<void()> changed;                           // a flag the buttons follow changed
    };

    DebugConsole(BoardDialogue& dialogue, View view);

    // The compiled program: the editor line of each step (StatementLineMap) and its Symbols.
    void setProgram(const std::vector<std::string>& statementLineMap, const SymbolList& symbols);
    // The compile driver's reset at the start of every compile (it sends "Q" itself) and its choice at the end.
    void compileStarted();
    void compiled(bool debugProgram);

    void DebugButtClick();
    void StepButtClick();
    void RunButtClick();
    void StopButtClick();
    void PauseSBClick();
    void ReadButtClick();
    void WriteButtClick();
    void ClearButtClick();
    // Empties both memos without asking: they belonged to another program.
    void forgetMemos();
    void ExitDebugSBClick();
    // The line the editor's hit test found under a mouse release.
    void EditorLineClicked(int line);
    void ShowDebugWindows(bool show);
    // Every line either memo gets, the board dialogue's "IN> quit" and "IN> character error" too.
    void addInLine(const std::string& line);

    bool canConnect() const;
    bool canStep() const;
    bool canRun() const { return canStep(); }
    bool canStop() const;
    bool canPause() const;
    bool canReadOrWrite() const;
    bool canClear() const;
    bool canExit() const;

    bool DebugWindowsShown() const { return m_shown; }
    int BreakStatement() const { return m_breakStatement; }
    // The editor line of a reported step, or -1 when the map has none.
    int lineOfStep(int step) const;

private:
    void reply(int state, std::uint8_t byte);
    void stepReached(std::uint8_t step, const char* line);
    void endConnection();
    void finish();
    void showValue(int value);
    void addOutLine(const std::string& line);
    void memoChanged();
    void send(std::uint8_t byte);
    void removeBreakPoint();

    BoardDialogue& m_dialogue;
    View m_view;
    std::vector<int> m_stepLines;
    SymbolList m_symbols;
    bool m_shown = false;
    bool m_pauseSent = false;
    bool m_memosChanged = false;
    int m_breakStatement = -1;
    int m_breakLine = -1;
    // The read in flight: how to show it and under which name.
    bool m_showHex = false;
    bool m_showBinary = false;
    bool m_readWord = false;
    std::string m_readName;
    int m_savedByte = 0;
    int m_highByteAddress = 0;
};

} // namespace kivolingo
