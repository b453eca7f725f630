#pragma once

#include "lib/pic/RegisterFile.h"

#include <array>
#include <cstdint>
#include <string>

namespace kivosim {

namespace Radix {
constexpr int Decimal = 1;
constexpr int Hex = 2;
constexpr int Binary = 3;
} // namespace Radix

// The text of a decimal value in a register's radix; a radix other than 1..3 gives `previous` back.
std::string NewRadix(const std::string& decimal, int radix, const std::string& previous = {});

// KivoSim's name and display radix of every register row, as the RAM grid and the panels show them; the chip
// knows neither. Per row: the two bank rows of a shared register may differ.
class RegisterLabels {
public:
    RegisterLabels();

    int radix(int row) const { return m_radix[static_cast<std::size_t>(row)]; }
    void setRadix(int row, int radix);
    const std::string& name(int row) const { return m_name[static_cast<std::size_t>(row)]; }
    void setName(int row, std::string name) { m_name[static_cast<std::size_t>(row)] = std::move(name); }
    // The register's value in the row's radix (the grid's value column).
    std::string valueText(const RegisterFile& registers, int row) const;
    // A value in the row's radix.
    std::string textInRadix(int row, int value) const;

    void ClearRadix();    // every row decimal
    void ResetRAMNames(); // default names

private:
    std::array<std::uint8_t, Row::Count> m_radix{};
    std::array<std::string, Row::Count> m_name;
};

} // namespace kivosim
