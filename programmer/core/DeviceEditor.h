#pragma once

#include "DeviceTable.h"
#include "EditorRecord.h"

#include <filesystem>

namespace kivoburner {

// The device-table editor (the Spec Sheet page): one record's fields, browsing, a new name in two presses of New,
// Enter with its checks, Delete, and the pick modes that tie a bit test or an icon to a fuse box.
class DeviceEditor {
public:
    explicit DeviceEditor(DeviceTable& table) : m_table(table) {}

    EditorFields fields;
    int shownRecord() const { return m_shown; }
    bool dataChanged() const { return m_changed; }
    bool newNameMode() const { return m_newNameMode; }
    bool nameFixed() const { return m_nameFixed; }
    bool iconPickMode() const { return m_iconPick; }
    bool bitPickMode() const { return m_bitPick; }
    bool picking() const { return m_iconPick || m_bitPick; }

    void enterPage();
    void ClearScreen();
    void chooseName(int index);
    void markChanged() { m_changed = true; }
    void clearChanged() { m_changed = false; }
    // The lists: a serial EEPROM is not made here; the pins decide the package where only one exists.
    void chooseMode(int mode);
    void choosePins(int pins);
    void choosePackage(int package);

    void NewButtProc();
    // Enter: true when the editor may be left (stored, or nothing to store).
    bool EnterButtClick();
    void DelButtClick();
    // Exit and the page corner: true when the page may be left.
    bool leave();
    // True when the page may be left without entering; asks whenever there are changes, also under a new name.
    bool WarnNewChanges();
    void IconButtClick();
    void BitButtClick();
    // A click on the fuse box of a bit; in the icon pick mode the icon file is chosen from iconFolder.
    void fuseClicked(int bit, const std::filesystem::path& iconFolder);

private:
    bool EnterTheData();

    DeviceTable& m_table;
    int m_shown = -1;
    bool m_changed = false;
    bool m_newNameMode = false;
    bool m_nameFixed = false;
    bool m_iconPick = false;
    bool m_bitPick = false;
};

} // namespace kivoburner
