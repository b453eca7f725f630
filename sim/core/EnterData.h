#pragma once

#include "lib/pic/RegisterFile.h"
#include "sim/core/EnterDataListener.h"
#include "sim/core/RegisterLabels.h"

#include <string>

namespace kivosim {

class ModulePortA;

// The Enter Data dialog's logic: a new value for one register, or a new label for it, in decimal, hex or binary.
// Values go through the register file's write masks to both banks; labels name both banks' rows of a shared
// register. The widget shows this state and forwards keys, pastes and clicks.
class EnterData {
public:
    static constexpr const char* kWCaption = "W Reg Data";
    static constexpr const char* kIdleCaption = "RAM Data";

    EnterData(RegisterFile& registers, RegisterLabels& labels, EnterDataListener* listener = nullptr,
              ModulePortA* portA = nullptr);

    void setListener(EnterDataListener* listener) { m_listener = listener; }
    void setPortAModule(ModulePortA* portA) { m_portA = portA; }

    // Opens the dialog on a register row: false (after a beep and "Unimplemented RAM location.") for a location
    // that does not exist; else the mode and caption are set and the caller shows the dialog.
    bool openFor(int row);
    // The W panel's entry: its text, caption "W Reg Data", data mode on row 258.
    void openForW(const std::string& wText);

    void SetDataMode();
    void SetTextMode();
    void DatRBClick() { SetDataMode(); }
    void TexRBClick() { SetTextMode(); }
    void DecRBClick() { changeRadix(Radix::Decimal); }
    void HexRBClick() { changeRadix(Radix::Hex); }
    void BinRBClick() { changeRadix(Radix::Binary); }
    void changeRadix(int radix);

    // One typed key: true when it passes. In data mode a refused key beeps and shows the radix's message.
    bool Edit1KeyPress(char key);
    // A whole new entry (a paste, for example): taken when every character is allowed, else refused as a key is
    // and the entry stays as it was. Data mode upper-cases it.
    bool editText(const std::string& text);

    void DataValueCheck();
    // Stores the entry and closes: false when the entry could not be read (it stays open, with the message).
    bool OkButtClick();
    void CanButClick();
    void WriteRAMData(int row);
    void UpdateDisplayPan(const std::string& text);
    void SetRamPage(bool withSound);
    void SetInputFormCaption();

    const std::string& caption() const { return m_caption; }
    void setCaption(std::string caption) { m_caption = std::move(caption); }
    const std::string& entry() const { return m_entry; }
    void setEntry(std::string text) { m_entry = std::move(text); }
    int selectedRow() const { return m_row; }
    void setSelectedRow(int row) { m_row = row; }
    // The radix of the dialog and of its checked radix button.
    int radix() const { return m_radix; }
    // Selecting a register in the RAM grid: the dialog's radix and the entry length follow that row.
    void setRadixFromRow(int row);
    void setRadix(int radix);
    int maxLength() const { return m_maxLength; }
    bool dataMode() const { return m_dataMode; }
    bool dataEnabled() const { return m_dataEnabled; }
    bool labelEnabled() const { return m_labelEnabled; }
    bool radixEnabled() const { return m_radixEnabled; }
    // The mode buttons as the window has set them.
    void setModeState(bool dataMode, bool dataEnabled, bool labelEnabled)
    {
        m_dataMode = dataMode;
        m_dataEnabled = dataEnabled;
        m_labelEnabled = labelEnabled;
    }
    int ramPage() const { return m_ramPage; }
    void setRamPageFlag(int page) { m_ramPage = page; }

    // The message a refused key or text gets in the current radix.
    std::string refusalText() const;

private:
    bool isW() const { return m_caption == kWCaption; }
    bool keyAllowed(char key) const;
    void refuse() const;
    // The entry read in the dialog's radix; nothing when it is not such a number.
    bool readEntry(int& value) const;
    static int lengthOf(int radix);
    void finish(bool accepted);

    RegisterFile& m_registers;
    RegisterLabels& m_labels;
    EnterDataListener* m_listener;
    ModulePortA* m_portA;
    std::string m_caption = kIdleCaption;
    std::string m_entry;
    int m_row = 1;
    int m_radix = Radix::Decimal;
    int m_maxLength = 3;
    bool m_dataMode = true;
    bool m_dataEnabled = true;
    bool m_labelEnabled = true;
    bool m_radixEnabled = true;
    int m_ramPage = 0;
};

} // namespace kivosim
