/*
 * Holds the state behind the page where chip records are edited: a working copy of one record's
 * fields, the index it came from, and flags for unsaved changes, a name being typed and a pick
 * under way. Choosing a name copies a record into the fields, edits alter that copy, and
 * EnterTheData checks it and writes it to the table. An index of -1 means that the fields belong
 * to no stored record. Leaving asks about unsaved changes and may enter them on the way out.
 */
#include "DeviceEditor.h"

#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"

namespace kivoburner {
namespace {

void showError(const std::string& text)
{
    platform::showMessage(text, platform::MessageType::Error);
}

} // namespace

void DeviceEditor::enterPage()
{
    ClearScreen();
    m_changed = false;
    m_newNameMode = false;
    m_nameFixed = false;
    m_iconPick = m_bitPick = false;
}

void DeviceEditor::ClearScreen()
{
    // These two flags outlive the reset. The changed and name flags are not touched here, so
    // callers clear them.
    const bool cpWarning = fields.cpWarning;
    const bool adapter = fields.adapter;
    fields = EditorFields{};
    fields.cpWarning = cpWarning;
    fields.adapter = adapter;
    m_shown = -1;
}

void DeviceEditor::chooseName(int index)
{
    // Choosing the shown record again must not reload it, or edits made since would be lost.
    if (index == m_shown || index < 0 || index >= m_table.size()) {
        return;
    }
    fields = fieldsOf(m_table.record(index));
    m_shown = index;
    m_changed = false;
}

void DeviceEditor::chooseMode(int mode)
{
    if (mode == 2) {
        // Mode 2 is not kept: the field goes to -1 and the changed flag stays as it was.
        fields.mode = -1;
        return;
    }
    fields.mode = mode;
    m_changed = true;
}

void DeviceEditor::choosePins(int pins)
{
    fields.pins = pins;
    fields.package = packageForPins(pins, fields.package);
    m_changed = true;
}

void DeviceEditor::choosePackage(int package)
{
    fields.package = packageForPins(fields.pins, package);
    m_changed = true;
}

void DeviceEditor::NewButtProc()
{
    if (picking()) {
        return;
    }
    if (!m_newNameMode) {
        // For a shown name containing ICP this press only blanks the name; while it stays blank,
        // the next press goes on to the question below.
        if (m_shown >= 0 && fields.name.find("ICP") != std::string::npos) {
            fields.name.clear();
            return;
        }
        if (m_shown >= 0) {
            const platform::Answer answer = platform::showMessage(
                "Keep data intact?", platform::MessageType::Confirmation, platform::MessageButtons::YesNoCancel);
            if (answer == platform::Answer::Cancel) {
                return;
            }
            if (answer == platform::Answer::No) {
                ClearScreen();
            }
        }
        fields.name.clear();
        m_newNameMode = true;
        m_nameFixed = false;
        // Data kept by a Yes no longer counts as the stored record, so Delete cannot remove that
        // one.
        m_shown = -1;
        return;
    }
    m_newNameMode = false;
    if (!fields.name.empty()) {
        m_nameFixed = true;
        m_changed = true;
    } else {
        m_shown = -1;
    }
}

bool DeviceEditor::EnterButtClick()
{
    if (picking() || m_newNameMode) {
        return false;
    }
    if (fields.name.empty()) {
        showError("Missing chip name");
        return false;
    }
    return EnterTheData();
}

bool DeviceEditor::EnterTheData()
{
    for (const std::string& name : m_table.names()) {
        if (name == fields.name &&
            platform::showMessage("Chip found with same name.\rThis will overwrite old data. Continue?",
                                  platform::MessageType::Confirmation,
                                  platform::MessageButtons::YesNo) == platform::Answer::No) {
            // Declining stores nothing yet returns true, so leave lets the page close while the
            // changed flag stays set.
            return true;
        }
    }
    if (const std::optional<CheckFailure> failure = CheckNewData(fields)) {
        platform::showMessage(failure->text, failure->confirmation ? platform::MessageType::Confirmation
                                                                   : platform::MessageType::Error);
        return false;
    }
    const std::optional<int> stored = m_table.StoreRecord(recordOf(fields));
    if (!stored) {
        return false;
    }
    m_changed = false;
    m_nameFixed = false;
    m_shown = *stored;
    return true;
}

void DeviceEditor::DelButtClick()
{
    if (picking() || m_newNameMode) {
        return;
    }
    if (m_shown < 0) {
        ClearScreen();
        fields.name.clear();
        m_changed = false;
        m_newNameMode = false;
        m_nameFixed = false;
        return;
    }
    if (m_table.DeleteRecord(m_shown)) {
        ClearScreen();
        m_changed = false;
    }
}

bool DeviceEditor::WarnNewChanges()
{
    // A record under a new name is asked about as a known one is, so it is never dropped without a word.
    if (!m_changed) {
        return true;
    }
    // True means leave without entering, which is the No answer; Yes gives false and leads leave
    // to EnterButtClick.
    return platform::showMessage("Data has been changed. Do you wish to enter it?", platform::MessageType::Warning,
                                 platform::MessageButtons::YesNo) == platform::Answer::No;
}

bool DeviceEditor::leave()
{
    if (picking()) {
        return false;
    }
    m_nameFixed = false;
    const bool withoutEntering = WarnNewChanges();
    // EnterButtClick refuses while a name is being typed, so the mode has to end before it is
    // called.
    m_newNameMode = false;
    if (withoutEntering) {
        return true;
    }
    // The empty name is tested first, so that its error is shown once, below, and not by
    // EnterButtClick as well.
    if (!fields.name.empty() && EnterButtClick()) {
        return true;
    }
    if (fields.name.empty()) {
        showError("Missing chip name");
    }
    return platform::showMessage("There was a data problem. Do you still wish to exit?",
                                 platform::MessageType::Confirmation,
                                 platform::MessageButtons::YesNo) == platform::Answer::Yes;
}

void DeviceEditor::IconButtClick()
{
    if (fields.name.empty() || m_newNameMode || m_bitPick) {
        return;
    }
    m_changed = true;
    m_iconPick = !m_iconPick;
}

void DeviceEditor::BitButtClick()
{
    if (fields.name.empty() || m_newNameMode || m_iconPick) {
        return;
    }
    m_changed = true;
    m_bitPick = !m_bitPick;
}

void DeviceEditor::fuseClicked(int bit, const std::filesystem::path& iconFolder)
{
    if (m_bitPick) {
        m_bitPick = false;
        // A bit that has a test loses it; otherwise it takes the first free slot. With slots
        // holding 3, -1 and 5, a click on 5 frees the third, while a click on 7 fills the second.
        for (auto& test : fields.bitTests) {
            if (test.bit == bit) {
                test = {-1, false};
                return;
            }
        }
        for (auto& test : fields.bitTests) {
            if (test.bit < 0) {
                test = {bit, false};
                return;
            }
        }
        return;
    }
    if (!m_iconPick) {
        return;
    }
    // One click ends the pick, even when the file dialogue is then cancelled.
    m_iconPick = false;
    for (auto& icon : fields.icons) {
        if (icon.bit == bit) {
            icon = {-1, {}};
            return;
        }
    }
    ChipRecord::IconSlot* free = nullptr;
    for (auto& icon : fields.icons) {
        if (icon.bit < 0) {
            free = &icon;
            break;
        }
    }
    if (!free) {
        return;
    }
    const std::optional<std::string> chosen =
        platform::askOpenFileName("ICON LOAD", "Bitmaps|*.bmp", iconFolder.string());
    if (!chosen) {
        return;
    }
    const std::string file = std::filesystem::path(*chosen).filename().string();
    // Two bits cannot share an icon file; the names are compared exactly, so a different case
    // counts as another file.
    for (const auto& icon : fields.icons) {
        if (icon.file == file) {
            showError("This icon is in use");
            return;
        }
    }
    *free = {bit, file};
}

} // namespace kivoburner
