/*
 * Ties the editor's text to its source file: saving, loading, clearing and the question before
 * closing. Actions that would discard text go through offerToSave first and stop when it returns
 * false. m_sourceFileName is the shared state, with kUntitled meaning that no file has been chosen
 * yet. The methods return true only when the action went through.
 */
#include "Workspace.h"

#include "KlsFile.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

#include <filesystem>

namespace kivolingo {
namespace {

constexpr const char* kOpenFilter = "KivoLingo|*.kls|Text|*.txt|Exe Files|*|Hex Files|*.hex|All Files|*.*";
constexpr const char* kSaveFilter = "KivoLingo Files|*.kls|Assembler Files|*.asm|All Files|*.*";

void showError(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

// Cuts at the first dot, not the last: "a.b.kls" gives "a", and a name without a dot gives an
// empty stem.
std::string sourceStem(const std::string& sourceFileName)
{
    if (sourceFileName == kUntitled) {
        return kUntitled;
    }
    const std::string name = std::filesystem::path(sourceFileName).filename().string();
    const auto dot = name.find('.');
    return dot == std::string::npos ? std::string{} : name.substr(0, dot);
}

std::string Workspace::SetTheCaption()
{
    const std::string stem = sourceStem(m_sourceFileName);
    if (m_onCaption) {
        m_onCaption("KivoLingo [" + stem + "]");
    }
    return stem;
}

// Name changes go through here so that the caption stays in step.
void Workspace::setSourceFileName(const std::string& path)
{
    m_sourceFileName = path;
    SetTheCaption();
}

bool Workspace::offerToSave(const char* question)
{
    if (!m_editor.modified()) {
        return true;
    }
    const auto answer =
        platform::showMessage(question, platform::MessageType::Confirmation, platform::MessageButtons::YesNoCancel);
    if (answer == platform::Answer::Cancel) {
        return false;
    }
    // "No" lets the caller go on and lose the changes. "Yes" does so only if the save succeeds, so
    // a cancelled file dialog or a write error also stops the caller.
    return answer != platform::Answer::Yes || SaveSBClick();
}

bool Workspace::askSaveName()
{
    const auto chosen = platform::askSaveFileName("Save Basic File", kSaveFilter, {}, "*.kls", "kls");
    if (!chosen) {
        return false;
    }
    setSourceFileName(*chosen);
    return true;
}

bool Workspace::writeSource(const std::string& path)
{
    std::string error;
    // The extension is replaced whatever the name says: a program opened from "prog.txt" is
    // written to "prog.kls".
    if (!saveKlsFile(std::filesystem::path(path).replace_extension(".kls"), m_editor.text(), error)) {
        showError(error);
        return false;
    }
    // Cleared only after a successful write, so after an error the user is still asked before the
    // text is discarded.
    m_editor.setModified(false);
    return true;
}

bool Workspace::SaveSBClick()
{
    if (m_sourceFileName == kUntitled && !askSaveName()) {
        return false;
    }
    return writeSource(m_sourceFileName);
}

bool Workspace::SaveAsSBClick()
{
    return askSaveName() && writeSource(m_sourceFileName);
}

bool Workspace::LoadSBClick()
{
    if (!offerToSave("Save changes before loading new file?")) {
        return false;
    }
    const auto chosen = platform::askOpenFileName("Open Basic File", kOpenFilter, {}, "*.kls");
    if (!chosen) {
        return false;
    }
    const KlsText loaded = loadKlsFile(*chosen);
    // The check comes before the editor is touched, so a failed load leaves the old text and name
    // in place.
    if (!loaded.ok) {
        showError(loaded.error);
        return false;
    }
    m_editor.setText(loaded.text);
    setSourceFileName(*chosen);
    // Runs last, when both the text and the name are those of the new file.
    if (m_onOpened) {
        m_onOpened();
    }
    return true;
}

bool Workspace::ClearSBClick()
{
    if (!offerToSave("Save changes before clearing?")) {
        return false;
    }
    m_editor.setText({});
    // Runs with the text already empty but before the name goes back to kUntitled.
    if (m_onCleared) {
        m_onCleared();
    }
    setSourceFileName(kUntitled);
    return true;
}

// True means the window may close.
bool Workspace::FormCloseQuery()
{
    return offerToSave("Save changes before closing?");
}

} // namespace kivolingo
