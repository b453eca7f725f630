/*
 * Runs the dialog that edits one register's value or name, with m_row, m_entry, m_radix and
 * m_dataMode as its shared state. openFor or openForW comes first and fills the entry;
 * Edit1KeyPress and editText then let in only digits of the current radix while a value is edited.
 * OkButtClick tidies the entry with DataValueCheck, turns it into a number with readEntry, stores
 * it and then carries out what that register's change brings along. Listener and port A may be
 * null, and each use tests for that.
 */
#include "EnterData.h"

#include "lib/numbers/NumberText.h"
#include "platform/core/Desktop.h"
#include "platform/core/Messages.h"
#include "sim/core/ModulePortA.h"

#include <algorithm>
#include <cctype>

namespace kivosim {
namespace {

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c)
{
    return isDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool isBinaryDigit(char c)
{
    return c == '0' || c == '1';
}

bool digitOfRadix(char c, int radix)
{
    switch (radix) {
    case Radix::Hex:
        return isHexDigit(c);
    case Radix::Binary:
        return isBinaryDigit(c);
    default:
        return isDecimalDigit(c);
    }
}

bool allDigitsOf(const std::string& text, int radix)
{
    // An empty text passes, which lets editText clear the field; readEntry therefore tests for
    // empty itself.
    return std::all_of(text.begin(), text.end(), [radix](char c) { return digitOfRadix(c, radix); });
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// A decimal text of any length, saturated at 256 so that long entries cannot overflow.
int decimalValue(const std::string& digits)
{
    int value = 0;
    for (char c : digits) {
        // Once at 256 the value stays there, since 256 * 10 plus a digit is capped again; callers
        // then cut it to 255.
        value = std::min(256, value * 10 + (c - '0'));
    }
    return value;
}

constexpr char kBackspace = '\b';
constexpr char kEnter = '\r';

} // namespace

EnterData::EnterData(RegisterFile& registers, RegisterLabels& labels, EnterDataListener* listener, ModulePortA* portA)
    : m_registers(registers), m_labels(labels), m_listener(listener), m_portA(portA)
{
}

// False means nothing was opened: the row is invalid or, after a message, unimplemented. The mode
// of the last opening is used again, so a name edit is followed by another name edit until
// SetDataMode or openForW changes it.
bool EnterData::openFor(int row)
{
    if (!RegisterFile::isValidRow(row)) {
        return false;
    }
    m_row = row;
    m_dataEnabled = true;
    m_labelEnabled = !isW();
    if (row == Row::INDF || row == Row::INDF1) {
        // INDF is no storage of its own: it has only a name.
        m_dataEnabled = false;
        m_dataMode = false;
    }
    if (RegisterFile::isUnimplemented(row)) {
        platform::messageBeep(platform::BeepKind::Warning);
        platform::showMessage("Unimplemented RAM location.", platform::MessageType::Information);
        return false;
    }
    if (m_dataMode) {
        SetDataMode();
    } else {
        SetTextMode();
    }
    SetInputFormCaption();
    return true;
}

void EnterData::openForW(const std::string& wText)
{
    m_entry = wText;
    m_caption = kWCaption;
    m_dataMode = true;
    // The row must be set before SetDataMode, which takes the radix from it and, for W, leaves the
    // entry and caption given here as they are.
    m_row = Row::W;
    SetDataMode();
}

void EnterData::SetDataMode()
{
    m_dataMode = true;
    m_radixEnabled = true;
    if (!isW()) {
        SetInputFormCaption();
        m_entry = m_labels.valueText(m_registers, m_row);
    }
    // The radix must match the text just loaded, because keyAllowed and readEntry judge the entry
    // by m_radix.
    setRadixFromRow(m_row);
}

void EnterData::SetTextMode()
{
    m_dataMode = false;
    m_maxLength = 10;
    m_entry = m_labels.name(m_row);
    SetInputFormCaption();
    m_radixEnabled = false;
}

void EnterData::setRadixFromRow(int row)
{
    setRadix(m_labels.radix(row));
}

void EnterData::setRadix(int radix)
{
    if (radix >= Radix::Decimal && radix <= Radix::Binary) {
        m_radix = radix;
        m_maxLength = lengthOf(radix);
    }
}

// The digits a byte needs: 255, FF or 11111111.
int EnterData::lengthOf(int radix)
{
    switch (radix) {
    case Radix::Hex:
        return 2;
    case Radix::Binary:
        return 8;
    default:
        return 3;
    }
}

void EnterData::SetInputFormCaption()
{
    if (isW()) {
        return;
    }
    switch (m_row) {
    case Row::TMR0:
        m_caption = "RTCC";
        break;
    case Row::PCL:
        m_caption = "PCL";
        break;
    case Row::STATUS:
        m_caption = "STATUS";
        break;
    case Row::FSR:
        m_caption = "FSR";
        break;
    case Row::PORTA:
        m_caption = "PORTA";
        break;
    case Row::PORTB:
        m_caption = "PORTB";
        break;
    case Row::EEDATA:
        m_caption = "EEDATA";
        break;
    case Row::EEADR:
        m_caption = "EEADR";
        break;
    case Row::PCLATH:
        m_caption = "PCLATH";
        break;
    case Row::INTCON:
        m_caption = "INTCON";
        break;
    case Row::OPTION:
        m_caption = "OPTION";
        break;
    case Row::TRISA:
        m_caption = "TRISA";
        break;
    case Row::TRISB:
        m_caption = "TRISB";
        break;
    case Row::EECON1:
        m_caption = "EECON1";
        break;
    case Row::EECON2:
        m_caption = "EECON2";
        break;
    default:
        m_caption = "RAM [" + m_labels.name(m_row) + "]";
        break;
    }
}

// The entry is read in the old radix, so m_radix may change only after that. Decimal 300 is cut to
// 255 first and NewRadix gets "255"; an entry that cannot be read is refused and the old radix
// stays.
void EnterData::changeRadix(int radix)
{
    if (radix == m_radix || radix < Radix::Decimal || radix > Radix::Binary) {
        return;
    }
    DataValueCheck();
    int value = 0;
    if (!readEntry(value)) {
        refuse();
        return;
    }
    m_entry = NewRadix(std::to_string(value), radix);
    m_radix = radix;
    m_maxLength = lengthOf(radix);
}

std::string EnterData::refusalText() const
{
    switch (m_radix) {
    case Radix::Hex:
        return "Use Hex Numbers only!";
    case Radix::Binary:
        return "Use Binary Numbers only!";
    default:
        return "Use 0..9 only!";
    }
}

void EnterData::refuse() const
{
    platform::messageBeep(platform::BeepKind::Information);
    platform::showMessage(refusalText(), platform::MessageType::Information);
}

bool EnterData::keyAllowed(char key) const
{
    return key == kBackspace || key == kEnter || digitOfRadix(key, m_radix);
}

bool EnterData::Edit1KeyPress(char key)
{
    if (!m_dataMode) {
        return true;
    }
    if (!keyAllowed(key)) {
        refuse();
        return false;
    }
    // The key is not in m_entry yet, so this looks at the text before it: 1A0 is 416 and becomes
    // FF, while FF is 255 and stays.
    if (m_radix == Radix::Hex && allDigitsOf(m_entry, Radix::Hex) && std::stoi(HexToDec(upper(m_entry))) >= 256) {
        // The largest byte, written in the entry's own radix.
        m_entry = "FF";
    }
    return true;
}

bool EnterData::editText(const std::string& text)
{
    if (!m_dataMode) {
        m_entry = text;
        return true;
    }
    // The text is taken whole or not at all; on refusal the old entry stays.
    if (!allDigitsOf(text, m_radix)) {
        refuse();
        return false;
    }
    m_entry = upper(text);
    return true;
}

// Brings the entry to its full form: an empty one counts as 0, hex 7 becomes 07, binary 101
// becomes 00000101 and decimal 300 becomes 255. Text with foreign digits, or with too many hex or
// binary digits, is left for readEntry to refuse.
void EnterData::DataValueCheck()
{
    if (m_entry.empty()) {
        m_entry = "0";
    }
    if (!allDigitsOf(m_entry, m_radix)) {
        return;
    }
    switch (m_radix) {
    case Radix::Hex:
        m_entry = upper(m_entry);
        if (m_entry.size() == 1) {
            m_entry = "0" + m_entry;
        }
        break;
    case Radix::Binary:
        if (m_entry.size() < 8) {
            m_entry = std::string(8 - m_entry.size(), '0') + m_entry;
        }
        break;
    default:
        m_entry = std::to_string(std::min(255, decimalValue(m_entry)));
        break;
    }
}

// value is written only on success. Hex or binary that is too long is refused, even 0FF, whereas a
// decimal is cut to 255, so the result fits a byte in every radix.
bool EnterData::readEntry(int& value) const
{
    if (m_entry.empty() || !allDigitsOf(m_entry, m_radix)) {
        return false;
    }
    switch (m_radix) {
    case Radix::Hex:
        if (m_entry.size() > 2) {
            return false;
        }
        value = std::stoi(HexToDec(upper(m_entry)));
        return true;
    case Radix::Binary:
        if (m_entry.size() > 8) {
            return false;
        }
        value = std::stoi(BinaryToDec(m_entry));
        return true;
    default:
        value = std::min(255, decimalValue(m_entry));
        return true;
    }
}

bool EnterData::OkButtClick()
{
    if (m_dataMode) {
        DataValueCheck();
        int value = 0;
        if (!readEntry(value)) {
            refuse();
            // The dialog stays open, because finish is not called.
            return false;
        }
        if (isW()) {
            m_registers.setValueOnly(Row::W, static_cast<std::uint8_t>(value));
            m_labels.setRadix(Row::W, m_radix);
            m_labelEnabled = true;
            if (m_listener) {
                m_listener->registerWritten(Row::W, m_entry);
            }
        } else {
            WriteRAMData(m_row);
            // The text is read back from the register, since what was stored is the result of
            // RAMNewDataCheck and not the typed number.
            UpdateDisplayPan(m_labels.valueText(m_registers, m_row));
        }
    } else {
        m_labels.setName(m_row, m_entry);
        // A register seen in both banks has two rows, and both must get the name.
        if (RegisterFile::TestForDuplication(m_row)) {
            m_labels.setName(RegisterFile::twinRow(m_row), m_entry);
        }
        if (m_listener) {
            m_listener->labelChanged(m_row, m_entry);
        }
        m_dataEnabled = false;
        m_labelEnabled = false;
    }
    finish(true);
    return true;
}

void EnterData::CanButClick()
{
    finish(false);
}

void EnterData::finish(bool accepted)
{
    m_caption = kIdleCaption;
    if (m_listener) {
        m_listener->dialogClosed(accepted);
    }
}

void EnterData::WriteRAMData(int row)
{
    int value = 0;
    if (!readEntry(value)) {
        return;
    }
    // The shared cell shows a register seen in both banks in both rows at once; only the radix is per row.
    m_registers.setValueOnly(row, m_registers.RAMNewDataCheck(static_cast<std::uint8_t>(value), row));
    m_labels.setRadix(row, m_radix);
    if (RegisterFile::TestForDuplication(row)) {
        m_labels.setRadix(RegisterFile::twinRow(row), m_radix);
    }
}

// Runs after the store, because cases such as STATUS and TRISA read the new value from the
// registers. Rows without a case only tell the listener.
void EnterData::UpdateDisplayPan(const std::string& text)
{
    switch (m_row) {
    case Row::TMR0:
        if (m_listener) {
            m_listener->prescalerCleared();
        }
        break;
    case Row::STATUS:
    case Row::STATUS1:
        SetRamPage(true);
        break;
    case Row::PORTA:
        if (m_portA) {
            m_portA->settleSchmitt();
        }
        m_registers.PortAControl();
        break;
    case Row::PORTB:
        m_registers.PortBControl();
        break;
    case Row::OPTION:
        if (m_listener) {
            m_listener->optionWritten();
        }
        // OPTION holds port B's pull-up bit, so port B is worked out again.
        m_registers.PortBControl();
        break;
    case Row::TRISA:
        // The shadow takes the stored value, and is set before the port is worked out.
        m_registers.TrisAShadow = m_registers.value(Row::TRISA);
        if (m_portA) {
            m_portA->settleSchmitt();
        }
        m_registers.PortAControl();
        break;
    case Row::TRISB:
        m_registers.TrisBShadow = m_registers.value(Row::TRISB);
        m_registers.PortBControl();
        break;
    default:
        break;
    }
    if (m_listener) {
        m_listener->registerWritten(m_row, text);
    }
}

void EnterData::SetRamPage(bool withSound)
{
    const int page = (m_registers.value(Row::STATUS) & Status::RP0) ? 1 : 0;
    // An edit that leaves RP0 as it was stops here, so the page is shown and the sound played only
    // on a change.
    if (page == m_ramPage) {
        return;
    }
    m_ramPage = page;
    if (m_listener) {
        m_listener->showRamPage(page);
    }
    if (withSound && m_listener && m_listener->pageSoundWanted()) {
        platform::playWave("pape.wav");
    }
}

} // namespace kivosim
