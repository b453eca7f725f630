/*
 * Keeps a name and a display radix for each register row and formats values with them. The
 * constructor fills both tables, and valueText() reads the register and passes through
 * textInRadix() to NewRadix().
 */
#include "RegisterLabels.h"

#include "lib/numbers/NumberText.h"

namespace kivosim {
namespace {

struct DefaultName {
    int row;
    const char* name;
};

// Rows are addresses plus one, so INTCON at 0Bh is row 12 and its second-bank row, 8Bh, is 140.
constexpr DefaultName kDefaultNames[] = {
    {1, "INDF"},    {2, "TMR0"},     {3, "PCL"},      {4, "Status"},   {5, "FSR"},      {6, "PortA"},
    {7, "PortB"},   {8, "-"},        {9, "EEData"},   {10, "EEadr"},   {11, "Pclath"},  {12, "INTCON"},
    {129, "INDF"},  {130, "OPTION"}, {131, "PCL"},    {132, "Status"}, {133, "FSR"},    {134, "TrisA"},
    {135, "TrisB"}, {136, "-"},      {137, "EECON1"}, {138, "EECON2"}, {139, "Pclath"}, {140, "INTCON"},
};

} // namespace

std::string NewRadix(const std::string& decimal, int radix, const std::string& previous)
{
    switch (radix) {
    case Radix::Decimal:
        return decimal;
    case Radix::Hex:
        return DecToHex(decimal);
    case Radix::Binary:
        return DecToBinary(decimal);
    default:
        return previous;
    }
}

RegisterLabels::RegisterLabels()
{
    // The array starts at 0, which is no valid radix, so it must be filled.
    ClearRadix();
    ResetRAMNames();
}

void RegisterLabels::setRadix(int row, int radix)
{
    // Other radix values are ignored and the row keeps its old one; the row itself is not checked.
    if (radix >= Radix::Decimal && radix <= Radix::Binary) {
        m_radix[static_cast<std::size_t>(row)] = static_cast<std::uint8_t>(radix);
    }
}

std::string RegisterLabels::valueText(const RegisterFile& registers, int row) const
{
    return textInRadix(row, registers.value(row));
}

std::string RegisterLabels::textInRadix(int row, int value) const
{
    return NewRadix(std::to_string(value), radix(row), std::to_string(value));
}

void RegisterLabels::ClearRadix()
{
    m_radix.fill(Radix::Decimal);
}

void RegisterLabels::ResetRAMNames()
{
    // The numbers go in first and the table then overwrites some: row 13 stays "12", row 2 becomes
    // "TMR0".
    for (int row = 1; row < Row::Count; ++row) {
        m_name[static_cast<std::size_t>(row)] = std::to_string(row - 1);
    }
    m_name[0] = "Addr";
    for (const DefaultName& entry : kDefaultNames) {
        m_name[static_cast<std::size_t>(entry.row)] = entry.name;
    }
}

} // namespace kivosim
