#pragma once

#include "SourceEditor.h"

#include <functional>
#include <string>

namespace kivolingo {

inline constexpr const char* kUntitled = "Untitled";

// The file name of a source without its folder, up to its first "."; "Untitled" while it has no file.
std::string sourceStem(const std::string& sourceFileName);

// The source file behind the editor: Open, Save, Save As and Clear with their questions, and the window caption.
class Workspace {
public:
    explicit Workspace(SourceEditor& editor) : m_editor(editor) {}

    const std::string& SourceFileName() const { return m_sourceFileName; }
    // Called with the new caption whenever the file name changes.
    void setOnCaption(std::function<void(const std::string&)> onCaption) { m_onCaption = std::move(onCaption); }
    // Called after Clear has emptied the editor, for the lists and windows that hold generated text.
    void setOnCleared(std::function<void()> onCleared) { m_onCleared = std::move(onCleared); }
    // Called after Open has put a file's text in the editor.
    void setOnOpened(std::function<void()> onOpened) { m_onOpened = std::move(onOpened); }

    // Each returns true when it did its work (a save: the file is written).
    bool LoadSBClick();
    bool SaveSBClick();
    bool SaveAsSBClick();
    bool ClearSBClick();
    // Whether the program may close: an unsaved text is offered for saving first.
    bool FormCloseQuery();

    // The stem of the source's file name (up to its first "."), after updating the caption.
    std::string SetTheCaption();
    void setSourceFileName(const std::string& path);
    // Writes the editor's text under the name, its extension replaced by ".kls".
    bool writeSource(const std::string& path);

private:
    // Yes saves (and a failed or cancelled save stops the command), No goes on, Cancel stops.
    bool offerToSave(const char* question);
    bool askSaveName();

    SourceEditor& m_editor;
    std::string m_sourceFileName = kUntitled;
    std::function<void(const std::string&)> m_onCaption;
    std::function<void()> m_onCleared;
    std::function<void()> m_onOpened;
};

} // namespace kivolingo
